#include "platform/ui/label.h"

#include <gtest/gtest.h>

namespace kel::ui {
namespace {

// Counts what a label asks of the toolkit: every measurement and every change it reports.
struct CountingToolkit final : TextMetrics, ComponentPeer {
  view::Size measureText(const Font&, std::string_view utf8) const override {
    ++measured;
    return view::Size{static_cast<int>(utf8.size()) * 7, 16};
  }
  void changed() override { ++changes; }
  mutable int measured = 0;
  int changes = 0;
};

TEST(Label, SizesItselfToANewTextAndIgnoresTheSameTextAgain) {
  CountingToolkit toolkit;
  Label label("Label1", toolkit);
  label.setBounds(view::Rect{368, 48, 7, 16});
  label.setPeer(&toolkit);

  label.setText("-32768");
  EXPECT_EQ(label.bounds(), (view::Rect{368, 48, 42, 16}));  // grows to the right of its left edge
  EXPECT_EQ(toolkit.measured, 1);
  EXPECT_EQ(toolkit.changes, 1);

  // A poll that reads the same value again is neither measured nor shown anew.
  label.setText("-32768");
  EXPECT_EQ(toolkit.measured, 1);
  EXPECT_EQ(toolkit.changes, 1);

  label.setText("0");
  EXPECT_EQ(label.bounds(), (view::Rect{368, 48, 7, 16}));
  EXPECT_EQ(toolkit.measured, 2);
  EXPECT_EQ(toolkit.changes, 2);
  label.setPeer(nullptr);
}

}  // namespace
}  // namespace kel::ui
