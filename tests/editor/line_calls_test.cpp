// The per-key work beside the text: the calls of the cursor's line.
#include "editor/line_calls.h"

#include <gtest/gtest.h>

namespace kel::editor {
namespace {

TEST(LineCalls, AreTheCallsOfTheLineOrWhyItHasNone) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"repeat 5 times", {"OpenRepeatBlock(2, 5)", "CloseRepeatBlock()"}},
      {"    on A C", {"SwitchOn(\"02\")"}},
      {"# a comment", {}},
      {"", {}},
      {"wait 0.50 s", {"Delay(2, 50)"}},
      {"on A D", {"error: unknown output \"D\": the outputs are A, B and C"}},
  };
  for (const auto& [line, calls] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(lineCalls(line), calls);
  }
}

}  // namespace
}  // namespace kel::editor
