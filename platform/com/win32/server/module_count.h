#pragma once

#include <atomic>

namespace kel::com::win32 {

// The objects and locks that keep an in-process server's DLL loaded; DllCanUnloadNow answers
// from it. One per DLL.
class ModuleCount {
 public:
  void lock() noexcept { ++count_; }
  void unlock() noexcept { --count_; }
  bool idle() const noexcept { return count_ == 0; }

 private:
  std::atomic<long> count_{0};
};

// One lock for the life of the object that holds it.
class ModuleLock {
 public:
  explicit ModuleLock(ModuleCount& count) noexcept : count_(&count) { count_->lock(); }
  ~ModuleLock() { count_->unlock(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;

 private:
  ModuleCount* count_;
};

}  // namespace kel::com::win32
