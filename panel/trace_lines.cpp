#include "panel/trace_lines.h"

#include <utility>

namespace kel::panel {

const std::vector<std::string>& TraceLines::of(const sim::CallTrace& trace) {
  std::vector<std::size_t> serials;
  std::vector<std::string> lines;
  serials.reserve(trace.size());
  lines.reserve(trace.size());
  // Both lists run from the newest entry down, so one walk finds every line made before.
  std::size_t had = 0;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const sim::TraceEntry& entry = trace[i];
    while (had < serials_.size() && serials_[had] > entry.serial) ++had;
    const bool known = had < serials_.size() && serials_[had] == entry.serial;
    serials.push_back(entry.serial);
    lines.push_back(known ? std::move(lines_[had]) : entry.text());
  }
  serials_ = std::move(serials);
  lines_ = std::move(lines);
  return lines_;
}

}  // namespace kel::panel
