// The language under random texts: it never throws or crashes, every fault has a place inside
// the text, and a text it accepts becomes calls the control takes in a shape it accepts: the
// operation table's argument kinds, blocks that open and close in order, tasks that fit.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "language/brick_codes.h"
#include "language/compile.h"

namespace {

using namespace kel;
using brick_interface::Op;

void require(bool holds) {
  if (!holds) std::abort();
}

void checkDiagnostics(const language::Compiled& compiled, std::string_view text) {
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  // At most a hundred errors and a hundred warnings, each limit with its line that says so.
  require(compiled.diagnostics.size() <= 202);
  const language::Diagnostic* before = nullptr;
  for (const language::Diagnostic& d : compiled.diagnostics) {
    require(d.at.line >= 1 && d.at.line <= lines && d.at.column >= 1 && !d.message.empty());
    if (before) {
      require(before->at.line < d.at.line ||
              (before->at.line == d.at.line && before->at.column <= d.at.column));
    }
    before = &d;
  }
}

// The calls nest as the control requires; each has the table's arguments.
void checkCalls(const language::Compiled& compiled) {
  const auto& calls = compiled.calls;
  require(calls.size() >= 4 && calls[0].op == Op::OpenLink && calls[1].op == Op::SelectProgram);
  std::vector<Op> open;
  bool inTask = false;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    const language::Call& call = calls[i];
    const auto& info = brick_interface::operation(call.op);
    require(call.args.size() == info.arity && call.line >= 1);
    for (std::size_t a = 0; a < call.args.size(); ++a) {
      const bool list = std::holds_alternative<std::string>(call.args[a]);
      require(list == (info.params[a] == brick_interface::Param::outputList));
    }
    switch (call.op) {
      case Op::OpenTaskBlock:
        require(!inTask);
        inTask = true;
        break;
      case Op::CloseTaskBlock:
        require(inTask && open.empty());
        inTask = false;
        break;
      case Op::OpenIfBlock:
      case Op::OpenWhileBlock:
      case Op::OpenRepeatBlock:
        require(inTask);
        open.push_back(call.op);
        break;
      case Op::OpenElseBranch:
        require(!open.empty() && open.back() == Op::OpenIfBlock);
        open.back() = Op::OpenElseBranch;
        break;
      case Op::CloseIfBlock:
        require(!open.empty() &&
                (open.back() == Op::OpenIfBlock || open.back() == Op::OpenElseBranch));
        open.pop_back();
        break;
      case Op::CloseWhileBlock:
        require(!open.empty() && open.back() == Op::OpenWhileBlock);
        open.pop_back();
        break;
      case Op::CloseRepeatBlock:
        require(!open.empty() && open.back() == Op::OpenRepeatBlock);
        open.pop_back();
        break;
      case Op::SelectProgram:
      case Op::OpenLink:
        require(i == 1);
        break;
      default:
        require(inTask);
    }
  }
  require(!inTask && open.empty());
  require(compiled.program >= 0 && compiled.program < language::codes::kProgramCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const language::Compiled compiled = language::compile(text);
  require(compiled.ok() == !language::hasError(compiled.diagnostics));
  checkDiagnostics(compiled, text);
  if (compiled.ok()) {
    checkCalls(compiled);
  } else {
    require(compiled.calls.empty());
  }
  // One line on its own, as the editor asks for it, says the same about the line's words.
  const language::Compiled line = language::compileLine(text);
  require(line.calls.empty() || line.ok());
  return 0;
}
