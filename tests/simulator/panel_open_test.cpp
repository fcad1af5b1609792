// Opening the panel: the control passes a person's request to whoever opens panels, and without
// one it changes nothing.
#include <gtest/gtest.h>

#include "simulator/panel_access.h"
#include "tests/simulator/example_programs.h"
#include "tests/simulator/sim_test_support.h"

namespace kel::sim::test {
namespace {

class CountingOpener final : public PanelOpener {
 public:
  void openPanel(BrickRuntime& runtime) override {
    ++opened;
    last = &runtime;
  }
  int opened = 0;
  BrickRuntime* last = nullptr;
};

using PanelOpenTest = ControlFixture;

TEST_F(PanelOpenTest, OpenGoesToTheOpenerWithTheControlsRuntimeAndChangesNothingOnTheBrick) {
  com::ComPtr<PanelAccess> panel;
  com::ComPtr<view::ViewObject> view;
  ASSERT_EQ(object.query(panel), com::hr::ok);
  ASSERT_EQ(object.query(view), com::hr::ok);
  send(kLoop);
  ok(op::RunTask, {I2(0)});
  const std::string before = view->accessibleDescription();

  view->open();  // nobody to open a panel: nothing happens
  CountingOpener opener;
  panel->setPanelOpener(&opener);
  view->open();
  view->open();
  EXPECT_EQ(opener.opened, 2);
  EXPECT_EQ(opener.last, &panel->runtime());
  EXPECT_EQ(view->accessibleDescription(), before);
  EXPECT_EQ(brick().now(), 0ms);
  panel->setPanelOpener(nullptr);
  view->open();
  EXPECT_EQ(opener.opened, 2);
}

}  // namespace
}  // namespace kel::sim::test
