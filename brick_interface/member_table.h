#pragma once

#include <cstddef>
#include <span>

#include "platform/com/dispatch.h"

namespace kel::brick_interface {

// What the tables of operations, properties and events share: rows named by an enumeration
// (`member`), each at its enumerator's place, with the member's dispatch id (`dispid`).

// Every row stands at the place of its own enumerator, so a member's row is found by index.
template <class Row>
constexpr bool inPlace(std::span<const Row> table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].member) != i) return false;
  }
  return true;
}

// Each row's dispatch id is greater than the one before: no two are the same, and the rows stand
// in the order of their ids.
template <class Row>
constexpr bool ascendingIds(std::span<const Row> table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i].dispid <= table[i - 1].dispid) return false;
  }
  return true;
}

// The row with this dispatch id, or null.
template <class Row>
constexpr const Row* findMember(std::span<const Row> table, com::DispId id) {
  for (const Row& row : table) {
    if (row.dispid == id) return &row;
  }
  return nullptr;
}

}  // namespace kel::brick_interface
