#include "tests/process/atspi_reader.h"

#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace kel::reader {

namespace {

// Takes the error a call left, if any, and throws with what the bus said.
class Failure {
 public:
  Failure(const char* what) : what_(what) {}  // NOLINT(google-explicit-constructor)
  ~Failure() noexcept(false) {
    if (!error_) return;
    const std::string message = std::string(what_) + ": " + error_->message;
    g_error_free(error_);
    if (std::uncaught_exceptions() == 0) throw std::runtime_error(message);
  }
  Failure(const Failure&) = delete;
  Failure& operator=(const Failure&) = delete;
  operator GError**() noexcept { return &error_; }  // NOLINT(google-explicit-constructor)

 private:
  const char* what_;
  GError* error_ = nullptr;
};

// A string libatspi hands over, freed with g_free.
std::string take(gchar* text) {
  const std::unique_ptr<gchar, decltype(&g_free)> owned(text, &g_free);
  return text ? std::string(text) : std::string();
}

struct Unref {
  void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

// One of the object's interfaces, with its own reference; null where it has none.
template <class I>
std::unique_ptr<I, Unref> interfaceOf(AtspiAccessible* object, I* (*get)(AtspiAccessible*)) {
  return std::unique_ptr<I, Unref>(get(object));
}

void ensureInit() {
  // Once per process; the reader leaves libatspi connected until the process ends.
  static const int started = atspi_init();
  (void)started;
}

}  // namespace

Node::Node(const Node& other)
    : object_(other.object_ ? static_cast<AtspiAccessible*>(g_object_ref(other.object_))
                            : nullptr) {}

Node::~Node() {
  if (object_) g_object_unref(object_);
}

std::string Node::name() const {
  std::string name;
  {
    Failure failed("name");
    name = take(atspi_accessible_get_name(object_, failed));
  }
  return name;
}

std::string Node::role() const {
  std::string role;
  {
    Failure failed("role");
    role = take(atspi_accessible_get_role_name(object_, failed));
  }
  return role;
}

std::string Node::description() const {
  std::string text;
  {
    Failure failed("description");
    text = take(atspi_accessible_get_description(object_, failed));
  }
  return text;
}

unsigned Node::processId() const {
  unsigned pid = 0;
  {
    Failure failed("process id");
    pid = atspi_accessible_get_process_id(object_, failed);
  }
  return pid;
}

bool Node::has(AtspiStateType state) const {
  const std::unique_ptr<AtspiStateSet, Unref> states(atspi_accessible_get_state_set(object_));
  return states && atspi_state_set_contains(states.get(), state);
}

std::vector<Node> Node::children() const {
  std::vector<Node> children;
  int count = 0;
  {
    Failure failed("child count");
    count = atspi_accessible_get_child_count(object_, failed);
  }
  for (int i = 0; i < count; ++i) {
    Failure failed("child");
    if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object_, i, failed))
      children.emplace_back(child);
  }
  return children;
}

std::vector<Node> Node::related(AtspiRelationType type) const {
  GArray* relations = nullptr;
  {
    Failure failed("relations");
    relations = atspi_accessible_get_relation_set(object_, failed);
  }
  std::vector<Node> targets;
  if (!relations) return targets;
  for (guint i = 0; i < relations->len; ++i) {
    const std::unique_ptr<AtspiRelation, Unref> relation(
        g_array_index(relations, AtspiRelation*, i));
    if (atspi_relation_get_relation_type(relation.get()) != type) continue;
    for (int t = 0; t < atspi_relation_get_n_targets(relation.get()); ++t)
      targets.emplace_back(atspi_relation_get_target(relation.get(), t));
  }
  g_array_free(relations, TRUE);
  return targets;
}

std::optional<std::string> Node::text() const {
  const auto self = interfaceOf(object_, &atspi_accessible_get_text_iface);
  if (!self) return std::nullopt;
  std::string text;
  {
    Failure failed("text");
    text = take(atspi_text_get_text(self.get(), 0, -1, failed));
  }
  return text;
}

