#include "platform/ui/win32/win32_components.h"

#include <commctrl.h>

#include "platform/com/errors.h"
#include "platform/error/error.h"
#include "platform/ui/win32/accessible_action.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr UINT_PTR kSpeakWatch = 0x5bea;

}  // namespace

ChildPeer::ChildPeer(Component& component, const ChildContext& context, int id,
                     const wchar_t* windowClass, DWORD style)
    : component_(&component),
      fonts_(&context.fonts),
      events_(&context.events),
      tips_(context.tips),
      id_(id) {
  // Siblings clip each other, so a group box never paints over the buttons above it.
  handle_ = CreateWindowExW(
      0, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
      context.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), context.instance, nullptr);
  if (!handle_) {
    throw kel::Error("The window part of " + component.name() + " could not be made.");
  }
  SetWindowSubclass(handle_, &ChildPeer::speak, kSpeakWatch, reinterpret_cast<DWORD_PTR>(this));
}

ChildPeer::~ChildPeer() {
  component_->setPeer(nullptr);
  RemoveWindowSubclass(handle_, &ChildPeer::speak, kSpeakWatch);
  DestroyWindow(handle_);
}

// Three buttons all captioned "Press" are told apart by the names their components give them.
LRESULT CALLBACK ChildPeer::speak(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR self) {
  if (message == WM_GETOBJECT) {
    const auto* peer = reinterpret_cast<const ChildPeer*>(self);
    SpokenWords words;
    words.name = widen(peer->spokenName());
    words.value = widen(peer->spokenValue());
    if (!words.name.empty() || !words.value.empty())
      return answerWithWords(window, wParam, lParam, std::move(words));
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void ChildPeer::show(const std::string& text) {
  SetWindowTextW(handle_, widen(text).c_str());
  place();
}

void ChildPeer::place() {
  const view::Rect r = component_->bounds();
  SetWindowPos(handle_, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->font(component_->font())),
               FALSE);
  EnableWindow(handle_, component_->enabled() ? TRUE : FALSE);
  const bool shown = (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != component_->visible())
    ShowWindow(handle_, component_->visible() ? SW_SHOWNA : SW_HIDE);
  showToolTip();
  InvalidateRect(handle_, nullptr, TRUE);
}

void ChildPeer::showToolTip() {
  if (tips_) tips_->set(handle_, component_->toolTip());
}

ButtonPeer::ButtonPeer(Button& button, const ChildContext& context, int id)
    : ChildPeer(button, context, id, L"BUTTON",
                BS_PUSHBUTTON | (button.tabOrder() >= 0 ? WS_TABSTOP : 0)),
      button_(&button) {
  changed();
  button_->setPeer(this);
}

void ButtonPeer::changed() {
  show(button_->caption());
}

void ButtonPeer::command(WORD code) {
  if (code == BN_CLICKED) click();
}

void ButtonPeer::click() const {
  if (button_->menu().empty()) return events().deliver(button_->onClick());
  // The menu opens under the button, as a drop-down does, and its pick is the button's event.
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (std::size_t i = 0; i < button_->menu().size(); ++i)
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), widen(button_->menu()[i]).c_str());
  RECT r{};
  GetWindowRect(handle(), &r);
  const auto chosen = static_cast<std::size_t>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY, r.left,
                     r.bottom, 0, GetParent(handle()), nullptr));
  DestroyMenu(menu);
  if (chosen > 0) button_->chose(chosen - 1, events());
}

// A value from the brick is shown as it is: no "&" becomes an underline.
LabelPeer::LabelPeer(Label& label, const ChildContext& context, int id)
    : ChildPeer(label, context, id, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX), label_(&label) {
  changed();
  label_->setPeer(this);
}

void LabelPeer::changed() {
  // A static text breaks its text into lines unless told not to.
  const auto style = static_cast<DWORD>(GetWindowLongW(handle(), GWL_STYLE));
  const DWORD wanted =
      (style & ~static_cast<DWORD>(SS_TYPEMASK)) | (label_->wraps() ? SS_LEFT : SS_LEFTNOWORDWRAP);
  if (wanted != style) SetWindowLongW(handle(), GWL_STYLE, static_cast<LONG>(wanted));
  show(label_->text());
}

// MSAA ties no label to another: a reading is heard under the caption that labels it, and says
// what it shows as its value.
std::string LabelPeer::spokenName() const {
  return label_->labelledBy() ? label_->labelledBy()->text() : label_->accessibleName();
}

std::string LabelPeer::spokenValue() const {
  return label_->labelledBy() ? label_->text() : label_->accessibleValue();
}

// A group box only frames: it takes no focus, however the definition orders it.
GroupBoxPeer::GroupBoxPeer(GroupBox& box, const ChildContext& context, int id)
    : ChildPeer(box, context, id, L"BUTTON", BS_GROUPBOX), box_(&box) {
  changed();
  box_->setPeer(this);
}

void GroupBoxPeer::changed() {
  show(box_->caption());
}

TimerPeer::TimerPeer(Timer& timer, HWND window, UINT_PTR id)
    : timer_(&timer), window_(window), id_(id) {
  changed();
  timer_->setPeer(this);
}

TimerPeer::~TimerPeer() {
  timer_->setPeer(nullptr);
  if (running_) KillTimer(window_, id_);
}

void TimerPeer::changed() {
  if (!timer_->running()) {
    if (running_) KillTimer(window_, id_);
    running_ = 0;
    return;
  }
  const auto interval = static_cast<UINT>(timer_->interval().count());
  // Setting a running timer again would restart its rhythm; only a new interval does that.
  if (running_ == interval) return;
  if (!SetTimer(window_, id_, interval, nullptr)) {
    com::throwLastError(GetLastError());
  }
  running_ = interval;
}

}  // namespace kel::ui::win32
