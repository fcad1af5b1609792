#include "platform/ui/qt/qt_peer_classes.h"

#include <array>
#include <utility>

#include "platform/error/error.h"
#include "platform/ui/qt/qt_canvas.h"
#include "platform/ui/qt/qt_hold_button.h"
#include "platform/ui/qt/qt_site.h"
#include "platform/ui/qt/qt_slider.h"
#include "platform/ui/qt/qt_text_editor.h"
#include "platform/ui/qt/qt_text_field.h"
#include "platform/ui/qt/qt_text_list.h"
#include "platform/ui/qt/qt_toggle.h"

namespace kel::ui::qt {

namespace {

using Context = QtPeerContext;

// A widget belongs to its window through Qt's parent ownership, not to the caller.
template <class W, class... Args>
void child(Args&&... args) {
  // The pointer is dropped on purpose: the window passed as the last argument deletes the widget.
  // A null window would leave it without an owner.
  new W(std::forward<Args>(args)...);  // NOLINT(cppcoreguidelines-owning-memory)
}

const std::array kClasses{
    peerClass<Label, Context>([](Label& c, Context& at) { child<QtLabel>(c, at.window); }),
    peerClass<GroupBox, Context>([](GroupBox& c, Context& at) { child<QtGroupBox>(c, at.window); }),
    peerClass<Button, Context>(
        [](Button& c, Context& at) { child<QtButton>(c, at.events, at.window); }),
    peerClass<ControlHost, Context>(
        [](ControlHost& c, Context& at) { child<QtSite>(c, at.events, at.window); }),
    peerClass<Timer, Context>([](Timer& c, Context& at) {
      at.timers.push_back(std::make_unique<QtTimer>(c, at.events));
    }),
    peerClass<Slider, Context>(
        [](Slider& c, Context& at) { child<QtSlider>(c, at.events, at.window); }),
    peerClass<Toggle, Context>(
        [](Toggle& c, Context& at) { child<QtToggle>(c, at.events, at.window); }),
    peerClass<HoldButton, Context>(
        [](HoldButton& c, Context& at) { child<QtHoldButton>(c, at.events, at.window); }),
    peerClass<Canvas, Context>(
        [](Canvas& c, Context& at) { child<QtCanvas>(c, at.events, at.window); }),
    peerClass<TextList, Context>(
        [](TextList& c, Context& at) { child<QtTextList>(c, at.events, at.window); }),
    peerClass<TextEditor, Context>(
        [](TextEditor& c, Context& at) { child<QtTextEditor>(c, at.events, at.window); }),
    peerClass<TextField, Context>(
        [](TextField& c, Context& at) { child<QtTextField>(c, at.events, at.window); }),
    // No widget: an action of the window.
    peerClass<Command, Context>([](Command& c, Context& at) {
      if (!at.commands) {
        throw kel::Error(Message("The window of %1$s takes no commands.", c.name()));
      }
      at.commands->add(c);
    }),
};

}  // namespace

// The span views a table of static lifetime, so callers may keep it.
std::span<const PeerClass<QtPeerContext>> qtPeerClasses() {
  return kClasses;
}

}  // namespace kel::ui::qt
