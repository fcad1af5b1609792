#include "tests/win32/test_server/recording_server.h"

#include <ole2.h>

#include "brick_interface/identity.h"
#include "tests/win32/test_server/event_point.h"
#include "tests/win32/test_server/protocol.h"
#include "tests/win32/test_server/server_variants.h"

namespace kel::test::server {

std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};
// Each destructor overwrites this, so it is read through another control that is still alive or is
// created later.
std::wstring lastGone;

namespace {

// The brick's dispinterface id, as the system spells ids.
GUID dspiritIid() {
  GUID out{brick_interface::kDSpiritIid.data1,
           brick_interface::kDSpiritIid.data2,
           brick_interface::kDSpiritIid.data3,
           {}};
  for (int i = 0; i < 8; ++i) out.Data4[i] = brick_interface::kDSpiritIid.data4[i];
  return out;
}

// The texts a deferred failure fills in when the client asks; one failure is pending at a time.
std::wstring deferredDescription, deferredSource, deferredHelpFile;

// Runs after fail has already reset failure_ and gets only the EXCEPINFO, so the texts must come
// from the statics above. The strings allocated here belong to the caller.
HRESULT STDAPICALLTYPE fillDeferred(EXCEPINFO* excep) {
  excep->bstrDescription = SysAllocString(deferredDescription.c_str());
  excep->bstrSource = SysAllocString(deferredSource.c_str());
  excep->bstrHelpFile = SysAllocString(deferredHelpFile.c_str());
  return S_OK;
}

}  // namespace

// The event point only stores the reference it is given, so it may be made while this object is
// still under construction.
RecordingServerControl::RecordingServerControl() : events_(new EventPoint(*this)) {
  // A VARIANT has no constructor. Without this, answer would read a random type and take it for a
  // scripted value.
  VariantInit(&next_);
  ++liveObjects;
}

RecordingServerControl::~RecordingServerControl() {
  // A container that let go in order left nothing behind: no site, no sink, no window.
  const bool released = !site_ && !viewSink_ && !window_ && !events_->connected();
  // Only lastGone gets the verdict; the report line written next carries container_ without it.
  // Both must come before the clean-up below, which drops what the verdict judged.
  lastGone = container_ + (released ? L";released" : L";not released");
  writeReport();
  destroyWindow();
  if (site_) site_->Release();
  if (viewSink_) viewSink_->Release();
  // Also releases any sinks still advised, so connected() had to be asked before this.
  delete events_;
  VariantClear(&next_);
  // Comes last, so that the object still counts as alive while its clean-up runs.
  --liveObjects;
}

void RecordingServerControl::noteContainerCall(const std::wstring& call) {
  if (!container_.empty()) container_ += L";";
  container_ += call;
}

// True means the caller must stop and return its error. The refusal goes to the container log, as
// in "refused:Invoke", and not to the log of operations.
bool RecordingServerControl::refusedWithoutSite(const wchar_t* call) {
  if (site_) return false;
  noteContainerCall(std::wstring(L"refused:") + call);
  return true;
}

// The program itself cannot be asked what it sent; so when the environment names a file, the
// control writes there, as it goes, what it was loaded with and every call it got.
void RecordingServerControl::writeReport() const noexcept {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"KEL_TEST_SERVER_REPORT", path, MAX_PATH);
  // Zero means the variable is unset or empty. A path that does not fit returns the size needed,
  // which is at least MAX_PATH, and the buffer is then not usable.
  if (length == 0 || length >= MAX_PATH) return;
  // Append access with OPEN_ALWAYS creates the file at first and later adds to its end, so the
  // reports of several objects follow one another. If it cannot be opened, the report is silently
  // dropped.
  const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::wstring line =
      L"loaded=" + loaded_ + L" calls=" + log_ + L" container=" + container_ + L"\n";
  // The log holds ASCII only: the server writes every other unit as an escape.
  std::string bytes(line.begin(), line.end());
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

