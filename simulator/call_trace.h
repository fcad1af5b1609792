#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/virtual_time.h"
#include "platform/com/dispatch.h"

namespace kel::sim {

// One call the brick received, as it came and as the control answered it. The words are made
// only when somebody reads them, so that a call nobody looks at costs no text.
struct TraceEntry {
  VirtualTime at{};
  com::DispId member = 0;
  com::InvokeKind kind = com::InvokeKind::method;
  std::vector<com::Variant> args;
  com::HResult code = 0;
  com::Variant result;      // empty when the call failed or gave nothing
  std::string description;  // the error's own text, when the call failed with one
  std::size_t repeats = 1;  // the same call, answered the same, this many times (the last at `at`)
  // The trace's count of calls when this entry was last recorded (see CallTrace::recorded): an
  // entry is never changed once recorded, so a view may keep its words by this number.
  std::size_t serial = 0;

  // The same call with the same answer, whenever it came.
  bool sameCall(const TraceEntry& other) const;

  bool failed() const;
  std::string operation() const;  // "SwitchOn", "set ComPortNo", "member 99"
  std::string arguments() const;  // "\"012\"", "2, 50"
  std::string outcome() const;    // the result ("true", "0", "done"), or the error's text
  // "12.345 s  SwitchOn("012") -> true", "0.000 s  RunTask(0) failed: Task 0 ...",
  // "15.200 s  ReadValue(9, 1) -> 40  x75"
  std::string text() const;
};

// The last calls the brick received, newest first, at most `capacity` of them. A read (a value,
// a link probe, a property) that repeats one of the last kFoldWindow entries, answered the same,
// is folded into it, which moves to the front: polling three sensors five times a second keeps
// three lines, not the 200 that would push a download out of the trace in 13 s.
class CallTrace {
 public:
  static constexpr std::size_t kDefaultCapacity = 200;
  static constexpr std::size_t kFoldWindow = 8;
  explicit CallTrace(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // Notes a finished call as the control answered it; `result` and `excep` may be null.
  void record(VirtualTime at, com::DispId member, com::InvokeKind kind,
              std::span<const com::Variant> args, com::HResult code, const com::Variant* result,
              const com::ExcepInfo* excep);

  std::size_t size() const { return entries_.size(); }
  const TraceEntry& operator[](std::size_t i) const { return entries_[i]; }  // 0 is the newest
  // Counts every call recorded, so that a view can tell it is out of date.
  std::size_t recorded() const { return recorded_; }

 private:
  std::size_t capacity_;
  std::size_t recorded_ = 0;
  std::deque<TraceEntry> entries_;
};

// A value as the trace shows it: 5, true, "012", empty.
std::string variantText(const com::Variant& value);

}  // namespace kel::sim
