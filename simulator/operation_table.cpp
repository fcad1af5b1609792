/*
 * Finds a method of the control by its dispatch id with a binary search, which relies on the order
 * that the static_assert checks at build time.
 */
#include "simulator/operation_table.h"

#include <algorithm>

namespace kel::sim {

static_assert(std::ranges::is_sorted(kOperations, {}, &OperationInfo::id));

std::span<const OperationInfo> operationTable() {
  return kOperations;
}

const OperationInfo* findOperation(com::DispId id) {
  const auto* found = std::ranges::lower_bound(kOperations, id, {}, &OperationInfo::id);
  return found != kOperations.end() && found->id == id ? found : nullptr;
}

}  // namespace kel::sim
