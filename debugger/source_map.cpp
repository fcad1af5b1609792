#include "debugger/source_map.h"

namespace kel::debugger {

bool callRuns(decltype(language::Call::op) op) {
  using Op = decltype(language::Call::op);
  switch (op) {
    case Op::SwitchOn:
    case Op::SwitchOff:
    case Op::SetDirectionA:
    case Op::SetDirectionB:
    case Op::SetVariable:
    case Op::AddToVariable:
    case Op::SetupSensor:
    case Op::SetupSensorMode:
    case Op::Delay:
    case Op::OpenWhileBlock:
    case Op::OpenRepeatBlock:
    case Op::OpenIfBlock:
      return true;
    default:
      return false;
  }
}

SourceMap::SourceMap(const language::Compiled& compiled) {
  using Op = decltype(language::Call::op);
  std::vector<int>* task = nullptr;
  for (const language::Call& call : compiled.calls) {
    if (call.op == Op::OpenTaskBlock) {
      task = &lines_.at(static_cast<std::size_t>(std::get<std::int16_t>(call.args.at(0))));
      task->clear();
      continue;
    }
    if (call.op == Op::CloseTaskBlock) {
      task = nullptr;
      continue;
    }
    if (!task) continue;
    task->push_back(call.line);
    if (callRuns(call.op)) running_.insert(call.line);
  }
}

int SourceMap::line(int task, int call) const {
  if (task < 0 || task >= language::codes::kTaskCount || call < 1) return 0;
  const std::vector<int>& lines = lines_[static_cast<std::size_t>(task)];
  return static_cast<std::size_t>(call) <= lines.size() ? lines[static_cast<std::size_t>(call) - 1]
                                                        : 0;
}

std::vector<TaskCall> SourceMap::callsOn(int line) const {
  std::vector<TaskCall> calls;
  for (int task = 0; task < language::codes::kTaskCount; ++task) {
    const std::vector<int>& lines = lines_[static_cast<std::size_t>(task)];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) calls.push_back({task, static_cast<int>(i) + 1});
    }
  }
  return calls;
}

int SourceMap::lineThatRuns(int line) const {
  const auto found = running_.lower_bound(line);
  return found == running_.end() ? 0 : *found;
}

}  // namespace kel::debugger
