/*
 * Hosts one system control behind our own interfaces. The constructor finds out which of
 * persistence, OLE object and view the control offers, and later methods refuse or skip the steps
 * whose interface is missing. load and activate both see to it that the control has its site and
 * that the site hears of view changes, with a flag holding each step to one time. advise files its
 * connections by cookie, for unadvise or close to undo. Once close has run, activate gives null
 * and advise refuses.
 */
#include "platform/com/win32/container/system_control.h"

#include <objbase.h>
#include <olectl.h>

#include <new>
#include <string>

#include "platform/com/errors.h"
#include "platform/com/win32/container/native_event_sink.h"
#include "platform/com/win32/native/dispatch_bridge.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/com/win32/native/native_string.h"
#include "platform/com/win32/native/native_variant.h"

namespace kel::com::win32 {

namespace {

// The reason a control gave for a refused call, if it set one.
std::string errorInfoText() {
  NativePtr<IErrorInfo> info;
  // Compared with S_OK because S_FALSE, a success code too, means that no error object is set.
  // GetErrorInfo also clears the thread's error object, so the reason can be fetched only once.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return {};
  NativeString text;
  if (FAILED(info->GetDescription(text.put()))) return {};
  return fromNative(text.get()).toUtf8();
}

}  // namespace

SystemControl::SystemControl(NativePtr<IUnknown> control)
    : control_(std::move(control)), site_(makeNative<ClientSite>(Ambients{})) {
  // A control without stream persistence, or without OLE, or without a view is legal.
  if (FAILED(control_.query(IID_IPersistStreamInit, persist_))) persist_.reset();
  if (FAILED(control_.query(IID_IOleObject, object_))) object_.reset();
  if (FAILED(control_.query(IID_IViewObject, view_))) view_.reset();
  if (object_) {
    DWORD misc = 0;
    if (SUCCEEDED(object_->GetMiscStatus(DVASPECT_CONTENT, &misc)) &&
        (misc & OLEMISC_SETCLIENTSITEFIRST)) {
      giveClientSite();
    }
  }
}

SystemControl::~SystemControl() {
  close();
}

void SystemControl::giveClientSite() {
  if (siteGiven_ || !object_) return;
  // Set before the call, so that a control which calls back into us from SetClientSite does not
  // get the site twice. close() reads the flag to know whether there is a site to take back.
  siteGiven_ = true;
  object_->SetClientSite(static_cast<IOleClientSite*>(site_.get()));
}

void SystemControl::adviseView() {
  if (viewAdvised_ || !view_) return;
  viewAdvised_ = true;
  view_->SetAdvise(DVASPECT_CONTENT, 0, static_cast<IAdviseSink*>(site_.get()));
}

HResult SystemControl::queryInterface(const Iid& id, void** out) {
  if (!out) return hr::pointer;
  *out = nullptr;
  // These ids are answered by this object itself, so they share its reference count; PersistData
  // counts among them only while persist_ is held.
  if (id == Unknown::iid || id == EventSource::iid || id == InPlaceHost::iid ||
      (id == PersistData::iid && persist_)) {
    return Object::queryInterface(id, out);
  }
  // Reached only without persist_. Stopping here keeps the id from being passed on to the control
  // like a foreign one.
  if (id == PersistData::iid) return hr::noInterface;

  const GUID native = toNative(id);
  NativePtr<IDispatch> answered;
  const HRESULT code = control_.query(native, answered);
  if (FAILED(code) || !answered) return FAILED(code) ? code : hr::noInterface;
  // Each query that gets this far makes a new bridge, so asking twice for one id gives two
  // different pointers.
  try {
    // The bridge's first reference is the caller's.
    *out = static_cast<Dispatch*>(makeObject<DispatchBridge>(std::move(answered)).detach());
  } catch (const std::bad_alloc&) {
    return hr::outOfMemory;
  }
  return hr::ok;
}

HResult SystemControl::load(std::span<const std::uint8_t> block, ExcepInfo* excep) {
  if (!persist_) return hr::noInterface;
  HRESULT code = S_OK;
  if (block.empty()) {
    code = persist_->InitNew();
  } else {
    NativePtr<IStream> stream;
    // The stream owns its memory and frees it when the last reference goes.
    code = CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    if (FAILED(code)) return code;
    ULONG written = 0;
    code = stream->Write(block.data(), static_cast<ULONG>(block.size()), &written);
    if (FAILED(code)) return code;
    // A stream may take fewer bytes than offered and still report success; the control must not
    // load a cut-off block.
    if (written != block.size()) return hr::fail;
    const LARGE_INTEGER start{};
    // Write leaves the position behind the last byte, and Load reads from the current position, so
    // without the rewind the control would find no data.
    code = stream->Seek(start, STREAM_SEEK_SET, nullptr);
    if (FAILED(code)) return code;
    code = persist_->Load(stream.get());
  }
  if (FAILED(code)) {
    // A control that says why is quoted; the others get the system's text for the code.
    std::string reason = errorInfoText();
    // hr::exception is returned only together with a filled excep; with no reason, or nowhere to
    // put it, the control's own code goes back unchanged.
    if (reason.empty() || !excep) return code;
    *excep = ExcepInfo{code, std::move(reason), {}, {}, 0};
    return hr::exception;
  }
  giveClientSite();
  adviseView();
  return code;
}

HResult SystemControl::advise(const Iid& eventIid, Dispatch* sink, std::uint32_t* cookie) {
  if (!sink || !cookie) return hr::pointer;
  *cookie = 0;
  // A connection made after close() would never be undone, since the destructor's close() returns
  // at once.
  if (closed_) return hr::unexpected;
  NativePtr<IConnectionPointContainer> container;
  if (FAILED(control_.query(IID_IConnectionPointContainer, container))) return hr::noInterface;
  NativePtr<IConnectionPoint> point;
  HRESULT code = container->FindConnectionPoint(toNative(eventIid), point.put());
  if (FAILED(code) || !point) return hr::noInterface;
  NativePtr<NativeEventSink> native;
  try {
    native = makeNative<NativeEventSink>(ComPtr<Dispatch>::retain(sink), eventIid);
  } catch (const std::bad_alloc&) {
    return hr::outOfMemory;
  }
  DWORD given = 0;
  // The point takes a reference of its own, or none; ours goes with this call.
  code = point->Advise(static_cast<IDispatch*>(native.get()), &given);
  if (FAILED(code)) return code;
  connections_.emplace(given, std::move(point));
  *cookie = given;
  return hr::ok;
}

HResult SystemControl::unadvise(std::uint32_t cookie) {
  const auto found = connections_.find(cookie);
  // Let go of already by close(): the control has forgotten it, which is what was asked.
  if (found == connections_.end()) return closed_ ? hr::ok : hr::invalidArg;
  // The entry leaves the map before Unadvise runs, because dropping the sink can run client code
  // that calls back into this object.
  NativePtr<IConnectionPoint> point = std::move(found->second);
  connections_.erase(found);
  return point->Unadvise(cookie);
}

HWND SystemControl::activate(HWND parent, HWND siteWindow, const RECT& place,
                             const std::wstring& fontFamily, int fontPixelHeight) {
  if (closed_ || !object_) return nullptr;
  // The ambients and the place are set before the site is handed over and the verb runs, as the
  // control may ask the site for them during either.
  site_->setAmbients(Ambients{L"", fontFamily, fontPixelHeight});
  site_->placeIn(parent, siteWindow, place);
  giveClientSite();
  adviseView();
  check(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr,
                        static_cast<IOleClientSite*>(site_.get()), 0, parent, &place));
  NativePtr<IOleInPlaceObject> inPlace;
  HWND window = nullptr;
  if (SUCCEEDED(control_.query(IID_IOleInPlaceObject, inPlace)) &&
      FAILED(inPlace->GetWindow(&window))) {
    // A null window does not mean that activation failed: a windowless control has none to give,
    // and draw can still paint it.
    window = nullptr;
  }
  return window;
}

