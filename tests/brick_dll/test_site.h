/*
 * Plays the container's side of in-place activation and view notices for a control under test. The
 * control gets it as a client site and asks it for the in-place site and the sink, which share one
 * log and one reference count. Calls that pass through `note` reach the log in order, view changes
 * are only counted, and the rest are answered silently. It has to outlive the control's hold on
 * it, as the count does not keep it alive.
 */
#pragma once

#include <oleidl.h>

#include <string>

namespace kel::test {

// The least of a container a control can be activated in place with: a client site, an
// in-place site on `parent` at `place`, and a view advise sink. It writes down every call it
// gets, names joined by ";".
class TestSite final : public IOleClientSite, public IOleInPlaceSite, public IAdviseSink {
 public:
  // `place` is in the client coordinates of `parent`, which stays the caller's window and is not
  // destroyed here.
  TestSite(HWND parent, RECT place) : parent_(parent), place_(place) {}

  const std::wstring& log() const noexcept { return log_; }
  // Empties the log alone: the references and view changes keep counting.
  void clear() { log_.clear(); }
  ULONG references() const noexcept { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // Lives on the test's stack: the count only shows who still holds it.
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return note(L"SaveObject", E_NOTIMPL); }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override;
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override { return note(L"ShowObject", S_OK); }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return note(L"OnShowWindow", S_OK); }
  // Like the other calls answered with a bare E_NOTIMPL, this one leaves no trace in the log.
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // S_OK is what lets the activation go on; S_FALSE would turn it down.
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override {
    return note(L"CanInPlaceActivate", S_OK);
  }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override {
    return note(L"OnInPlaceActivate", S_OK);
  }
  // Logged so that a control which takes UI activation unasked shows up in an exact comparison.
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return note(L"OnUIActivate", S_OK); }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                             LPRECT place, LPRECT clip,
                                             LPOLEINPLACEFRAMEINFO info) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return note(L"OnUIDeactivate", S_OK); }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override {
    return note(L"OnInPlaceDeactivate", S_OK);
  }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  // The control cannot move itself: its place changes when the test calls SetObjectRects.
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return E_NOTIMPL; }

  // IAdviseSink
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override {}
  // Counted instead of logged, because the number of repaints may vary and would upset an exact
  // comparison of the log.
  void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override { ++viewChanges_; }
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override {}
  void STDMETHODCALLTYPE OnClose() override { note(L"OnClose", S_OK); }

  int viewChanges() const noexcept { return viewChanges_; }

 private:
  HRESULT note(const wchar_t* call, HRESULT answer);

  HWND parent_;
  RECT place_;
  // Starts at 0, not 1, as the test's own hold is not counted: 0 means that nobody else holds the
  // site.
  ULONG refs_ = 0;
  std::wstring log_;
  int viewChanges_ = 0;
};

}  // namespace kel::test
