#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_host.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/form.h"
#include "platform/ui/headless/fake_clock.h"
#include "platform/ui/peer_classes.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolkit.h"

namespace kel::ui::headless {

// A timer whose ticks are alarms on the fake clock.
class HeadlessTimer final : public ComponentPeer {
 public:
  HeadlessTimer(Timer& timer, FakeClock& clock, EventDispatcher& events);
  ~HeadlessTimer();
  HeadlessTimer(const HeadlessTimer&) = delete;
  HeadlessTimer& operator=(const HeadlessTimer&) = delete;

  void changed() override;
  const Timer& timer() const noexcept { return *timer_; }
  std::optional<FakeClock::Clock::time_point> nextTick() const noexcept { return alarm_.due(); }

 private:
  void tick();

  Timer* timer_;
  FakeClock* clock_;
  EventDispatcher* events_;
  FakeClock::Alarm alarm_;
  Timer::Interval rhythm_{0};  // the interval the pending tick was set with
};

// A control site with the fake clock as its time; counts what the control asks of it.
class HeadlessSite final : public view::SiteServices {
 public:
  HeadlessSite(ControlHost& host, FakeClock& clock, EventDispatcher& events);
  ~HeadlessSite();
  HeadlessSite(const HeadlessSite&) = delete;
  HeadlessSite& operator=(const HeadlessSite&) = delete;

  ControlHost& host() const noexcept { return *host_; }
  std::optional<Clock::time_point> nextWake() const noexcept { return alarm_.due(); }
  int invalidations() const noexcept { return invalidations_; }
  int descriptionChanges() const noexcept { return descriptionChanges_; }

  // What a person does on the site, delivered like every event.
  void paint(view::Painter& painter);
  void press(view::Point at, view::MouseButton button);
  void release(view::Point at, view::MouseButton button);
  // The second press of a double-click, in its place.
  void doubleClick(view::Point at, view::MouseButton button);
  // Enter or Space, or the accessible action "Open panel".
  void open();

  Clock::time_point now() const override { return clock_->now(); }
  void invalidate() override { ++invalidations_; }
  void wakeAt(Clock::time_point when) override { alarm_.setAt(when); }
  void descriptionChanged() override { ++descriptionChanges_; }

 private:
  ControlHost* host_;
  FakeClock* clock_;
  EventDispatcher* events_;
  FakeClock::Alarm alarm_;
  int invalidations_ = 0;
  int descriptionChanges_ = 0;
};

// The native part of a component that needs nothing but to be seen: it counts how often the
// component asked to be shown again (a canvas's repaints, a list's new lines).
class HeadlessPart final : public ComponentPeer {
 public:
  explicit HeadlessPart(Component& component);
  ~HeadlessPart();
  HeadlessPart(const HeadlessPart&) = delete;
  HeadlessPart& operator=(const HeadlessPart&) = delete;

  void changed() override {
    ++changes_;
    toolTip_ = component_->toolTip();
  }
  Component& component() const noexcept { return *component_; }
  int changes() const noexcept { return changes_; }
  // The tooltip as the component last gave it to its part.
  const std::string& toolTip() const noexcept { return toolTip_; }

 private:
  Component* component_;
  int changes_ = 0;
  std::string toolTip_;
};

// A form's window without a screen: it holds a native part for every component, made by the
// headless layer's registration of its kind, and is where a person's input arrives.
class HeadlessWindow final : public WindowPeer {
 public:
  // `screen` is the work area it is kept on; it must outlive the window.
  HeadlessWindow(Form& form, FakeClock& clock, EventDispatcher& events, const view::Rect& screen);

  void show() override { shown_ = true; }
  // What its title bar shows: the form's caption when the window was made or last told of a
  // change.
  void captionChanged() override { title_ = form_->caption(); }
  const std::string& title() const noexcept { return title_; }
  // The close box, once its form agreed: the window is no longer shown.
  void close() noexcept { shown_ = false; }
  void requestClose() override { close(); }
  bool shown() const noexcept { return shown_; }
  // Without a frame the inside is the outer size. A new size reaches the form, as a person's
  // dragging of the window's edge does.
  view::Rect frame() const override { return frame_; }
  view::Rect screenArea() const override { return *screen_; }
  void setFrame(view::Rect frame) override;
  view::Size outerSize(view::Size inside) const override { return inside; }
  view::Point toScreen(view::Point inside) const override {
    return {frame_.left + inside.x, frame_.top + inside.y};
  }
  Form& form() const noexcept { return *form_; }
  EventDispatcher& events() const noexcept { return *events_; }

