#include "panel/brick_view.h"

#include <algorithm>
#include <vector>

#include "panel/panel_words.h"
#include "platform/text/translate.h"
#include "simulator/brick_colours.h"

namespace kel::panel {

namespace {

using sim::colour::kCase;
using sim::colour::kDark;
using sim::colour::kLit;
using sim::colour::kPowerOff;
using sim::colour::kPowerOn;
using text::format;
using text::tr;
using view::Color;
using view::Rect;

// Fills for inputs and programs not selected, for outputs that are not lit, and for the selected
// program.
constexpr Color kPanel{250, 246, 230};
constexpr Color kOff{150, 150, 150};
constexpr Color kSelected{255, 255, 255};

// Converts from design units to the size being painted. Rectangles follow width and height, while
// text follows the tighter of the two so that it still fits.
class Scaled {
 public:
  explicit Scaled(view::Size size) : size_(size) {}
  Rect operator()(Rect r) const { return r.scaled(kBrickViewSize, size_); }
  // The scale is the smaller of width / 360 and height / 220, compared over a common denominator
  // to stay in whole numbers. At 720 by 440 a height of 12 becomes 24; at 720 by 220 it stays 12.
  // Multiplying before dividing keeps scales such as 1.5, and very small views stop at 6.
  int font(int designHeight) const {
    return std::max(
        6, designHeight *
               std::min(size_.width * kBrickViewSize.height, size_.height * kBrickViewSize.width) /
               (kBrickViewSize.width * kBrickViewSize.height));
  }

 private:
  view::Size size_;
};

// Lists the tasks a program holds, such as "0 3". brickViewText compares the result with "-" to
// find an empty program, so that mark must change in both places.
std::string tasksOf(const sim::Brick& brick, int program) {
  std::string text;
  for (int task = 0; task < sim::kTaskCount; ++task) {
    if (!brick.downloaded(program, task)) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(task);
  }
  return text.empty() ? "-" : text;
}

// "task 0 running", "tasks 0, 3 running", "no task running": read aloud, "running: 0" said
// nothing of what the 0 was.
std::string runningText(const sim::Brick& brick) {
  std::string text;
  unsigned long running = 0;
  for (int task = 0; task < sim::kTaskCount; ++task) {
    if (!brick.taskRunning(task)) continue;
    text += running++ == 0 ? "" : ", ";
    text += std::to_string(task);
  }
  if (running == 0) return std::string(tr("no task running"));
  return format(text::trn("task %1$s running", "tasks %1$s running", running), text);
}

// Output 0 is "A", 1 is "B", and so on.
std::string outputName(int output) {
  return std::string(1, static_cast<char>('A' + output));
}

}  // namespace

void paintBrickView(view::Painter& painter, view::Size size, const sim::Brick& brick) {
  const Scaled s(size);
  painter.fillRect({0, 0, size.width, size.height}, kCase);
  const auto text = [&](Rect r, const std::string& words, int height,
                        view::TextAlign align = view::TextAlign::center) {
    painter.text(s(r), words, kDark, s.font(height), align);
  };

  // Power and link.
  const Rect power{8, 8, 60, 24};
  painter.fillRect(s(power), brick.powered() ? kPowerOn : kPowerOff);
  painter.frameRect(s(power), kDark);
  text(power, brick.powered() ? "ON" : "OFF", 13);
  text({76, 8, 120, 24}, std::string(brick.linkOpen() ? tr("link open") : tr("link closed")), 12,
       view::TextAlign::left);
  text({200, 8, 152, 24}, runningText(brick), 12, view::TextAlign::right);

  // The five programs and their tasks.
  for (int program = 0; program < sim::kProgramCount; ++program) {
    const Rect box{8 + 70 * program, 40, 64, 40};
    const bool selected = program == brick.selectedProgram();
    painter.fillRect(s(box), selected ? kSelected : kPanel);
    painter.frameRect(s(box), kDark);
    text({box.left, box.top + 2, box.width, 16}, "P" + std::to_string(program), 12);
    text({box.left, box.top + 20, box.width, 16}, tasksOf(brick, program), 10);
  }

  // Outputs.
  for (int output = 0; output < sim::kOutputCount; ++output) {
    const sim::OutputState state = brick.output(output);
    const Rect box{8 + 118 * output, 88, 108, 56};
    painter.fillRect(s(box), brick.powered() && state.on ? kLit : kOff);
    painter.frameRect(s(box), kDark);
    text({box.left, box.top + 2, box.width, 24}, outputName(output), 18);
    // TRANSLATORS: an output on the brick's picture, on or off and its direction.
    const std::string_view words =
        state.on ? (state.forward ? tr("on > forward") : tr("on < reverse"))
                 : (state.forward ? tr("off > forward") : tr("off < reverse"));
    text({box.left, box.top + 28, box.width, 24}, std::string(words), 11);
  }

  // Inputs.
  for (int input = 0; input < sim::kInputCount; ++input) {
    const sim::Input& in = brick.state().input(input);
    const Rect box{8 + 118 * input, 152, 108, 60};
    painter.fillRect(s(box), kPanel);
    painter.frameRect(s(box), kDark);
    // TRANSLATORS: an input on the brick's picture, its number and what is plugged into it.
    text({box.left, box.top + 2, box.width, 16},
         format(tr("input %1$s: %2$s"), input + 1, kindWords(in.kind())), 11);
    text({box.left, box.top + 18, box.width, 14}, std::string(modeWords(in.mode())), 10);
    text({box.left, box.top + 34, box.width, 24}, std::to_string(in.value()), 18);
  }
}

std::string brickViewText(const sim::Brick& brick) {
  std::string text(brick.powered() ? tr("Brick on") : tr("Brick off"));
  text += ", ";
  text += brick.linkOpen() ? tr("link open") : tr("link closed");
  text += format(tr(", program %1$s selected, %2$s."), brick.selectedProgram(), runningText(brick));
  for (int program = 0; program < sim::kProgramCount; ++program) {
    const std::string tasks = tasksOf(brick, program);
    text += tasks == "-" ? format(tr(" Program %1$s: no tasks."), program)
                         : format(tr(" Program %1$s: tasks %2$s."), program, tasks);
  }
  for (int output = 0; output < sim::kOutputCount; ++output) {
    const sim::OutputState state = brick.output(output);
    const std::string_view pattern =
        state.on
            ? (state.forward ? tr(" Output %1$s on forward.") : tr(" Output %1$s on reverse."))
            : (state.forward ? tr(" Output %1$s off forward.") : tr(" Output %1$s off reverse."));
    text += format(pattern, outputName(output));
  }
  for (int input = 0; input < sim::kInputCount; ++input) {
    const sim::Input& in = brick.state().input(input);
    // TRANSLATORS: for screen readers: an input's number, what is plugged into it, how it reads
    // and its reading.
    text += format(tr(" Input %1$s: %2$s, %3$s, reads %4$s."), input + 1, kindWords(in.kind()),
                   modeWords(in.mode()), in.value());
  }
  return text;
}

}  // namespace kel::panel
