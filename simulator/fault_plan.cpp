#include "simulator/fault_plan.h"

#include <algorithm>
#include <utility>

namespace kel::sim {

void FaultPlan::add(com::DispId member, Fault fault, int nth, int times) {
  entries_.push_back({member, std::max(nth, 1) - 1, std::max(times, kEveryCall), std::move(fault)});
}

std::optional<FaultPlan::Fault> FaultPlan::onCall(com::DispId member) {
  std::optional<Fault> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->member != member) {
      ++it;
    } else if (it->toPass > 0) {
      --it->toPass;
      ++it;
    } else if (due) {
      ++it;  // falls on the same call as an earlier entry: waits for the next one
    } else {
      due = it->fault;
      if (it->times != kEveryCall && --it->times == 0) {
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return due;
}

}  // namespace kel::sim
