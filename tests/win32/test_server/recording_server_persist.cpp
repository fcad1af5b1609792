#include <cstdio>

#include "brick_interface/identity.h"
#include "tests/win32/test_server/recording_server.h"

// Stream persistence: the server keeps the bytes it was loaded with, to show what crossed.
namespace kel::test::server {

HRESULT RecordingServerControl::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID{brick_interface::kSpiritClsid.data1,
                 brick_interface::kSpiritClsid.data2,
                 brick_interface::kSpiritClsid.data3,
                 {}};
  for (int i = 0; i < 8; ++i) clsid->Data4[i] = brick_interface::kSpiritClsid.data4[i];
  return S_OK;
}

HRESULT RecordingServerControl::IsDirty() {
  return S_FALSE;
}

HRESULT RecordingServerControl::Load(LPSTREAM stream) {
  noteContainerCall(L"Load");
  if (refusedWithoutSite(L"Load")) return E_UNEXPECTED;
  if (!stream) return E_POINTER;
  // Reads to the end, so that a host that hands over more or less than the block shows it.
  std::wstring hex;
  BYTE chunk[16];
  for (;;) {
    ULONG got = 0;
    const HRESULT code = stream->Read(chunk, sizeof chunk, &got);
    if (FAILED(code)) return code;
    for (ULONG i = 0; i < got; ++i) {
      wchar_t pair[3];
      std::swprintf(pair, 3, L"%02X", chunk[i]);
      hex += pair;
    }
    if (got < sizeof chunk) break;
  }
  loaded_ = hex;
  return S_OK;
}

HRESULT RecordingServerControl::Save(LPSTREAM, BOOL) {
  return E_NOTIMPL;
}

HRESULT RecordingServerControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = 0;
  return E_NOTIMPL;
}

HRESULT RecordingServerControl::InitNew() {
  noteContainerCall(L"InitNew");
  if (refusedWithoutSite(L"InitNew")) return E_UNEXPECTED;
  loaded_ = L"new";
  return S_OK;
}

}  // namespace kel::test::server
