#include "debugger/condition.h"

#include <vector>

#include "language/statement.h"

namespace kel::debugger {

BrickCondition parseCondition(std::string_view text) {
  std::vector<language::Diagnostic> faults;
  const auto condition = language::parseCondition(text, 1, 1, faults);
  if (!condition) throw ConditionError(faults.front().at.column, faults.front().message);
  return BrickCondition{*condition};
}

}  // namespace kel::debugger
