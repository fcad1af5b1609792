#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "simulator/call_trace.h"

namespace kel::panel {

// The call list's lines as the panel shows them, newest first. An entry of the trace never
// changes once recorded (a repeat is recorded anew), so the words of each are made once: after a
// poll only the one call that came is put into words.
class TraceLines {
 public:
  // The lines of `trace` as it is now.
  const std::vector<std::string>& of(const sim::CallTrace& trace);

 private:
  std::vector<std::size_t> serials_;  // of each line's entry, descending as the trace's are
  std::vector<std::string> lines_;
};

}  // namespace kel::panel
