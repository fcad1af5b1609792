#pragma once

#include <ocidl.h>
#include <oleidl.h>

#include <cstdint>
#include <map>

#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/com/persist.h"
#include "platform/com/win32/container/client_site.h"
#include "platform/com/win32/container/in_place_host.h"
#include "platform/com/win32/native/native_ptr.h"

namespace kel::com::win32 {

// A control the system created, hosted the way a standard container hosts a control, and seen
// by our layer through our own interfaces.
//
// Creation: the control's IOleObject is asked for its misc status; a control that wants its
// client site first (OLEMISC_SETCLIENTSITEFIRST) gets it now, before its state, any other
// once its state is loaded (load) or, having no persistence, when it is first shown.
// PersistData is offered when the control has IPersistStreamInit: the state block reaches it as
// a stream (an empty block is InitNew); a refused block's reason comes from the control's error
// information.
//
// Calls: asked for any other id but Unknown, PersistData, EventSource and InPlaceHost, it asks
// the control for that id and, if the control answers, hands out a DispatchBridge over the
// answer. So the id of a dispatch interface (IDispatch's own, or a control's dispinterface such
// as the brick's) works, and ids of our own in-process interfaces, which no system control
// knows, are refused as they should be.
//
// Events (EventSource): an advise finds the control's connection point for the event
// interface through IConnectionPointContainer and advises a NativeEventSink there.
//
// Window (InPlaceHost): DoVerb(OLEIVERB_INPLACEACTIVATE) in the site's rectangle; before that,
// or for a windowless control, IViewObject::Draw. The view's changes reach the site through its
// IAdviseSink.
//
// Teardown, by InPlaceHost::close or at the latest when the last reference goes: Unadvise of
// every connection still made, in-place deactivation, Close(OLECLOSE_NOSAVE),
// SetClientSite(nullptr), and then the references are released.
class SystemControl final : public Object<PersistData, EventSource, InPlaceHost> {
 public:
  explicit SystemControl(NativePtr<IUnknown> control);
  ~SystemControl() override;

  HResult queryInterface(const Iid& id, void** out) override;

  HResult load(std::span<const std::uint8_t> block, ExcepInfo* excep) override;

  HResult advise(const Iid& eventIid, Dispatch* sink, std::uint32_t* cookie) override;
  HResult unadvise(std::uint32_t cookie) override;

  HWND activate(HWND parent, HWND siteWindow, const RECT& place, const std::wstring& fontFamily,
                int fontPixelHeight) override;
  bool draw(HDC dc, const RECT& bounds) override;
  void close() noexcept override;

 private:
  void giveClientSite();
  void adviseView();

  NativePtr<IUnknown> control_;
  NativePtr<IPersistStreamInit> persist_;  // empty when the control has none
  NativePtr<IOleObject> object_;           // empty for a control that is no OLE object
  NativePtr<IViewObject> view_;            // empty when it draws nothing
  NativePtr<ClientSite> site_;
  bool siteGiven_ = false;
  bool viewAdvised_ = false;
  bool closed_ = false;
  std::map<std::uint32_t, NativePtr<IConnectionPoint>> connections_;  // by cookie
};

}  // namespace kel::com::win32
