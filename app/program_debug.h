#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_options.h"
#include "debugger/debugger.h"

namespace kel::app {

// The breakpoints `breaks` asks for, on `text` (called `name`). Throws UsageError for a line
// beyond the text and for one from which on no line runs anything.
void setBreakpoints(const std::string& name, std::string_view text,
                    const std::vector<BreakOption>& breaks, debugger::Breakpoints& breakpoints);

// Runs a started debugged run for `length` milliseconds from its start, as fast as it goes, until
// a breakpoint is about to run or every task has ended. `doneBy(t)` is called with every time (in
// milliseconds since the start) the run stops at on the way, to do what a person did to the
// inputs by then, and returns the next such time, if any; with `lines`, each line that ran goes
// to `out` as it runs ("S.SSS s  task N  line L  TEXT"). True when a breakpoint stopped it.
bool runToBreakpoint(debugger::Debugger& debugger, std::string_view text, bool lines,
                     std::int32_t length,
                     const std::function<std::optional<std::int32_t>(std::int32_t)>& doneBy,
                     std::ostream& out);

// Where the run paused, after the text's name: "LINE: paused in task N at S.SSS s", then one
// line per variable the program uses ("var 3 = 4"), then the outputs ("output A on forward").
std::string pauseReport(const debugger::Shown& shown);

}  // namespace kel::app
