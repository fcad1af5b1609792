#include "platform/file/save_fault.h"

#include <utility>

namespace kel::file {

namespace {

// Per thread, so that a test's fault never reaches a save that another thread makes.
thread_local const ScopedSaveFault* innermost = nullptr;
thread_local bool noUnnamedFiles = false;
thread_local const ScopedSaveWatch* innermostWatch = nullptr;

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

ScopedNoUnnamedFiles::ScopedNoUnnamedFiles() noexcept : outer_(noUnnamedFiles) {
  noUnnamedFiles = true;
}

ScopedNoUnnamedFiles::~ScopedNoUnnamedFiles() {
  noUnnamedFiles = outer_;
}

bool ScopedNoUnnamedFiles::active() noexcept {
  return noUnnamedFiles;
}

ScopedSaveWatch::ScopedSaveWatch(SaveStep step, std::function<void()> watch)
    : step_(step), watch_(std::move(watch)), outer_(innermostWatch) {
  innermostWatch = this;
}

ScopedSaveWatch::~ScopedSaveWatch() {
  innermostWatch = outer_;
}

void ScopedSaveWatch::reached(SaveStep step) {
  for (const ScopedSaveWatch* watch = innermostWatch; watch; watch = watch->outer_) {
    if (watch->step_ == step) watch->watch_();
  }
}

}  // namespace kel::file
