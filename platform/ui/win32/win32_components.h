#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "platform/ui/win32/font_cache.h"
#include "platform/ui/win32/tool_tips.h"

// The native parts of the plain components: a standard child window each (a push button, a
// static text, a group box) and a SetTimer timer. Each reads its component whenever that
// changes and lets go of it, and of its native part, when it goes.
namespace kel::ui::win32 {

// What every child window of a form needs to be made.
struct ChildContext {
  HWND parent;
  HINSTANCE instance;
  FontCache& fonts;
  EventDispatcher& events;
  ToolTips* tips = nullptr;  // the form's; none where its children say nothing
};

// The style bit that puts a component's window on its form's Tab chain, when it is on it.
inline DWORD tabStop(const Component& component) {
  return component.tabOrder() >= 0 ? WS_TABSTOP : 0;
}

class ChildPeer : public ComponentPeer {
 public:
  virtual ~ChildPeer();
  ChildPeer(const ChildPeer&) = delete;
  ChildPeer& operator=(const ChildPeer&) = delete;

  HWND handle() const noexcept { return handle_; }
  int id() const noexcept { return id_; }
  const Component& component() const noexcept { return *component_; }

  // A notification the window sent its form (WM_COMMAND's code); most parts have none.
  virtual void command(WORD /*code*/) {}
  // The window was moved by a person (WM_HSCROLL of a slider).
  virtual void scrolled() {}
  // What screen readers hear as its name and its value, where the component does not say
  // (empty: the system's own).
  virtual std::string spokenName() const { return component_->accessibleName(); }
  virtual std::string spokenValue() const { return component_->accessibleValue(); }
  virtual std::string spokenDescription() const { return {}; }

 protected:
  ChildPeer(Component& component, const ChildContext& context, int id, const wchar_t* windowClass,
            DWORD style);
  // Places the window where its component says, in its font, with `text`, enabled or not.
  void show(const std::string& text);
  // The same, keeping the window's own text (what a person typed there); `repaint` paints it
  // anew whatever changed.
  void place(bool repaint = false);
  // Gives the window its component's tooltip; for the parts that do not call show().
  void showToolTip();
  // A screen reader's WM_GETOBJECT answered with the component's own name and value, where it
  // has them; without, the question is left to the window's own procedure. A system control's
  // window is answered so already; a window of one of our classes asks from its peer.
  std::optional<LRESULT> answerReader(HWND window, WPARAM wParam, LPARAM lParam) const;
  EventDispatcher& events() const noexcept { return *events_; }

 private:
  static LRESULT CALLBACK speak(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Component* component_;
  FontCache* fonts_;
  EventDispatcher* events_;
  ToolTips* tips_;
  int id_;
  HWND handle_;
  WNDPROC original_ = nullptr;  // the window class's own procedure
  // What the window was last given by show(); a new window is enabled, empty and in no font.
  view::Rect placed_{};
  HFONT font_ = nullptr;
  std::string text_;
  bool enabled_ = true;
};

class ButtonPeer final : public ChildPeer {
 public:
  ButtonPeer(Button& button, const ChildContext& context, int id);
  void changed() override;
  void command(WORD code) override;
  // A click, or Enter or Space on it: its event, or its menu where it has one.
  void click() const;

 private:
  Button* button_;
};

class LabelPeer final : public ChildPeer {
 public:
  LabelPeer(Label& label, const ChildContext& context, int id);
  void changed() override;
  // A label tied to the caption beside it (Sensor1) is heard under it, with its text as value.
  std::string spokenName() const override;
  std::string spokenValue() const override;

 private:
  Label* label_;
};

class GroupBoxPeer final : public ChildPeer {
 public:
  GroupBoxPeer(GroupBox& box, const ChildContext& context, int id);
  void changed() override;

 private:
  GroupBox* box_;
};

// A timer of the form's window: its WM_TIMER comes from the message loop only when nothing else
// is waiting, and never piles up, which is the tick a Timer promises.
class TimerPeer final : public ComponentPeer {
 public:
  TimerPeer(Timer& timer, HWND window, UINT_PTR id);
  ~TimerPeer();
  TimerPeer(const TimerPeer&) = delete;
  TimerPeer& operator=(const TimerPeer&) = delete;

  UINT_PTR id() const noexcept { return id_; }
  void changed() override;
  void tick(EventDispatcher& events) const { events.deliver(timer_->onTimer()); }

 private:
  Timer* timer_;
  HWND window_;
  UINT_PTR id_;
  UINT running_ = 0;  // the interval it runs at; 0 while stopped
};

}  // namespace kel::ui::win32