bool SystemControl::draw(HDC dc, const RECT& bounds) {
  if (!view_) return false;
  // Draw takes a RECTL, which has the same four fields as RECT; the -1 passed below asks for the
  // whole object.
  const RECTL area{bounds.left, bounds.top, bounds.right, bounds.bottom};
  check(
      view_->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &area, nullptr, nullptr, 0));
  return true;
}

void SystemControl::close() noexcept {
  if (closed_) return;
  closed_ = true;
  // A connection's last reference may be what keeps a client alive; each goes on its own.
  while (!connections_.empty()) {
    // begin() is read afresh on each pass, since Unadvise may lead to a nested unadvise that
    // erases other entries.
    auto first = connections_.begin();
    const std::uint32_t cookie = first->first;
    NativePtr<IConnectionPoint> point = std::move(first->second);
    connections_.erase(first);
    point->Unadvise(cookie);
  }
  if (site_->inPlaceActive()) {
    NativePtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(control_.query(IID_IOleInPlaceObject, inPlace))) inPlace->InPlaceDeactivate();
  }
  // viewAdvised_ is set only where view_ is held, so view_ needs no check of its own.
  if (viewAdvised_) view_->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
  if (object_) {
    // Close comes before the site is taken away, so the control can still reach its site while it
    // shuts down.
    object_->Close(OLECLOSE_NOSAVE);
    if (siteGiven_) object_->SetClientSite(nullptr);
  }
}

}  // namespace kel::com::win32
