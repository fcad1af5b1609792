/*
 * Converts between the system's variants and the test server's own values: it finds an argument,
 * writes it as log text and fills in results. A null result means that the caller wants no answer,
 * which still counts as success.
 */
#include "tests/win32/test_server/server_variants.h"

#include <ole2.h>

#include <cstdio>

namespace kel::test::server {

// The explicit length keeps embedded NULs: "a\0b" gives a string of length 3.
BSTR allocate(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

VARIANT* argument(const DISPPARAMS& params, UINT index) {
  if (index >= params.cArgs || !params.rgvarg) return nullptr;
  // With three arguments, index 0 reads rgvarg[2] and index 2 reads rgvarg[0].
  return &params.rgvarg[params.cArgs - 1 - index];
}

std::wstring describe(const VARIANT& value) {
  wchar_t number[32];
  switch (V_VT(&value)) {
    case VT_EMPTY:
      return L"empty";
    case VT_I2:
      std::swprintf(number, 32, L"i2:%d", V_I2(&value));
      return number;
    case VT_I4:
      std::swprintf(number, 32, L"i4:%ld", static_cast<long>(V_I4(&value)));
      return number;
    case VT_BOOL:
      // VARIANT_TRUE is -1, so true is logged as "bool:-1".
      std::swprintf(number, 32, L"bool:%d", V_BOOL(&value));
      return number;
    case VT_BSTR: {
      // By its length, so that an embedded NUL shows.
      std::wstring out = L"bstr:";
      const BSTR text = V_BSTR(&value);
      for (UINT i = 0; i < SysStringLen(text); ++i) {
        if (text[i] == L'\0') {
          out += L"\\0";
        } else if (text[i] < 0x20 || text[i] > 0x7E) {
          std::swprintf(number, 32, L"\\u%04X", static_cast<unsigned>(text[i]));
          out += number;
        } else {
          out += text[i];
        }
      }
      return out;
    }
    default:
      std::swprintf(number, 32, L"vt%u", static_cast<unsigned>(V_VT(&value)));
      return number;
  }
}

HRESULT answerInt(VARIANT* result, long value) {
  if (result) {
    // Initialises without freeing, so the result must not own anything on entry.
    VariantInit(result);
    V_VT(result) = VT_I4;
    V_I4(result) = value;
  }
  return S_OK;
}

HRESULT answerText(VARIANT* result, const std::wstring& text) {
  if (result) {
    VariantInit(result);
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = allocate(text);
    if (!V_BSTR(result)) return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace kel::test::server
