#include "editor/editor_layout.h"

#include <algorithm>

namespace kel::editor {

namespace {

constexpr int kPad = 8;
constexpr int kRow = 24;      // a button's height
constexpr int kRowStep = 32;  // from one row of buttons to the next
constexpr int kLabel = 18;    // a label's height
constexpr int kExampleWidth = 96;
constexpr int kFindStep = 30;  // from the find row to the replace row
constexpr int kFieldMinimum = 120;
// Between the debugger's five buttons, closer than the others so that the row still fits beside
// the main window on a 1024 x 768 screen.
constexpr int kDebugGap = 4;
constexpr int kNarrowColumn =
    280;  // the column beside the text, below which sentences take three lines
// What the status beside the buttons needs for its longer sentences ("Downloaded the text first;
// tasks 0 and 1 of program 3 run."); with less room it goes on a line of its own under them.
constexpr int kStatusRoom = 400;

}  // namespace

view::Size minimumInside(const CaptionWidths& w) {
  // The row of actions and the find row, each with room for what follows them.
  const int actions = kPad + 4 * (w.action + kPad) + 60;
  const int find = kPad + w.findLabel + 2 + kFieldMinimum + 2 * (w.findButton + kPad) + kPad;
  const int top = kPad + w.startLabel + 4 * (kExampleWidth + 4) + kPad;
  const int debug = 2 * kPad + 5 * w.debug + 4 * kDebugGap;
  return {std::max({kMinimumInside.width, actions, find, top, debug}), kMinimumInside.height};
}

std::vector<EditorPart> layoutEditor(view::Size inside, bool findShown, const CaptionWidths& w) {
  const view::Size least = minimumInside(w);
  const int width = std::max(inside.width, least.width);
  const int height = std::max(inside.height, least.height);
  std::vector<EditorPart> parts;
  const auto put = [&parts](std::string_view name, view::Rect place) {
    parts.push_back({name, place});
  };

  // Top: the examples, then Open..., Save... and Help on the right, or below where they do not fit.
  put("StartLabel", {kPad, kPad + 4, w.startLabel, kLabel});
  const char* examples[] = {"Example1", "Example2", "Example3", "Example4"};
  int x = kPad + w.startLabel;
  for (const char* name : examples) {
    put(name, {x, kPad, kExampleWidth, kRow});
    x += kExampleWidth + 4;
  }
  const int fileButtons = 3 * w.fileButton + 2 * kPad;
  const bool oneRow = x + kPad + fileButtons + kPad <= width;
  int fileX = oneRow ? width - kPad - fileButtons : kPad + w.startLabel;
  const int fileY = oneRow ? kPad : kPad + kRowStep;
  for (const char* name : {"OpenButton", "SaveButton", "HelpButton"}) {
    put(name, {fileX, fileY, w.fileButton, kRow});
    fileX += w.fileButton + kPad;
  }

  // The text and, beside it, what its caret's line does and becomes.
  const int labels = fileY + kRowStep + 2;
  const int callsWidth = std::clamp(width * 36 / 100, 200, 360);
  const int textWidth = width - 3 * kPad - callsWidth;
  const int callsX = kPad + textWidth + kPad;
  put("TextLabel", {kPad, labels, w.textLabel, kLabel});
  put("FileLabel", {kPad + w.textLabel, labels, textWidth - w.textLabel, kLabel});
  // Beside the text: in words what the caret's line does (two lines of them), then its calls.
  // A narrow column breaks the longer sentences ("Line 5 does the indented lines again and again
  // while variable 3 is less than 11.") into three lines.
  const int sentenceLines = callsWidth < kNarrowColumn ? 3 : 2;
  put("LineSentence", {callsX, labels, callsWidth, sentenceLines * kLabel});
  put("CallsLabel", {callsX, labels + sentenceLines * kLabel + 2, callsWidth, kLabel});
  const int callsTop = labels + (sentenceLines + 1) * kLabel + 6;
  const int top = labels + kLabel + 2;

  // From the bottom up: the faults, the find and replace rows, the buttons.
  const int errorsHeight = std::clamp(height * 15 / 100, 60, 140);
  const int errorsTop = height - kPad - errorsHeight;
  put("Errors", {kPad, errorsTop, width - 2 * kPad, errorsHeight});
  put("ErrorsLabel", {kPad, errorsTop - kLabel - 2, width - 2 * kPad, kLabel});
  int below = errorsTop - kLabel - 2 - kPad;
  if (findShown) {
    const int fieldX = kPad + w.findLabel + 2;
    const int fieldWidth =
        std::clamp(width - fieldX - 2 * (w.findButton + kPad) - kPad, kFieldMinimum, 320);
    const int buttonsX = fieldX + fieldWidth + kPad;
    const int replaceY = below - kRow;
    const int findY = replaceY - kFindStep;
    put("FindLabel", {kPad, findY + 4, w.findLabel, kLabel});
    put("FindText", {fieldX, findY, fieldWidth, kRow});
    put("FindNextButton", {buttonsX, findY, w.findButton, kRow});
    put("FindCloseButton", {buttonsX + w.findButton + kPad, findY, w.findButton, kRow});
    put("ReplaceLabel", {kPad, replaceY + 4, w.findLabel, kLabel});
    put("ReplaceText", {fieldX, replaceY, fieldWidth, kRow});
    put("ReplaceButton", {buttonsX, replaceY, w.findButton, kRow});
    put("ReplaceAllButton", {buttonsX + w.findButton + kPad, replaceY, w.findButton, kRow});
    below = findY - kPad;
  }
  const bool statusBeside = width - kPad - (kPad + 4 * (w.action + kPad)) >= kStatusRoom;
  if (!statusBeside) {
    put("Status", {kPad, below - kLabel, width - 2 * kPad, kLabel});
    below -= kLabel + 4;
  }
  const int debugRow = below - kRow - 2;
  x = kPad;
  for (const char* name :
       {"DebugButton", "ContinueButton", "StepButton", "StepBackButton", "ContinueBackButton"}) {
    put(name, {x, debugRow, w.debug, kRow + 2});
    x += w.debug + kDebugGap;
  }
  const int actions = debugRow - kRowStep;
  x = kPad;
  for (const char* name : {"CheckButton", "DownloadButton", "RunButton", "StopButton"}) {
    put(name, {x, actions, w.action, kRow + 2});
    x += w.action + kPad;
  }
  if (statusBeside) put("Status", {x, actions + 4, width - kPad - x, kLabel});

  const int mainHeight = actions - kPad - top;
  put("Text", {kPad, top, textWidth, mainHeight});
  // Under the calls, where a debugged run stands (the larger part), then the rows of a value and
  // a condition, each a label, a field and its Set.
  const int bottom = top + mainHeight;
  const int conditionY = bottom - kRow;
  const int valueY = conditionY - kRow - 4;
  const int column = callsTop + (valueY - 4 - callsTop) / 3;
  put("Calls", {callsX, callsTop, callsWidth, column - callsTop - 4});
  put("MomentLabel", {callsX, column, callsWidth, kLabel});
  put("Moment", {callsX, column + kLabel + 2, callsWidth, valueY - 4 - column - kLabel - 2});
  const int fieldX = callsX + w.momentLabel + 2;
  const int fieldWidth = callsWidth - w.momentLabel - 2 - w.setButton - 4;
  const int setX = callsX + callsWidth - w.setButton;
  put("ValueLabel", {callsX, valueY + 4, w.momentLabel, kLabel});
  put("ValueText", {fieldX, valueY, fieldWidth, kRow});
  put("SetValueButton", {setX, valueY, w.setButton, kRow});
  put("ConditionLabel", {callsX, conditionY + 4, w.momentLabel, kLabel});
  put("ConditionText", {fieldX, conditionY, fieldWidth, kRow});
  put("SetConditionButton", {setX, conditionY, w.setButton, kRow});
  return parts;
}

}  // namespace kel::editor
