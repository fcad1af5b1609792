#include "platform/ui/win32/win32_peer_classes.h"

#include <array>

#include "platform/error/error.h"
#include "platform/ui/win32/win32_canvas.h"
#include "platform/ui/win32/win32_hold_button.h"
#include "platform/ui/win32/win32_slider.h"
#include "platform/ui/win32/win32_text_editor.h"
#include "platform/ui/win32/win32_text_field.h"
#include "platform/ui/win32/win32_text_list.h"
#include "platform/ui/win32/win32_toggle.h"

namespace kel::ui::win32 {

namespace {

using Context = Win32PeerContext;

// The registration of a kind whose part is a child window of class P.
template <class C, class P>
constexpr PeerClass<Context> childWindow() {
  return peerClass<C, Context>(
      [](C& c, Context& at) { at.children.push_back(std::make_unique<P>(c, at.child, at.id)); });
}

const std::array kClasses{
    childWindow<Label, LabelPeer>(),
    childWindow<GroupBox, GroupBoxPeer>(),
    childWindow<Button, ButtonPeer>(),
    peerClass<ControlHost, Context>([](ControlHost& c, Context& at) {
      at.sites.push_back(std::make_unique<Win32Site>(c, at.child.events, at.child, at.id));
    }),
    // A timer is no window: the form's window gets its WM_TIMER.
    peerClass<Timer, Context>([](Timer& c, Context& at) {
      at.timers.push_back(std::make_unique<TimerPeer>(c, at.child.parent, at.nextTimerId++));
    }),
    childWindow<Slider, SliderPeer>(),
    childWindow<Toggle, TogglePeer>(),
    childWindow<HoldButton, HoldButtonPeer>(),
    childWindow<Canvas, CanvasPeer>(),
    childWindow<TextList, TextListPeer>(),
    childWindow<TextEditor, TextEditorPeer>(),
    childWindow<TextField, TextFieldPeer>(),
    // No window: a shortcut and a context-menu item of the form's window.
    peerClass<Command, Context>([](Command& c, Context& at) {
      if (!at.commands) {
        throw kel::Error(Message("The window of %1$s takes no commands.", c.name()));
      }
      at.commands->add(c);
    }),
};

}  // namespace

std::span<const PeerClass<Win32PeerContext>> win32PeerClasses() {
  return kClasses;
}

}  // namespace kel::ui::win32
