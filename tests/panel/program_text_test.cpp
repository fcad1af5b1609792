// The selected program as the panel lists it: the line a running task is at, and the variables
// the program uses with their values.
#include <gtest/gtest.h>

#include <vector>

#include "panel/panel_model.h"
#include "panel/program_view.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

using ProgramTextTest = ControlFixture;

TEST_F(ProgramTextTest, TheProgramTextMarksTheLineAndGivesTheVariables) {
  send(kWhile);
  ok(op::RunTask, {I2(0)});
  panel::PanelModel model(runtime());
  brick().advanceBy(3200ms);
  EXPECT_EQ(panel::programText(model.program()),
            "Program 3\n"
            "Task 0  # running\n"
            "  forward A B C\n"
            "  var 3 = 1\n"
            "  while var 3 < 11  # true, pass 4\n"
            "    on A B C\n"
            ">   wait 0.50 s\n"
            "    off A C\n"
            "    wait 0.50 s\n"
            "    var 3 += 1\n"
            "var 3 = 4\n");
  brick().advanceBy(60s);
  const panel::ProgramView view = model.program();
  ASSERT_EQ(view.tasks.size(), 1u);
  EXPECT_FALSE(view.tasks[0].running);
  EXPECT_EQ(view.tasks[0].currentLine, std::nullopt);
  EXPECT_EQ(view.variables, (std::vector<panel::VariableValue>{{3, 11}}));
}

TEST_F(ProgramTextTest, AProgramWithoutTasksSaysSo) {
  panel::PanelModel model(runtime());
  EXPECT_EQ(panel::programText(model.program()), "Program 0  # no task downloaded\n");
  send(kLoop);
  EXPECT_TRUE(model.program().variables.empty()) << "the loop's counter is no variable";
}

}  // namespace
}  // namespace kel::sim::test
