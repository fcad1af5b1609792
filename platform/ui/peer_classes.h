#pragma once

#include <span>
#include <string>
#include <type_traits>

#include "platform/error/error.h"
#include "platform/ui/component.h"

namespace kel::ui {

// How a toolkit makes the native part of one kind of component. `Context` is what the toolkit's
// window hands every part it makes (itself, its dispatcher, where it keeps the parts).
template <class Context>
struct PeerClass {
  ComponentKind kind;
  void (*make)(Component& component, Context& context);
};

// The registration of the native part of a C (a component class with its kKind): `make` is a
// lambda without captures that takes the component as a C.
template <class C, class Context, class Make>
constexpr PeerClass<Context> peerClass(Make) {
  static_assert(std::is_empty_v<Make> && std::is_default_constructible_v<Make>,
                "a peer class is made by a lambda without captures");
  return {C::kKind, [](Component& component, Context& context) {
            auto* typed = dynamic_cast<C*>(&component);
            if (!typed) {
              throw kel::Error(Message("The component %1$s is not of the class its kind names.",
                                       component.name()));
            }
            Make{}(*typed, context);
          }};
}

// Makes the native part of `component` by the toolkit's registration of its kind. A kind the
// toolkit has not registered throws kel::Error naming the component, so that a window the
// toolkit cannot show completely does not open.
template <class Context>
void makePeer(std::span<const PeerClass<Context>> classes, Component& component, Context& context) {
  for (const PeerClass<Context>& known : classes) {
    if (known.kind == component.kind()) {
      known.make(component, context);
      return;
    }
  }
  throw kel::Error(
      Message("This window layer cannot show %1$s: it knows no native part for its kind.",
              component.name()));
}

}  // namespace kel::ui
