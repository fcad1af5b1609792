#pragma once

#include <ocidl.h>
#include <windows.h>

#include <atomic>
#include <string>

// The test server's control: a foreign brick control as far as the program can tell. It speaks
// only the system's interfaces (IDispatch, answered also under the brick's dispinterface id, and
// IPersistStreamInit) and records every call as it arrived, so that a test on the other side of
// real COM can read back what crossed. See protocol.h for its own members.
namespace kel::test::server {

// Objects alive in this DLL and locks on it: DllCanUnloadNow answers from these.
extern std::atomic<long> liveObjects;
extern std::atomic<long> serverLocks;

class RecordingServerControl final : public IDispatch, public IPersistStreamInit {
 public:
  RecordingServerControl();
  ~RecordingServerControl();
  RecordingServerControl(const RecordingServerControl&) = delete;
  RecordingServerControl& operator=(const RecordingServerControl&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* badArgument) override;

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override;
  HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE InitNew() override;

 private:
  struct Failure {
    bool armed = false;
    std::wstring description, source, helpFile;
    DWORD helpContext = 0;
    SCODE scode = 0;
    WORD wCode = 0;
    bool deferred = false;
  };

  HRESULT own(DISPID member, const DISPPARAMS& params, VARIANT* result);
  void record(DISPID member, WORD flags, const DISPPARAMS& params);
  HRESULT fail(EXCEPINFO* excep);
  HRESULT answer(DISPID member, WORD flags, VARIANT* result);
  void writeReport() const noexcept;

  std::atomic<ULONG> refs_{1};
  std::wstring log_;
  std::wstring loaded_;
  Failure failure_;
  VARIANT next_;
};

}  // namespace kel::test::server
