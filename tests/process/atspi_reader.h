#pragma once

#include <atspi/atspi.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A screen reader's side of the desktop's accessibility (AT-SPI), through libatspi: what it asks
// of a program's objects over the accessibility bus, and the mouse and keys it sends through the
// registry as a person's (XTest on the display). Every call goes to the program, none is cached,
// so what comes back is what a reader gets at that moment. A failed call throws with the bus's
// words.
namespace kel::reader {

// One object of a program as a reader sees it; holds its reference to the object.
class Node {
 public:
  Node() = default;
  explicit Node(AtspiAccessible* adopted) : object_(adopted) {}
  Node(const Node& other);
  Node& operator=(Node other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Node();

  explicit operator bool() const noexcept { return object_ != nullptr; }

  std::string name() const;
  std::string role() const;  // AT-SPI's words: "push button", "label", "slider", ...
  std::string description() const;
  unsigned processId() const;
  bool has(AtspiStateType state) const;
  std::vector<Node> children() const;
  // The objects of the relation `type` (labelled-by, label-for, ...).
  std::vector<Node> related(AtspiRelationType type) const;

  // The Text interface: its whole text, or none where the object has no Text.
  std::optional<std::string> text() const;
  // The Value interface, where it has one.
  struct Value {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
  };
  std::optional<Value> value() const;
  void setValue(double value) const;
  // The Action interface: the names of its actions, and doing one by name.
  std::vector<std::string> actions() const;
  void act(const std::string& action) const;
  // Where it is on the screen, and taking the focus as a reader's user asks for it.
  AtspiRect extents() const;
  void focus() const;

  // A person's click with the left button at the object's centre.
  void click() const;

 private:
  AtspiAccessible* object_ = nullptr;  // one reference, ours
};

// The objects reachable below `root`, depth first, for which `wanted` holds.
std::vector<Node> findAll(const Node& root, const std::function<bool(const Node&)>& wanted);
// The first with that role and name below `root`; throws when there is none.
Node find(const Node& root, const std::string& role, const std::string& name);

// The program with the process id `pid` on the desktop, once it has told the registry it is
// there; throws after `limit`.
Node application(unsigned pid, std::chrono::milliseconds limit);

// Waits until `done` holds, asking again every few milliseconds; false after `limit`.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A key as a person presses it on the display (an X keysym), with Control held if asked.
void pressKey(unsigned keysym, bool control = false);

}  // namespace kel::reader
