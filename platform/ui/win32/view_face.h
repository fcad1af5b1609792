#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/win32/server/control_face.h"
#include "platform/ui/component.h"
#include "platform/ui/win32/font_cache.h"
#include "platform/ui/win32/view_window.h"
#include "platform/ui/win32/window_classes.h"
#include "platform/view/view_object.h"

namespace kel::ui::win32 {

// A ViewObject's face for a control served to the system's containers (ControlFace): the site
// the object paints on, clicks into and asks to be woken by, without any form of ours around it.
//
// From its making on it is the object's site, with a message-only window of its own for the
// wake-up timer, so the object keeps its time whether or not it is shown. While active in place
// it also has a child window in the container's window, a ViewWindow as Win32Site is (off
// screen first, GDI, the scalable font); otherwise it draws into whatever device context the
// container hands over. Like a site on a form of ours it is a Tab stop with a focus frame, and
// Enter, Space, a double-click where a click does nothing, the screen reader's "Open panel" and
// the container's open verb open the object. Screen readers hear it by `name`, with the object's
// state as its description. What fails in the object on its own goes to the listener. Its windows
// are of a class registered under the module that holds this code, so a DLL's faces never meet
// the program's own classes.
class ViewFace final : public com::win32::ControlFace,
                       private view::SiteServices,
                       private MessageTarget,
                       private ViewWindow::Content {
 public:
  ViewFace(com::ComPtr<view::ViewObject> view, Font font, std::string name);
  ~ViewFace() override;
  ViewFace(const ViewFace&) = delete;
  ViewFace& operator=(const ViewFace&) = delete;

  void setListener(Listener* listener) noexcept override { listener_ = listener; }
  HWND open(HWND parent, const RECT& place) override;
  void place(const RECT& place, const RECT& clip) noexcept override;
  void close() noexcept override;
  HWND window() const noexcept override { return display_; }
  void openControl() noexcept override;
  void draw(HDC dc, const RECT& bounds) override;
  void detach() noexcept override;

 private:
  Clock::time_point now() const override { return Clock::now(); }
  void invalidate() override;
  void wakeAt(Clock::time_point when) override;
  void descriptionChanged() override;

  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
  void paint(HDC canvas, view::Size size) override;
  view::ViewObject* view() const noexcept override { return view_.get(); }
  // What the call throws goes to the listener.
  void run(const std::function<void()>& call) noexcept override;
  void refreshDescription();

  struct ClassRegistration {
    ClassRegistration();
    ~ClassRegistration();
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;
    HINSTANCE instance;
  };

  ClassRegistration class_;
  com::ComPtr<view::ViewObject> view_;
  Font font_;
  std::wstring name_;
  FontCache fonts_;
  Listener* listener_ = nullptr;
  ViewWindow shown_{*this};
  HWND clock_ = nullptr;
  HWND display_ = nullptr;
  bool changePosted_ = false;
};

}  // namespace kel::ui::win32
