#include "platform/file/save_fault.h"

namespace kel::file {

namespace {

// Per thread, so that a test's fault never reaches a save that another thread makes.
thread_local const ScopedSaveFault* innermost = nullptr;

}  // namespace

ScopedSaveFault::ScopedSaveFault(SaveStep step, int code, std::size_t writtenFirst) noexcept
    : step_(step), code_(code), writtenFirst_(writtenFirst), outer_(innermost) {
  innermost = this;
}

ScopedSaveFault::~ScopedSaveFault() {
  innermost = outer_;
}

std::optional<InjectedFault> InjectedFault::at(SaveStep step) noexcept {
  if (!innermost || innermost->step_ != step) return std::nullopt;
  return InjectedFault{innermost->code_, innermost->writtenFirst_};
}

}  // namespace kel::file
