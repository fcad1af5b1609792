#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input_changes.h"
#include "platform/console/standard_streams.h"

namespace kel::app {

// The changes the inputs file at `path` holds ("-": standard input), or nothing after why went
// to standard error: "Kelmora: FILE: why" for a file that cannot be read, "FILE:LINE: error:
// MESSAGE" for a row that is wrong.
std::optional<std::vector<sim::InputChange>> readInputsFile(const std::string& path,
                                                            console::StandardStreams& streams);

}  // namespace kel::app
