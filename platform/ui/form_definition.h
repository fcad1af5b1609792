#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/class_registry.h"
#include "platform/ui/component.h"
#include "platform/ui/component_classes.h"
#include "platform/ui/component_row.h"
#include "platform/ui/control_host.h"
#include "platform/view/geometry.h"

namespace kel::ui {

// A window definition is data: one row per component, in creation order, and the form's own
// settings. Rows are literal types so that a definition can be a constexpr table and be
// checked while it compiles.

// An empty family means: the form's font.
struct FontSetting {
  std::string_view family;
  int pixelHeight = 0;
};

// A pointer in a definition table (a handler, a factory), or none. Whether one is set is kept
// beside it: some compilers cannot compare pointers to members or functions in a constant
// expression (GCC's null sanitizer), and the definition checks below must stay constant.
template <class P>
struct Slot {
  constexpr Slot() = default;
  constexpr Slot(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): table syntax
  constexpr Slot(P pointer) : value(pointer), set(true) {}  // NOLINT(google-explicit-constructor)

  P value = nullptr;
  bool set = false;
};

template <class F>
using HandlerSlot = Slot<void (F::*)()>;

template <class F>
struct ComponentDefinition {
  std::string_view name;
  ComponentKind kind = ComponentKind::label;
  view::Rect bounds{};
  // A button's, toggle's or group box's caption, a label's text; the name screen readers give a
  // text list or a text editor; a command's menu text and shortcut (see Command).
  std::string_view caption{};
  FontSetting font{};
  int tabOrder = -1;  // -1: not a tab stop
  EventKind event = EventKind::none;
  HandlerSlot<F> handler{};
  TimerSettings timer{};     // timers only
  Slot<HostFactory> host{};  // control hosts only
  // What screen readers call it where its caption does not say it (a hosted control): empty for
  // the toolkit's own name.
  std::string_view accessibleName{};
  // The label of the same form whose caption names it for readers (a reading beside its
  // caption): empty for none.
  std::string_view labelledBy{};
};

// Whose words a definition's captions, labels and accessible names are.
enum class Words : std::uint8_t {
  asWritten,  // the same in every language, as the definition has them (the main window's)
  program,    // the program's own, marked for the catalog: said in the user's language
};

template <class F>
struct FormDefinition {
  std::string_view name;
  view::Rect bounds{};  // outer size, frame included; position on the screen
  std::string_view caption{};
  FontSetting font{};
  HandlerSlot<F> onCreate{};
  std::span<const ComponentDefinition<F>> components;
  Words words = Words::asWritten;
};

// Compile-time checks for a definition table. The loader checks the same at run time, for
// definitions that are not constexpr.
namespace definition {

template <class Row>
constexpr bool namesUnique(std::span<const Row> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].name.empty()) return false;
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].name == rows[j].name) return false;
  }
  return true;
}

// The tab orders in use are 0, 1, ... n-1, each exactly once.
template <class Row>
constexpr bool tabOrdersContiguous(std::span<const Row> rows) {
  int stops = 0;
  for (const Row& row : rows) {
    if (row.tabOrder < -1) return false;
    if (row.tabOrder >= 0) ++stops;
  }
  for (int order = 0; order < stops; ++order) {
    int found = 0;
    for (const Row& row : rows) found += row.tabOrder == order ? 1 : 0;
    if (found != 1) return false;
  }
  return true;
}

// Every event fits its component's kind and has a handler, and no handler lacks its event.
template <class Row>
constexpr bool eventsBound(std::span<const Row> rows) {
  for (const Row& row : rows) {
    if (row.event != EventKind::none && row.event != eventOf(row.kind)) return false;
    if ((row.event != EventKind::none) != row.handler.set) return false;
    if ((row.kind == ComponentKind::controlHost) != row.host.set) return false;
  }
  return true;
}

// Every component labelled by another names a label of the table, not itself.
template <class Row>
constexpr bool labelsResolve(std::span<const Row> rows) {
  for (const Row& row : rows) {
    if (row.labelledBy.empty()) continue;
    if (row.labelledBy == row.name) return false;
    bool found = false;
    for (const Row& other : rows)
      found = found || (other.name == row.labelledBy && other.kind == ComponentKind::label);
    if (!found) return false;
  }
  return true;
}

}  // namespace definition

}  // namespace kel::ui
