#include "simulator/operation_table.h"

#include <algorithm>
#include <array>

namespace kel::sim {

namespace {

using enum ResultType;

// Sorted by dispatch id, for the binary search.
constexpr std::array<OperationInfo, 26> kOperations{{
    {dispid::readValue, "ReadValue", 2, false, i2},
    {dispid::closeTaskBlock, "CloseTaskBlock", 0, false, i2},
    {dispid::runTask, "RunTask", 1, false, boolean},
    {dispid::switchOn, "SwitchOn", 1, true, boolean},
    {dispid::switchOff, "SwitchOff", 1, true, boolean},
    {dispid::setDirectionA, "SetDirectionA", 1, true, boolean},
    {dispid::setDirectionB, "SetDirectionB", 1, true, boolean},
    {dispid::openLink, "OpenLink", 0, false, boolean},
    {dispid::setVariable, "SetVariable", 3, false, boolean},
    {dispid::addToVariable, "AddToVariable", 3, false, boolean},
    {dispid::probeLinkA, "ProbeLinkA", 0, false, boolean},
    {dispid::openTaskBlock, "OpenTaskBlock", 1, false, boolean},
    {dispid::setupSensor, "SetupSensor", 2, false, boolean},
    {dispid::setupSensorMode, "SetupSensorMode", 3, false, boolean},
    {dispid::selectProgram, "SelectProgram", 1, false, boolean},
    {dispid::openElseBranch, "OpenElseBranch", 0, false, boolean},
    {dispid::closeIfBlock, "CloseIfBlock", 0, false, boolean},
    {dispid::closeRepeatBlock, "CloseRepeatBlock", 0, false, boolean},
    {dispid::closeWhileBlock, "CloseWhileBlock", 0, false, boolean},
    {dispid::openIfBlock, "OpenIfBlock", 5, false, boolean},
    {dispid::openWhileBlock, "OpenWhileBlock", 5, false, boolean},
    {dispid::delay, "Delay", 2, false, boolean},
    {dispid::openRepeatBlock, "OpenRepeatBlock", 2, false, boolean},
    {dispid::probeLinkB, "ProbeLinkB", 0, false, boolean},
    {dispid::probeLinkC, "ProbeLinkC", 0, false, boolean},
    {dispid::closeLink, "CloseLink", 0, false, boolean},
}};

static_assert(std::ranges::is_sorted(kOperations, {}, &OperationInfo::id));

}  // namespace

std::span<const OperationInfo> operationTable() {
  return kOperations;
}

const OperationInfo* findOperation(com::DispId id) {
  const auto* found = std::ranges::lower_bound(kOperations, id, {}, &OperationInfo::id);
  return found != kOperations.end() && found->id == id ? found : nullptr;
}

}  // namespace kel::sim
