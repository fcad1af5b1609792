#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/brick.h"
#include "engine/operations.h"

namespace kel::sim::test {

// A task as the calls of its download, each with the words a person would read for it. The
// commands a call makes know it by its place here, counted from 1 (see TaskCode::origins).
struct TaskCall {
  std::string text;
  std::function<void(Operations&)> call;
};
using TaskCalls = std::vector<TaskCall>;

// Downloads `calls` as `task` of the selected program.
inline void downloadTask(Operations& ops, int task, const TaskCalls& calls) {
  ops.openTaskBlock(static_cast<std::int16_t>(task));
  for (const TaskCall& c : calls) c.call(ops);
  ops.closeTaskBlock();
}

// The call's place in `calls` (from 1) by its text; 0 when it is not there.
inline std::uint16_t originOf(const TaskCalls& calls, const std::string& text) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].text == text) return static_cast<std::uint16_t>(i + 1);
  }
  return 0;
}

// The text of the call that made the command `task` stands at; "" when it does not run.
inline std::string lineOf(const Brick& brick, const TaskCalls& calls, int task) {
  const auto at = brick.taskPosition(task);
  if (!at) return "";
  const auto& code = brick.taskCode(brick.selectedProgram(), task);
  const std::uint16_t origin = code->origins.at(*at);
  return origin >= 1 && origin <= calls.size() ? calls[origin - 1u].text : "?";
}

// The calls of each kind of line and block, short waits between, as a person's text would have
// them: 1 s of outputs, a variable counted by a WHILE, a REPEAT, an IF with an ELSE on input 1.
inline TaskCalls everyKindOfLine() {
  return {
      {"forward A B C", [](Operations& o) { o.setDirectionA(u"012"); }},
      {"input 1 is touch", [](Operations& o) { o.setupSensor(0, 1); }},
      {"input 1 mode boolean", [](Operations& o) { o.setupSensorMode(0, 1, 0); }},
      {"var 3 = 1", [](Operations& o) { o.setVariable(3, 2, 1); }},
      {"while var 3 < 3", [](Operations& o) { o.openWhileBlock(0, 3, 1, 2, 3); }},
      {"on A", [](Operations& o) { o.switchOn(u"0"); }},
      {"wait 0.25 s", [](Operations& o) { o.delay(2, 25); }},
      {"var 3 += 1", [](Operations& o) { o.addToVariable(3, 2, 1); }},
      {"end while", [](Operations& o) { o.closeWhileBlock(); }},
      {"repeat 2 times", [](Operations& o) { o.openRepeatBlock(2, 2); }},
      {"off A", [](Operations& o) { o.switchOff(u"0"); }},
      {"end repeat", [](Operations& o) { o.closeRepeatBlock(); }},
      {"if input 1 = 1", [](Operations& o) { o.openIfBlock(9, 0, 2, 2, 1); }},
      {"reverse B", [](Operations& o) { o.setDirectionB(u"1"); }},
      {"else", [](Operations& o) { o.openElseBranch(); }},
      {"on C", [](Operations& o) { o.switchOn(u"2"); }},
      {"end if", [](Operations& o) { o.closeIfBlock(); }},
      {"wait 0.50 s", [](Operations& o) { o.delay(2, 50); }},
      {"off C", [](Operations& o) { o.switchOff(u"2"); }},
  };
}

}  // namespace kel::sim::test
