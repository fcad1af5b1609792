#include "platform/ui/win32/win32_components.h"

#include "platform/com/errors.h"
#include "platform/error/error.h"
#include "platform/ui/win32/accessible_action.h"
#include "platform/ui/win32/window_classes.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

ChildPeer::ChildPeer(Component& component, const ChildContext& context, int id,
                     const wchar_t* windowClass, DWORD style)
    : component_(&component),
      fonts_(&context.fonts),
      events_(&context.events),
      tips_(context.tips),
      id_(id) {
  // Siblings clip each other, so a group box never paints over the buttons above it. Made where
  // its component is, so that only a later move moves it.
  const view::Rect r = component.bounds();
  handle_ =
      CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, r.left,
                      r.top, r.width, r.height, context.parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), context.instance, nullptr);
  if (!handle_) {
    throw kel::Error(Message("The window part of %1$s could not be made.", component.name()));
  }
  placed_ = r;
  // A window of one of our classes hands its messages to its peer already (the peer answers
  // readers itself). A system control's procedure is taken over, with the peer in the window's
  // user data, rather than through the common controls' subclassing: that keeps its chain in a
  // window property, read on every message, and under Wine every read of a property asks the
  // server, which made the main window's start a sixth slower.
  if (WindowClasses::isOwn(windowClass)) return;
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildPeer::speak)));
}

// The window goes with the peer taken over: the last messages it gets still reach its own
// procedure through the peer, which lives until DestroyWindow returns.
ChildPeer::~ChildPeer() {
  component_->setPeer(nullptr);
  DestroyWindow(handle_);
}

// Three buttons all captioned "Press" are told apart by the names their components give them.
std::optional<LRESULT> ChildPeer::answerReader(HWND window, WPARAM wParam, LPARAM lParam) const {
  SpokenWords words;
  words.name = widen(spokenName());
  words.value = widen(spokenValue());
  words.description = widen(spokenDescription());
  if (words.name.empty() && words.value.empty() && words.description.empty()) return std::nullopt;
  return answerWithWords(window, wParam, lParam, std::move(words));
}

LRESULT CALLBACK ChildPeer::speak(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* peer = reinterpret_cast<const ChildPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_GETOBJECT) {
    if (const auto answer = peer->answerReader(window, wParam, lParam)) return *answer;
  }
  return CallWindowProcW(peer->original_, window, message, wParam, lParam);
}

// Each call to the system here is a request to its server under Wine, and a label shows a
// reading on every poll: only what the component changed is handed on.
void ChildPeer::show(const std::string& text) {
  bool repaint = false;
  if (text != text_) {
    SetWindowTextW(handle_, widen(text).c_str());
    text_ = text;
    repaint = true;
  }
  place(repaint);
}

void ChildPeer::place(bool repaint) {
  if (const view::Rect r = component_->bounds(); r != placed_) {
    SetWindowPos(handle_, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = r;
    repaint = true;
  }
  if (const HFONT font = fonts_->font(component_->font()); font != font_) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    font_ = font;
    repaint = true;
  }
  if (const bool enabled = component_->enabled(); enabled != enabled_) {
    EnableWindow(handle_, enabled ? TRUE : FALSE);
    enabled_ = enabled;
  }
  const bool shown = (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != component_->visible())
    ShowWindow(handle_, component_->visible() ? SW_SHOWNA : SW_HIDE);
  showToolTip();
  // A window not yet shown (its form's is not) is painted whole when it is.
  if (repaint && IsWindowVisible(handle_)) InvalidateRect(handle_, nullptr, TRUE);
}

void ChildPeer::showToolTip() {
  if (tips_) tips_->set(handle_, component_->toolTip());
}

ButtonPeer::ButtonPeer(Button& button, const ChildContext& context, int id)
    : ChildPeer(button, context, id, L"BUTTON",
                BS_PUSHBUTTON | (button.tabOrder() >= 0 ? WS_TABSTOP : 0)),
      button_(&button) {
  // Called here and not in ChildPeer's constructor, where a virtual call would not yet reach the
  // derived class.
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
  // If the timer cannot be set this throws before setPeer, so the component never points to a peer
  // that was not made.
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
    // Zero marks it stopped, so a later start sets the timer even at the same interval as before.
    running_ = 0;
    return;
  }
  const auto interval = static_cast<UINT>(timer_->interval().count());
  // Setting a running timer again would restart its rhythm; only a new interval does that.
  if (running_ == interval) return;
  // The same window and id replace the running timer: going from 500 to 250 leaves one timer, at
  // 250.
  if (!SetTimer(window_, id_, interval, nullptr)) {
    com::throwLastError(GetLastError());
  }
  running_ = interval;
}

}  // namespace kel::ui::win32
