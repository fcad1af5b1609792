/*
 * Accepts a control's events and turns each into a piece of text that tests compare with an exact
 * string. Invoke appends to the log until the test clears it, and hands the set answer back
 * through by-reference strings. Type information and name lookup are refused, so a source has to
 * call by DISPID.
 */
#include "tests/brick_dll/recording_sink.h"

#include <ole2.h>

#include <cstdio>

namespace kel::test {

HRESULT RecordingSink::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The event interface's id gets the same IDispatch pointer, since its events arrive through
  // Invoke.
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) &&
      !IsEqualIID(iid, eventIid_)) {
    return E_NOINTERFACE;
  }
  *out = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT RecordingSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT RecordingSink::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO*, UINT*) {
  if (!params) return E_POINTER;
  if (result) VariantInit(result);
  if (!log_.empty()) log_ += L";";
  // Compared whole, not as a bit: a method flag combined with another is marked too.
  if (flags != DISPATCH_METHOD) log_ += L"notamethod:";
  log_ += std::to_wstring(member) + L"(";
  wchar_t number[32];
  for (UINT i = 0; i < params->cArgs; ++i) {
    // The array holds the last argument first. Of two arguments, i = 0 reads index 1, the first
    // one declared.
    VARIANT& arg = params->rgvarg[params->cArgs - 1 - i];
    if (i) log_ += L",";
    switch (V_VT(&arg)) {
      case VT_I2:
        std::swprintf(number, 32, L"i2:%d", V_I2(&arg));
        log_ += number;
        break;
      case VT_I4:
        std::swprintf(number, 32, L"i4:%ld", static_cast<long>(V_I4(&arg)));
        log_ += number;
        break;
      case VT_BSTR | VT_BYREF: {
        BSTR& text = *V_BSTRREF(&arg);
        log_ += L"bstr&:" + std::wstring(text, SysStringLen(text));
        // Frees the caller's old string and puts a new one in its variable, which the caller then
        // owns.
        if (!answer_.empty()) SysReAllocString(&text, answer_.c_str());
        break;
      }
      default:
        // Other types show only their number: a VT_BOOL is written "vt11".
        log_ += L"vt" + std::to_wstring(V_VT(&arg));
        break;
    }
  }
  log_ += L")";
  return S_OK;
}

}  // namespace kel::test