std::optional<Node::Value> Node::value() const {
  const auto self = interfaceOf(object_, &atspi_accessible_get_value_iface);
  if (!self) return std::nullopt;
  Value value;
  {
    Failure failed("value");
    value.current = atspi_value_get_current_value(self.get(), failed);
  }
  {
    Failure failed("minimum value");
    value.minimum = atspi_value_get_minimum_value(self.get(), failed);
  }
  {
    Failure failed("maximum value");
    value.maximum = atspi_value_get_maximum_value(self.get(), failed);
  }
  return value;
}

void Node::setValue(double value) const {
  const auto self = interfaceOf(object_, &atspi_accessible_get_value_iface);
  if (!self) throw std::runtime_error(name() + " has no value");
  Failure failed("set value");
  atspi_value_set_current_value(self.get(), value, failed);
}

std::vector<std::string> Node::actions() const {
  std::vector<std::string> names;
  const auto self = interfaceOf(object_, &atspi_accessible_get_action_iface);
  if (!self) return names;
  int count = 0;
  {
    Failure failed("actions");
    count = atspi_action_get_n_actions(self.get(), failed);
  }
  for (int i = 0; i < count; ++i) {
    Failure failed("action name");
    names.push_back(take(atspi_action_get_action_name(self.get(), i, failed)));
  }
  return names;
}

void Node::act(const std::string& action) const {
  const auto names = actions();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != action) continue;
    Failure failed("action");
    atspi_action_do_action(interfaceOf(object_, &atspi_accessible_get_action_iface).get(),
                           static_cast<int>(i), failed);
    return;
  }
  throw std::runtime_error(name() + " has no action \"" + action + "\"");
}

AtspiRect Node::extents() const {
  AtspiRect* rect = nullptr;
  {
    Failure failed("extents");
    rect = atspi_component_get_extents(
        interfaceOf(object_, &atspi_accessible_get_component_iface).get(), ATSPI_COORD_TYPE_SCREEN,
        failed);
  }
  const AtspiRect copy = rect ? *rect : AtspiRect{};
  g_free(rect);
  return copy;
}

void Node::focus() const {
  Failure failed("focus");
  atspi_component_grab_focus(interfaceOf(object_, &atspi_accessible_get_component_iface).get(),
                             failed);
}

void Node::click() const {
  const AtspiRect at = extents();
  Failure failed("click");
  atspi_generate_mouse_event(at.x + at.width / 2, at.y + at.height / 2, "b1c", failed);
}

std::vector<Node> findAll(const Node& root, const std::function<bool(const Node&)>& wanted) {
  std::vector<Node> found;
  for (const Node& child : root.children()) {
    if (wanted(child)) found.push_back(child);
    for (Node& below : findAll(child, wanted)) found.push_back(std::move(below));
  }
  return found;
}

Node find(const Node& root, const std::string& role, const std::string& name) {
  auto found = findAll(root, [&](const Node& node) {
    return node.name() == name && (role.empty() || node.role() == role);
  });
  if (found.empty()) throw std::runtime_error("no " + role + " named \"" + name + "\"");
  return found.front();
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

Node application(unsigned pid, std::chrono::milliseconds limit) {
  ensureInit();
  Node found;
  const bool there = waitUntil(
      [&] {
        const Node desktop(atspi_get_desktop(0));
        for (Node& app : desktop.children()) {
          try {
            if (app.processId() == pid && !app.children().empty()) {
              found = std::move(app);
              return true;
            }
          } catch (const std::runtime_error&) {
            // An application that went away while we asked: not ours.
          }
        }
        return false;
      },
      limit);
  if (!there) throw std::runtime_error("the program did not appear on the accessibility bus");
  return found;
}

void pressKey(unsigned keysym, bool control) {
  // The registry presses keys by their codes on the display's keyboard.
  const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr),
                                                                   &XCloseDisplay);
  if (!display) throw std::runtime_error("no display to press keys on");
  const auto send = [&](unsigned sym, AtspiKeySynthType how) {
    Failure failed("key");
    atspi_generate_keyboard_event(XKeysymToKeycode(display.get(), static_cast<KeySym>(sym)),
                                  nullptr, how, failed);
  };
  constexpr unsigned kControl = 0xffe3;  // Control_L
  if (control) send(kControl, ATSPI_KEY_PRESS);
  send(keysym, ATSPI_KEY_PRESSRELEASE);
  if (control) send(kControl, ATSPI_KEY_RELEASE);
}

}  // namespace kel::reader
