#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/event_dispatcher.h"
#include "platform/ui/form.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/win32/font_cache.h"
#include "platform/ui/win32/win32_commands.h"
#include "platform/ui/win32/win32_components.h"
#include "platform/ui/win32/win32_site.h"
#include "platform/ui/win32/window_classes.h"

namespace kel::ui::win32 {

// A form's top-level window with a native part for every component. It is made at the
// definition's outer size, frame included, and handed to IsDialogMessage by the toolkit's loop,
// which gives Tab, Shift+Tab, Space and Enter their usual meaning.
//
// Tab order and stacking order are one order to the system: the dialog manager walks children
// in their stacking order. So the parts that take the focus (all but frames and labels) stack on
// top, the tab stops among them in their tab order; the frames and labels, which never take the
// focus, lie beneath them, later ones above earlier ones. A button thus always lies on the group
// box that frames it, whatever the box's place in the definition's tab order, and a group box
// never takes the focus.
class Win32FormWindow final : public WindowPeer, private MessageTarget {
 public:
  Win32FormWindow(Form& form, EventDispatcher& events, const WindowClasses& classes,
                  FontCache& fonts, std::function<void(Win32FormWindow&)> closed);
  ~Win32FormWindow() override;
  Win32FormWindow(const Win32FormWindow&) = delete;
  Win32FormWindow& operator=(const Win32FormWindow&) = delete;

  void show() override;
  void captionChanged() override;
  // Paints the window's inside, every part in its place, into a picture and saves it as PNG.
  void saveImage(const std::string& path) override;
  view::Rect frame() const override;
  view::Rect screenArea() const override;
  void setFrame(view::Rect frame) override;
  view::Size outerSize(view::Size inside) const override;
  view::Point toScreen(view::Point inside) const override;
  void requestClose() override;

  HWND handle() const noexcept { return window_.handle; }
  // The native part of the component `name`; null for a timer or an unknown name.
  HWND child(std::string_view name) const noexcept;
  // The window's tooltip control, for reading back what a child says.
  const ToolTips& tips() const noexcept { return *tips_; }

 private:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
  void build(Form& form, const ChildContext& context);
  void command(WPARAM wParam, LPARAM lParam);
  void contextMenu(LPARAM at);
  ChildPeer* peer(HWND window) const noexcept;

  // The top-level window itself: it goes last, after every native part made in it.
  struct OwnedWindow {
    OwnedWindow() = default;
    ~OwnedWindow();
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    HWND handle = nullptr;
  };

  Form* form_;

 public:
  const Form& form() const noexcept { return *form_; }
  EventDispatcher* events_;
  std::function<void(Win32FormWindow&)> closed_;
  SIZE outer_{};  // the definition's outer size, which the window keeps even on a smaller screen
  OwnedWindow window_;
  std::unique_ptr<ToolTips> tips_;  // goes after the children it speaks for, before the window
  HWND focus_ = nullptr;            // the child that had the focus when the window was last left
  std::vector<std::unique_ptr<ChildPeer>> children_;
  std::vector<std::unique_ptr<Win32Site>> sites_;
  Win32Commands commands_;
  // Declared last: timers stop first, while everything a tick might touch still exists.
  std::vector<std::unique_ptr<TimerPeer>> timers_;
};

}  // namespace kel::ui::win32