HRESULT RecordingServerControl::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Each interface has its own base and so its own pointer value, hence the separate casts.
  // IUnknown must give the same pointer each time, since COM compares it for identity; here that
  // is the IDispatch one.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
      IsEqualIID(iid, dspiritIid())) {
    *out = static_cast<IDispatch*>(this);
  } else if (IsEqualIID(iid, IID_IPersistStreamInit) || IsEqualIID(iid, IID_IPersist)) {
    *out = static_cast<IPersistStreamInit*>(this);
  } else if (IsEqualIID(iid, IID_IOleObject)) {
    *out = static_cast<IOleObject*>(this);
  } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject)) {
    *out = static_cast<IOleInPlaceObject*>(this);
  } else if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2)) {
    *out = static_cast<IViewObject2*>(this);
  } else if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
    *out = static_cast<IConnectionPointContainer*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG RecordingServerControl::AddRef() {
  return ++refs_;
}

ULONG RecordingServerControl::Release() {
  // The count is kept in a local because refs_ is gone once the object deletes itself.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT RecordingServerControl::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT RecordingServerControl::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

// No names are resolved, so callers must already know the DISPIDs.
HRESULT RecordingServerControl::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}

HRESULT RecordingServerControl::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                       VARIANT* result, EXCEPINFO* excep, UINT*) {
  if (!params) return E_POINTER;
  // Comes before the site check and the recording, so a test can script and query a control that
  // has no site yet, and its queries do not show up in the log.
  if (member >= 1000) return own(member, *params, result);
  if (refusedWithoutSite(L"Invoke")) return E_UNEXPECTED;
  record(member, flags, *params);
  // A failure goes before a scripted result: with both armed, the first recorded call fails and
  // next_ stays for a later one.
  if (failure_.armed) return fail(excep);
  return answer(member, flags, result);
}

// Writes a method call without arguments as "6()", a get as "get:6()" and a put that lacks its
// proper named argument as "put:unnamed:6(...)". Entries are joined by ";".
void RecordingServerControl::record(DISPID member, WORD flags, const DISPPARAMS& params) {
  refsInLastCall_ = refs_.load();
  if (!log_.empty()) log_ += L";";
  if (flags & DISPATCH_PROPERTYGET) log_ += L"get:";
  if (flags & DISPATCH_PROPERTYPUT) {
    log_ += L"put:";
    // The platform passes a put's value as the named argument DISPID_PROPERTYPUT.
    if (params.cNamedArgs != 1 || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      log_ += L"unnamed:";
  } else if (params.cNamedArgs != 0) {
    log_ += L"named:";
  }
  log_ += std::to_wstring(member) + L"(";
  for (UINT i = 0; i < params.cArgs; ++i) {
    if (i) log_ += L",";
    log_ += describe(*argument(params, i));
  }
  log_ += L")";
}

HRESULT RecordingServerControl::fail(EXCEPINFO* excep) {
  const Failure failure = failure_;
  // Disarmed before anything else, so exactly one call fails, even when the caller passed no
  // EXCEPINFO.
  failure_ = Failure{};
  if (!excep) return DISP_E_EXCEPTION;
  *excep = EXCEPINFO{};
  excep->wCode = failure.wCode;
  excep->scode = failure.scode;
  excep->dwHelpContext = failure.helpContext;
  // The codes above are filled in at once either way; only the three texts wait for the client to
  // call the fill-in function.
  if (failure.deferred) {
    deferredDescription = failure.description;
    deferredSource = failure.source;
    deferredHelpFile = failure.helpFile;
    excep->pfnDeferredFillIn = &fillDeferred;
  } else {
    excep->bstrDescription = allocate(failure.description);
    excep->bstrSource = allocate(failure.source);
    excep->bstrHelpFile = allocate(failure.helpFile);
  }
  return DISP_E_EXCEPTION;
}

HRESULT RecordingServerControl::answer(DISPID member, WORD flags, VARIANT* result) {
  // Without a place for the answer, next_ is left alone and waits for a call that has one.
  if (!result) return S_OK;
  VariantInit(result);
  if (V_VT(&next_) != VT_EMPTY) {
    // The scripted value moves out: the next call answers by default again.
    *result = next_;
    VariantInit(&next_);
    return S_OK;
  }
  // A put leaves the result empty, unless a scripted value was taken above.
  if (flags & DISPATCH_PROPERTYPUT) return S_OK;
  if (flags & DISPATCH_PROPERTYGET) return answerInt(result, 0);
  if (answersInt16(member)) {
    V_VT(result) = VT_I2;
    V_I2(result) = 0;
  } else {
    V_VT(result) = VT_BOOL;
    V_BOOL(result) = VARIANT_TRUE;
  }
  return S_OK;
}

}  // namespace kel::test::server
