#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace kel::file {

// The steps of saveFile that the system can fail.
enum class SaveStep { create, write, flush, replace };

// For tests: while it lives, every save on this thread fails at `step` as the system would with
// `code` (an errno value; on Windows a system error code). A failed write first writes
// `writtenFirst` bytes, as a disk that fills up half way through does. A full disk or a medium
// that breaks cannot be had on demand; this stands in for them. The innermost one counts.
class ScopedSaveFault {
 public:
  ScopedSaveFault(SaveStep step, int code, std::size_t writtenFirst = 0) noexcept;
  ~ScopedSaveFault();
  ScopedSaveFault(const ScopedSaveFault&) = delete;
  ScopedSaveFault& operator=(const ScopedSaveFault&) = delete;

 private:
  friend struct InjectedFault;
  SaveStep step_;
  int code_;
  std::size_t writtenFirst_;
  const ScopedSaveFault* outer_;
};

// For tests: while it lives, saves on this thread find no unnamed files (O_TMPFILE), as on a
// file system or a kernel without them, and write a named temporary beside the target instead.
// Elsewhere saves always do that, and this changes nothing.
class ScopedNoUnnamedFiles {
 public:
  ScopedNoUnnamedFiles() noexcept;
  ~ScopedNoUnnamedFiles();
  ScopedNoUnnamedFiles(const ScopedNoUnnamedFiles&) = delete;
  ScopedNoUnnamedFiles& operator=(const ScopedNoUnnamedFiles&) = delete;

  // Whether one lives on this thread.
  static bool active() noexcept;

 private:
  bool outer_;
};

// For tests: while it lives, `watch` is called on this thread whenever a save reaches `step`,
// before the step is taken; a test process stops there to be killed half way through a save.
class ScopedSaveWatch {
 public:
  ScopedSaveWatch(SaveStep step, std::function<void()> watch);
  ~ScopedSaveWatch();
  ScopedSaveWatch(const ScopedSaveWatch&) = delete;
  ScopedSaveWatch& operator=(const ScopedSaveWatch&) = delete;

  // Calls the watch set for `step` on this thread, if any.
  static void reached(SaveStep step);

 private:
  SaveStep step_;
  std::function<void()> watch_;
  const ScopedSaveWatch* outer_;
};

// What a ScopedSaveFault asks of a save at one step.
struct InjectedFault {
  int code;
  std::size_t writtenFirst;

  // The fault set for `step` on this thread, if any.
  static std::optional<InjectedFault> at(SaveStep step) noexcept;
};

}  // namespace kel::file
