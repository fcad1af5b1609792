#pragma once

#include <string>

#include "engine/history.h"
#include "platform/file/streams.h"

namespace kel::panel {

// Saves the timeline as CSV (time_ms,signal,value), whole or not at all; a failure throws the
// text a person sees, the same from the panel's "Save CSV..." and from the command line (which
// writes to a pipe or a device as well, see file::Streams).
void saveTimelineCsv(const std::string& path, const sim::History& history,
                     file::Streams streams = file::Streams::refused);

}  // namespace kel::panel
