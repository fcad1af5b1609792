#pragma once

#include <functional>

namespace kel::ui {

// A component's event, bound to a handler of its form; empty when nothing is bound.
using Handler = std::function<void()>;

// The one place through which the toolkit hands every event to the program: it runs the
// handler to its end and deals with whatever escapes it, so that nothing ever unwinds into
// the toolkit's message loop.
class EventDispatcher {
 public:
  // A handler bound to an event. Every error escaping it is reported. An empty handler is no
  // event. Never throws.
  virtual void deliver(const Handler& handler) noexcept = 0;
  // Work a site does for its hosted control that no handler asked for: painting it, passing it
  // the mouse, waking it, reading its description. It comes again and again (a paint on every
  // repaint), so the same failure is reported only the first time. Never throws.
  virtual void serve(const Handler& work) noexcept = 0;

 protected:
  ~EventDispatcher() = default;
};

}  // namespace kel::ui
