#pragma once

#include <ocidl.h>
#include <oleidl.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <string>

// The test server's control: a foreign brick control as far as the program can tell, and as
// strict as one made with a control framework. It speaks only the system's interfaces
// (IDispatch, answered also under the brick's dispinterface id, IPersistStreamInit, IOleObject,
// IOleInPlaceObject, IViewObject2, IConnectionPointContainer with one point for the brick's
// event interface) and records every call as it arrived, so that a test on the other side of
// real COM can read back what crossed: the brick's operations in one log, the container's calls
// in another. It says OLEMISC_SETCLIENTSITEFIRST and means it: until it has a client site it
// refuses its state and its operations (E_UNEXPECTED). Active in place it shows a window of its
// own at the rectangle it was given, in kWindowColour; drawn by its container it fills the
// bounds with kDrawColour. See protocol.h for its own members.
namespace kel::test::server {

// Objects alive in this DLL and locks on it: DllCanUnloadNow answers from these.
extern std::atomic<long> liveObjects;
extern std::atomic<long> serverLocks;
// The container log of the last object that went (kLastGone).
extern std::wstring lastGone;

class EventPoint;

class RecordingServerControl final : public IDispatch,
                                     public IPersistStreamInit,
                                     public IOleObject,
                                     public IOleInPlaceObject,
                                     public IViewObject2,
                                     public IConnectionPointContainer {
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

  // IOleObject (recording_server_ole.cpp)
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                   LPCRECT place) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return OLEOBJ_E_NOVERBS; }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject (recording_server_ole.cpp)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT place, LPCRECT clip) override;
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

  // IViewObject2 (recording_server_ole.cpp)
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc,
                                 LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                 ULONG_PTR) override;
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                        LOGPALETTE**) override {
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override {
    return GetExtent(aspect, size);
  }

  // IConnectionPointContainer (recording_server_events.cpp)
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

  // For the event point: what the container's calls on it are written down as.
  void noteContainerCall(const std::wstring& call);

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
  HRESULT fire(const DISPPARAMS& params, VARIANT* result);
  bool refusedWithoutSite(const wchar_t* call);
  void destroyWindow() noexcept;
  void record(DISPID member, WORD flags, const DISPPARAMS& params);
  HRESULT fail(EXCEPINFO* excep);
  HRESULT answer(DISPID member, WORD flags, VARIANT* result);
  void writeReport() const noexcept;
  friend class EventPoint;

  std::atomic<ULONG> refs_{1};
  std::wstring log_;
  std::wstring container_;  // the container's calls, in order
  ULONG refsInLastCall_ = 0;
  IOleClientSite* site_ = nullptr;   // owned reference, released by SetClientSite(nullptr)
  IAdviseSink* viewSink_ = nullptr;  // owned reference
  HWND window_ = nullptr;
  bool windowless_ = false;  // kWindowless: in-place activation is refused
  EventPoint* events_;       // part of this object
  std::wstring loaded_;
  Failure failure_;
  VARIANT next_;
};

}  // namespace kel::test::server
