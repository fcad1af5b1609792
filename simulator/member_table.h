#pragma once

#include <string_view>

#include "platform/com/dispatch.h"

namespace kel::sim {

// What the control's tables of operations, properties and events share: rows with an `id` and a
// `name`, each id and name written in its row alone.

// The dispatch id of the row called `name`; a name not in the table does not compile.
template <typename Table>
consteval com::DispId memberId(const Table& table, std::string_view name) {
  for (const auto& row : table) {
    if (row.name == name) return row.id;
  }
  throw "no member of that name";
}

// The row with this dispatch id, or null.
template <typename Table>
constexpr auto findMember(const Table& table, com::DispId id) -> decltype(&*table.begin()) {
  for (const auto& row : table) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace kel::sim
