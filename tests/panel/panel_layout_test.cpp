// The panel's layout at every size a person may give its window: the definition's places at the
// definition's size, nothing overlapping or outside at any size, and the room going to the views.
#include "panel/panel_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "panel/panel_definition.h"

namespace kel::panel {
namespace {

// Right and bottom edges are exclusive, so parts that only share an edge do not meet: with a from
// 0 to 10 and b starting at 10, the test 10 < 10 is false.
bool meet(view::Rect a, view::Rect b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

view::Rect placeOf(const PanelLayout& layout, std::string_view name) {
  for (const PartPlace& part : layout)
    if (part.name == name) return part.place;
  // ADD_FAILURE lets the test go on and works in a function that returns a value, which ASSERT_*
  // does not. The caller gets an empty rectangle, whose zero width and height fail the size checks
  // as well.
  ADD_FAILURE() << "no place for " << name;
  return {};
}

TEST(PanelLayout, AtTheDefinitionsSizeEveryPartIsWhereTheDefinitionPutsIt) {
  const PanelLayout layout = layoutPanel(kDesignInside);
  std::size_t placed = 0;
  for (const auto& row : definition::kComponents) {
    // Timers and the keys' commands have no place in the window.
    if (row.kind == ui::ComponentKind::timer || row.kind == ui::ComponentKind::command) continue;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(placeOf(layout, row.name), row.bounds);
    ++placed;
  }
  EXPECT_EQ(placed, layout.size()) << "every part of the definition laid out, and no other";
}

TEST(PanelLayout, NoPartOverlapsAnotherOrLeavesTheInsideAndTheViewsTakeTheRoom) {
  // The order matters, as the growth check compares a size with the one before it. Widths 759 and
  // 760 stand on either side of the change to two columns, so that step is not compared; 1904 x
  // 1000 against 1000 x 700 is.
  const view::Size sizes[] = {
      kMinimumInside, {640, 560},  {759, 700},  {760, kMinimumInside.height},
      kDesignInside,  {1000, 700}, {1904, 1000}};
  view::Size previous{};
  view::Rect timeline{}, program{}, trace{};
  for (const view::Size size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const PanelLayout layout = layoutPanel(size);
    for (std::size_t i = 0; i < layout.size(); ++i) {
      const view::Rect a = layout[i].place;
      EXPECT_TRUE(a.width > 0 && a.height > 0) << layout[i].name;
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.left + a.width <= size.width &&
                  a.top + a.height <= size.height)
          << layout[i].name << " leaves the inside";
      // meet() is symmetric, so starting at i + 1 tests each pair once and no part against itself.
      for (std::size_t j = i + 1; j < layout.size(); ++j) {
        EXPECT_FALSE(meet(a, layout[j].place)) << layout[i].name << " meets " << layout[j].name;
      }
    }
    for (const char* button : {"Pause", "Step", "Reset", "Press1", "Held3", "SaveCsv"}) {
      const view::Rect r = placeOf(layout, button);
      EXPECT_GE(r.width, 64) << button << " keeps its size";
      EXPECT_GE(r.height, 22) << button << " keeps its size";
    }
    EXPECT_GE(placeOf(layout, "Timeline").height, 90);
    EXPECT_GE(placeOf(layout, "Trace").height, 90);
    EXPECT_GE(placeOf(layout, "Program").height, 120);
    // Both ways larger than the size before it (in the two-column range): every view grows.
    if (size.width > previous.width && size.height > previous.height && size.width >= 760 &&
        previous.width >= 760) {
      // Timeline and Trace are compared by area, so one side may stay as it was; Program has to
      // get taller.
      EXPECT_GT(placeOf(layout, "Timeline").width * placeOf(layout, "Timeline").height,
                timeline.width * timeline.height);
      EXPECT_GT(placeOf(layout, "Program").height, program.height);
      EXPECT_GT(placeOf(layout, "Trace").width * placeOf(layout, "Trace").height,
                trace.width * trace.height);
    }
    previous = size;
    timeline = placeOf(layout, "Timeline");
    program = placeOf(layout, "Program");
    trace = placeOf(layout, "Trace");
  }
}

TEST(PanelLayout, BelowTheMinimumItIsLaidOutAsTheMinimum) {
  const PanelLayout small = layoutPanel({100, 50});
  const PanelLayout minimum = layoutPanel(kMinimumInside);
  // The comparison goes by index, so both layouts have to list their parts in the same order.
  for (std::size_t i = 0; i < small.size(); ++i) {
    SCOPED_TRACE(small[i].name);
    EXPECT_EQ(small[i].place, minimum[i].place);
  }
}

}  // namespace
}  // namespace kel::panel
