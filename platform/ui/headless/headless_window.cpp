#include "platform/ui/headless/headless_window.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/command.h"
#include "platform/ui/group_box.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_placement.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/text_list.h"
#include "platform/ui/toggle.h"

namespace kel::ui::headless {

HeadlessTimer::HeadlessTimer(Timer& timer, FakeClock& clock, EventDispatcher& events)
    : timer_(&timer), clock_(&clock), events_(&events), alarm_(clock, [this] { tick(); }) {
  timer_->setPeer(this);
  // The timer may already be running when its peer is made; reading its state here sets the first
  // tick.
  changed();
}

HeadlessTimer::~HeadlessTimer() {
  timer_->setPeer(nullptr);
}

void HeadlessTimer::changed() {
  if (!timer_->running()) {
    alarm_.cancel();
    return;
  }
  // A timer that already runs keeps its rhythm unless its interval changed.
  if (alarm_.due() && rhythm_ == timer_->interval()) return;
  // A new interval counts from now. A timer of 100 ms started at 0 and changed to 50 ms at 60
  // ticks next at 110; told of a change at 60 with its interval still 100, it returns above and
  // ticks at 100.
  rhythm_ = timer_->interval();
  alarm_.setAt(clock_->now() + rhythm_);
}

// FakeClock clears the alarm and moves now() to its due time before calling this, so ticks stay
// evenly spaced: at 100 ms, one advance by 350 ms from the start ticks at 100, 200 and 300.
void HeadlessTimer::tick() {
  // The next tick is set before the handler runs, so that the handler may stop the timer.
  alarm_.setAt(clock_->now() + rhythm_);
  events_->deliver(timer_->onTimer());
}

// The wake-up reaches the host through serve, the same route as painting and mouse input, so a
// dispatcher that stops taking work stops the wake-ups too.
HeadlessSite::HeadlessSite(ControlHost& host, FakeClock& clock, EventDispatcher& events)
    : host_(&host),
      clock_(&clock),
      events_(&events),
      alarm_(clock, [this] { events_->serve([this] { host_->wake(); }); }) {
  host_->attachSite(this);
}

HeadlessSite::~HeadlessSite() {
  host_->attachSite(nullptr);
}

void HeadlessSite::paint(view::Painter& painter) {
  // The painter is captured by reference and must stay alive until the work has run; the mouse
  // calls below copy their arguments instead.
  events_->serve([this, &painter] { host_->paint(painter); });
}

void HeadlessSite::press(view::Point at, view::MouseButton button) {
  events_->serve([this, at, button] { host_->mousePress(at, button); });
}

void HeadlessSite::release(view::Point at, view::MouseButton button) {
  events_->serve([this, at, button] { host_->mouseRelease(at, button); });
}

void HeadlessSite::doubleClick(view::Point at, view::MouseButton button) {
  events_->serve([this, at, button] { host_->mouseDoubleClick(at, button); });
}

void HeadlessSite::open() {
  events_->serve([this] { host_->open(); });
}

HeadlessPart::HeadlessPart(Component& component)
    : component_(&component), toolTip_(component.toolTip()) {
  // From here on the component knows this part. The destructor takes the pointer back, so the
  // component is not left with one to a destroyed part.
  component_->setPeer(this);
}

HeadlessPart::~HeadlessPart() {
  component_->setPeer(nullptr);
}

namespace {

using Parts = HeadlessWindow::Parts;

// Makes the table entry for a component whose peer needs neither clock nor dispatcher.
template <class C>
constexpr PeerClass<Parts> plainPart() {
  return peerClass<C, Parts>(
      [](C& c, Parts& at) { at.parts.push_back(std::make_unique<HeadlessPart>(c)); });
}

const std::array kClasses{
    plainPart<Label>(),
    plainPart<GroupBox>(),
    plainPart<Button>(),
    peerClass<ControlHost, Parts>([](ControlHost& c, Parts& at) {
      at.sites.push_back(std::make_unique<HeadlessSite>(c, at.clock, at.events));
    }),
    peerClass<Timer, Parts>([](Timer& c, Parts& at) {
      at.timers.push_back(std::make_unique<HeadlessTimer>(c, at.clock, at.events));
    }),
    plainPart<Slider>(),
    plainPart<Toggle>(),
    plainPart<HoldButton>(),
    plainPart<Canvas>(),
    plainPart<TextList>(),
    plainPart<TextEditor>(),
    plainPart<TextField>(),
    plainPart<Command>(),
};

}  // namespace

std::span<const PeerClass<HeadlessWindow::Parts>> headlessPeerClasses() {
  return kClasses;
}

// The screen is kept by address, so a later HeadlessToolkit::setScreen counts at the next
// setFrame, and the rectangle must outlive the window. The frame starts as the form's bounds, not
// yet passed through keepOnScreen.
HeadlessWindow::HeadlessWindow(Form& form, FakeClock& clock, EventDispatcher& events,
                               const view::Rect& screen)
    : form_(&form),
      events_(&events),
      screen_(&screen),
      frame_(form.bounds()),
      title_(form.caption()) {
  // Refers to the window's own lists, so the peers made below stay in timers_, sites_ and parts_
  // after this local is gone.
  Parts parts{clock, events, timers_, sites_, parts_};
  for (const auto& component : form.components())
    makePeer(headlessPeerClasses(), *component, parts);
}

void HeadlessWindow::setFrame(view::Rect frame) {
  const view::Point at = keepOnScreen(frame, *screen_);
  // Compared before frame_ is overwritten. Moving a window from (0, 0) to (40, 30) at the same
  // size does not reach the form as a resize.
  const bool resized = frame.width != frame_.width || frame.height != frame_.height;
  frame_ = {at.x, at.y, frame.width, frame.height};
  // The new frame is stored by now, so code that resized runs does not work with the old one.
  if (resized) form_->resized({frame_.width, frame_.height});
}

HeadlessTimer* HeadlessWindow::timer(std::string_view name) const noexcept {
  for (const auto& peer : timers_)
    if (peer->timer().name() == name) return peer.get();
  return nullptr;
}

HeadlessSite* HeadlessWindow::site(std::string_view name) const noexcept {
  for (const auto& peer : sites_)
    if (peer->host().name() == name) return peer.get();
  return nullptr;
}

// Timers and control hosts have peers in the other two lists, so their names yield null here, and
// changes and toolTip throw for them.
HeadlessPart* HeadlessWindow::part(std::string_view name) const noexcept {
  for (const auto& peer : parts_)
    if (peer->component().name() == name) return peer.get();
  return nullptr;
}

// Finds a component that a person could act on now. The checks run from the window to the
// component, so the message names the first obstacle. The cast gives null for a null pointer and
// for a component of another class alike, so both are reported as a missing one of that kind.
template <class C>
C& HeadlessWindow::reachable(std::string_view name, const char* kind) const {
  if (!shown_) throw std::logic_error("headless: the window " + form_->name() + " is not shown");
  auto* found = dynamic_cast<C*>(form_->find(name));
  if (!found) throw std::logic_error("headless: no " + std::string(kind) + " " + std::string(name));
  if (!found->enabled())
    throw std::logic_error("headless: the " + std::string(kind) + " " + std::string(name) +
                           " is disabled");
  if (!found->visible())
    throw std::logic_error("headless: the " + std::string(kind) + " " + std::string(name) +
                           " is hidden");
  return *found;
}

void HeadlessWindow::click(std::string_view name) {
  if (!shown_) throw std::logic_error("headless: the window " + form_->name() + " is not shown");
  auto* button = dynamic_cast<Button*>(form_->find(name));
  if (!button) throw std::logic_error("headless: no push button " + std::string(name));
  if (!button->menu().empty()) {
    openMenu_ = button;
    return;
  }
  events_->deliver(button->onClick());
}

void HeadlessWindow::slide(std::string_view name, int value) const {
  reachable<Slider>(name, "slider").moved(value, *events_);
}

void HeadlessWindow::toggle(std::string_view name) const {
  auto& toggle = reachable<Toggle>(name, "toggle");
  // toggled takes the state to end in, so the opposite of the current one is worked out here.
  toggle.toggled(!toggle.checked(), *events_);
}

void HeadlessWindow::holdDown(std::string_view name) const {
  reachable<HoldButton>(name, "hold button").pressed(true, *events_);
}

void HeadlessWindow::letGo(std::string_view name) const {
  reachable<HoldButton>(name, "hold button").pressed(false, *events_);
}

void HeadlessWindow::key(std::string_view name, CanvasKey key) const {
  reachable<Canvas>(name, "canvas").key(key, *events_);
}

void HeadlessWindow::wheel(std::string_view name, int notches, bool control) const {
  reachable<Canvas>(name, "canvas").wheel(notches, control, *events_);
}

void HeadlessWindow::mouse(std::string_view name, CanvasMouse what, view::Point at) const {
  reachable<Canvas>(name, "canvas").mouse(what, at, *events_);
}

void HeadlessWindow::type(std::string_view name, std::string text, TextPosition cursor) const {
  reachable<TextEditor>(name, "text editor").edited(std::move(text), cursor, *events_);
}

void HeadlessWindow::clickMargin(std::string_view name, int line) const {
  reachable<TextEditor>(name, "text editor").marginClicked(line, *events_);
}

void HeadlessWindow::moveCursor(std::string_view name, TextPosition cursor) const {
  reachable<TextEditor>(name, "text editor").moved(cursor, *events_);
}

void HeadlessWindow::select(std::string_view name, TextSelection selection) const {
  reachable<TextEditor>(name, "text editor").selected(selection, *events_);
}

void HeadlessWindow::typeAtCaret(std::string_view name, std::string_view typed) const {
  auto& editor = reachable<TextEditor>(name, "text editor");
  if (editor.readOnly()) return;
  std::string text = editor.text();
  const TextSelection selection = editor.selection();
  const std::size_t from = offsetOf(text, selection.from());
  text.replace(from, offsetOf(text, selection.to()) - from, typed);
  const TextPosition caret = positionOf(text, from + typed.size());
  editor.edited(std::move(text), caret, *events_);
}

void HeadlessWindow::key(std::string_view name, EditKey key) const {
  auto& editor = reachable<TextEditor>(name, "text editor");
  if (editor.pressed(key, *events_)) return;
  if (key == EditKey::enter) return typeAtCaret(name, "\n");
  if (key != EditKey::backspace || editor.readOnly()) return;
  TextSelection selection = editor.selection();
  if (selection.empty()) {
    const std::size_t at = offsetOf(editor.text(), selection.caret);
    if (at == 0) return;
    std::size_t before = at - 1;
    while (before > 0 && (static_cast<unsigned char>(editor.text()[before]) & 0xC0) == 0x80)
      --before;
    selection.anchor = positionOf(editor.text(), before);
    editor.selected(selection, *events_);
  }
  typeAtCaret(name, "");
}

void HeadlessWindow::drop(std::string_view name, std::string path) const {
  reachable<TextEditor>(name, "text editor").dropped(std::move(path), *events_);
}

std::vector<std::string> HeadlessWindow::openMenu() const {
  return openMenu_ ? openMenu_->menu() : std::vector<std::string>{};
}

void HeadlessWindow::chooseFromMenu(std::size_t item) {
  if (!openMenu_) throw std::logic_error("headless: no button's menu is open");
  const Button* button = std::exchange(openMenu_, nullptr);
  if (item >= button->menu().size())
    throw std::logic_error("headless: the menu of " + button->name() + " has no item " +
                           std::to_string(item));
  button->chose(item, *events_);
}

void HeadlessWindow::typeInto(std::string_view name, std::string text) const {
  reachable<TextField>(name, "text field").edited(std::move(text), *events_);
}

void HeadlessWindow::enter(std::string_view name) const {
  reachable<TextField>(name, "text field").entered(*events_);
}

void HeadlessWindow::activate(std::string_view name, std::size_t index) const {
  reachable<TextList>(name, "text list").activate(static_cast<int>(index), *events_);
}

// The count is kept by the part, not the component. It can be read while the window is closed or
// the component disabled, since reachable is not involved.
int HeadlessWindow::changes(std::string_view name) const {
  if (const HeadlessPart* found = part(name)) return found->changes();
  throw std::logic_error("headless: no component " + std::string(name) + " that shows itself");
}

const std::string& HeadlessWindow::toolTip(std::string_view name) const {
  if (const HeadlessPart* found = part(name)) return found->toolTip();
  throw std::logic_error("headless: no component " + std::string(name) + " that shows itself");
}

std::string HeadlessWindow::description(std::string_view name) const {
  if (!shown_) throw std::logic_error("headless: the window " + form_->name() + " is not shown");
  auto* canvas = dynamic_cast<Canvas*>(form_->find(name));
  if (!canvas) throw std::logic_error("headless: no canvas " + std::string(name));
  std::string words;
  events_->serve([canvas, &words] { words = canvas->accessibleText(); });
  return words;
}

}  // namespace kel::ui::headless