  HeadlessTimer* timer(std::string_view name) const noexcept;
  HeadlessSite* site(std::string_view name) const noexcept;
  HeadlessPart* part(std::string_view name) const noexcept;

  // What a person does with the window's components, delivered like every event: clicks the
  // push button `name`, moves the slider `name` to `value`, toggles the toggle `name`, holds down
  // the hold button `name` and lets it go, presses `key` on the canvas `name`. Each throws
  // std::logic_error when the window is not shown, or has no such component of that kind, or
  // (all but a click) it is disabled, as a person cannot reach it then.
  // A button with a menu opens it instead: openMenu() then says what it offers, and
  // chooseFromMenu picks an item (throws std::logic_error without an open menu or such an item).
  void click(std::string_view name);
  std::vector<std::string> openMenu() const;
  void chooseFromMenu(std::size_t item);
  void slide(std::string_view name, int value) const;
  void toggle(std::string_view name) const;
  void holdDown(std::string_view name) const;
  void letGo(std::string_view name) const;
  void key(std::string_view name, CanvasKey key) const;
  // Turns the mouse wheel over the canvas `name` by `notches` (positive: away from the person).
  void wheel(std::string_view name, int notches, bool control) const;
  // Presses, moves or lets go the left mouse button at `at` on the canvas `name`.
  void mouse(std::string_view name, CanvasMouse what, view::Point at) const;
  // Types `text` into the text editor `name` (the cursor where it is then), moves only its
  // cursor, or clicks (or presses Enter on) item `index` of the text list `name`.
  void type(std::string_view name, std::string text, TextPosition cursor) const;
  void moveCursor(std::string_view name, TextPosition cursor) const;
  // Clicks the margin of the text editor `name` beside its line `line`.
  void clickMargin(std::string_view name, int line) const;
  // Selects in the text editor `name` as a person does with the mouse or Shift and the arrows.
  void select(std::string_view name, TextSelection selection) const;
  // Presses `key` in the text editor `name`: what the editor does with it, or else what a
  // toolkit's editor does (Enter a line feed, Backspace the character before the caret or the
  // selection, Tab and Shift+Tab move on and change nothing).
  void key(std::string_view name, EditKey key) const;
  // Types `typed` at the caret of the text editor `name`, over its selection, as keys do.
  void typeAtCaret(std::string_view name, std::string_view typed) const;
  // Types `text` into the text field `name` (its whole text then), and Enter in it.
  void typeInto(std::string_view name, std::string text) const;
  void enter(std::string_view name) const;
  // Drops the file `path` on the text editor `name`.
  void drop(std::string_view name, std::string path) const;
  void activate(std::string_view name, std::size_t index) const;
  // How often the component `name` asked to be shown again (a canvas's repaints, a list's new
  // lines); throws std::logic_error when the window has no such component.
  int changes(std::string_view name) const;
  // What shows when the mouse rests on the component `name`; throws as changes() does.
  const std::string& toolTip(std::string_view name) const;
  // What a screen reader hears of the canvas `name` when it asks now: its words, made then.
  // Throws std::logic_error when the window is not shown or has no such canvas.
  std::string description(std::string_view name) const;

  // What the window hands every part it makes (see headlessPeerClasses).
  struct Parts {
    FakeClock& clock;
    EventDispatcher& events;
    std::vector<std::unique_ptr<HeadlessTimer>>& timers;
    std::vector<std::unique_ptr<HeadlessSite>>& sites;
    std::vector<std::unique_ptr<HeadlessPart>>& parts;
  };

 private:
  // The component `name` as a C a person can reach; `kind` names C in the error.
  template <class C>
  C& reachable(std::string_view name, const char* kind) const;

  Form* form_;
  EventDispatcher* events_;
  const view::Rect* screen_;
  view::Rect frame_;
  bool shown_ = false;
  std::string title_;
  std::vector<std::unique_ptr<HeadlessTimer>> timers_;
  std::vector<std::unique_ptr<HeadlessSite>> sites_;
  std::vector<std::unique_ptr<HeadlessPart>> parts_;
  const Button* openMenu_ = nullptr;  // the button whose menu a click opened
};

// How the headless layer makes the native part of each kind of component, one registration per
// kind.
std::span<const PeerClass<HeadlessWindow::Parts>> headlessPeerClasses();

}  // namespace kel::ui::headless
