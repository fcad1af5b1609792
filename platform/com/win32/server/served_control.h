#pragma once

#include <ocidl.h>
#include <olectl.h>
#include <oleidl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/guid.h"
#include "platform/com/persist.h"
#include "platform/com/unknown.h"
#include "platform/com/win32/native/native_object.h"
#include "platform/com/win32/native/native_ptr.h"
#include "platform/com/win32/server/connection_point.h"
#include "platform/com/win32/server/control_face.h"
#include "platform/com/win32/server/module_count.h"
#include "platform/com/win32/server/served_interface.h"

namespace kel::com::win32 {

// A served control's type information.
struct ServedTypes {
  NativePtr<ITypeInfo> classInfo;     // the coclass; may be empty
  NativePtr<ITypeInfo> dispatchInfo;  // the dispatch interface; may be empty
};

// What a served control is, beyond the object behind it.
struct ServedClass {
  Clsid clsid;
  Iid dispatchIid;  // answered as IDispatch too
  Iid eventIid;     // the one outgoing interface
  DWORD miscStatus = 0;
  SIZEL extent{};  // HIMETRIC, until a container sets another
  // The event that reports a failure the face met on its own, with (VT_I2 number, VT_BSTR by
  // reference description); 0 for none.
  DISPID errorEvent = 0;
  // A further dispatch interface of the object's own, answered only by its id (a debugging
  // interface, say), made when a client first asks for it; none: no such interface.
  std::optional<Iid> privateDispatchIid;
  // Builds the type information when a client first asks for it (names, type, class info), once
  // per control; may throw SystemError. Building it loads the system's standard type library,
  // which a container that calls by DISPID never needs. Empty: the control has none.
  std::function<ServedTypes()> describe;
};

// An object of ours (a Dispatch that may also be PersistData and EventSource) as an in-process
// control of the system: the interfaces a standard container looks for, each turned into calls
// on the object and on its ControlFace.
//
//   IDispatch         calls by DISPID through serveInvoke; names and type through describe
//   IPersistStreamInit Load hands the stream's bytes to PersistData::load, InitNew an empty
//                     block; a refused block answers E_FAIL with the reason as error info
//   IOleObject        client site, DoVerb (show, in-place and UI activation), Close, extent,
//                     misc status, user type and verbs from the registry, OLE advise sinks
//   IOleInPlaceObject in-place deactivation and moving: the face's window follows the site
//   IViewObject2      Draw through the face; a view advise sink hears of every change
//   IConnectionPointContainer  the one ConnectionPoint for eventIid
//   IProvideClassInfo2, IOleControl, ISupportErrorInfo
//   privateDispatchIid  the object's further dispatch interface, as a ServedInterface
//
// Single-threaded, like the apartment it lives in; made with makeNative.
class ServedControl final
    : public NativeObject<IDispatch, IPersistStreamInit, IOleObject, IOleInPlaceObject, IOleControl,
                          IViewObject2, IConnectionPointContainer, IProvideClassInfo2,
                          ISupportErrorInfo>,
      private ControlFace::Listener {
 public:
  ServedControl(ModuleCount& module, ServedClass served, ComPtr<Unknown> object,
                std::unique_ptr<ControlFace> face);
  ~ServedControl() override;

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* badArgument) override;

  // IPersistStreamInit
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override;
  HRESULT STDMETHODCALLTYPE Save(LPSTREAM, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE InitNew() override;

  // IOleObject (served_control_ole.cpp)
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override;
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** out) override;
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                   LPCRECT place) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** out) override;
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject (served_control_ole.cpp)
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE UIDeactivate() override;
  HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT place, LPCRECT clip) override;
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

  // IOleControl
  HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
  HRESULT STDMETHODCALLTYPE OnMnemonic(MSG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL) override { return S_OK; }

  // IViewObject2 (served_control_view.cpp)
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc,
                                 LPCRECTL bounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                                 ULONG_PTR) override;
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                        LOGPALETTE** set) override;
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override;

  // IConnectionPointContainer
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

  // IProvideClassInfo2
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

 private:
  void* findInterface(REFIID iid) noexcept override;
  void* privateInterface() noexcept;
  void viewChanged() override;
  void failedOnItsOwn(const std::string& text) override;
  HRESULT activateInPlace(IOleClientSite* site, const RECT* place, bool uiActivate);
  // The type information, built on the first call; throws SystemError when it cannot be.
  const ServedTypes& types();

  ModuleLock lock_;
  ServedClass class_;
  ComPtr<Unknown> object_;
  ComPtr<Dispatch> dispatch_;
  ComPtr<PersistData> persist_;  // empty when the object keeps no state
  std::unique_ptr<ControlFace> face_;
  std::optional<ConnectionPoint> events_;     // when the object has an EventSource
  std::optional<ServedTypes> types_;          // once built
  std::unique_ptr<ServedInterface> private_;  // once asked for

  NativePtr<IOleClientSite> clientSite_;
  NativePtr<IOleInPlaceSite> inPlaceSite_;  // while active in place
  bool uiActive_ = false;
  NativePtr<IOleAdviseHolder> oleAdvise_;  // made on the first Advise
  NativePtr<IAdviseSink> viewSink_;
  DWORD viewAspects_ = 0;
  DWORD viewFlags_ = 0;
};

}  // namespace kel::com::win32
