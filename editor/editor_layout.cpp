#include "editor/editor_layout.h"

#include <algorithm>

namespace kel::editor {

namespace {

constexpr int kPad = 8;
constexpr int kRow = 24;      // a button's height
constexpr int kRowStep = 32;  // from one row of buttons to the next
constexpr int kLabel = 18;    // a label's height
constexpr int kExampleWidth = 96;
constexpr int kFileButtonWidth = 88;
constexpr int kActionWidth = 88;
constexpr int kFindStep = 30;  // from the find row to the replace row

}  // namespace

std::vector<EditorPart> layoutEditor(view::Size inside, bool findShown) {
  const int width = std::max(inside.width, kMinimumInside.width);
  const int height = std::max(inside.height, kMinimumInside.height);
  std::vector<EditorPart> parts;
  const auto put = [&parts](std::string_view name, view::Rect place) {
    parts.push_back({name, place});
  };

  // Top: the examples, then Open..., Save... and Help on the right, or below where they do not fit.
  put("StartLabel", {kPad, kPad + 4, 80, kLabel});
  const char* examples[] = {"Example1", "Example2", "Example3", "Example4"};
  int x = kPad + 80;
  for (const char* name : examples) {
    put(name, {x, kPad, kExampleWidth, kRow});
    x += kExampleWidth + 4;
  }
  const int fileButtons = 3 * kFileButtonWidth + 2 * kPad;
  const bool oneRow = x + kPad + fileButtons + kPad <= width;
  int fileX = oneRow ? width - kPad - fileButtons : kPad + 80;
  const int fileY = oneRow ? kPad : kPad + kRowStep;
  for (const char* name : {"OpenButton", "SaveButton", "HelpButton"}) {
    put(name, {fileX, fileY, kFileButtonWidth, kRow});
    fileX += kFileButtonWidth + kPad;
  }

  // The text and, beside it, what its caret's line does and becomes.
  const int labels = fileY + kRowStep + 2;
  const int callsWidth = std::clamp(width * 36 / 100, 200, 360);
  const int textWidth = width - 3 * kPad - callsWidth;
  const int callsX = kPad + textWidth + kPad;
  put("TextLabel", {kPad, labels, 96, kLabel});
  put("FileLabel", {kPad + 96, labels, textWidth - 96, kLabel});
  // Beside the text: in words what the caret's line does (two lines of them), then its calls.
  put("LineSentence", {callsX, labels, callsWidth, 2 * kLabel});
  put("CallsLabel", {callsX, labels + 2 * kLabel + 2, callsWidth, kLabel});
  const int callsTop = labels + 3 * kLabel + 6;
  const int top = labels + kLabel + 2;

  // From the bottom up: the faults, the find and replace rows, the buttons.
  const int errorsHeight = std::clamp(height * 15 / 100, 60, 140);
  const int errorsTop = height - kPad - errorsHeight;
  put("Errors", {kPad, errorsTop, width - 2 * kPad, errorsHeight});
  put("ErrorsLabel", {kPad, errorsTop - kLabel - 2, width - 2 * kPad, kLabel});
  int below = errorsTop - kLabel - 2 - kPad;
  if (findShown) {
    const int fieldX = kPad + 92;
    const int fieldWidth = std::clamp(width - fieldX - 2 * (kActionWidth + kPad) - kPad, 120, 320);
    const int buttonsX = fieldX + fieldWidth + kPad;
    const int replaceY = below - kRow;
    const int findY = replaceY - kFindStep;
    put("FindLabel", {kPad, findY + 4, 90, kLabel});
    put("FindText", {fieldX, findY, fieldWidth, kRow});
    put("FindNextButton", {buttonsX, findY, kActionWidth, kRow});
    put("FindCloseButton", {buttonsX + kActionWidth + kPad, findY, kActionWidth, kRow});
    put("ReplaceLabel", {kPad, replaceY + 4, 90, kLabel});
    put("ReplaceText", {fieldX, replaceY, fieldWidth, kRow});
    put("ReplaceButton", {buttonsX, replaceY, kActionWidth, kRow});
    put("ReplaceAllButton", {buttonsX + kActionWidth + kPad, replaceY, kActionWidth, kRow});
    below = findY - kPad;
  }
  const int actions = below - kRow - 2;
  x = kPad;
  for (const char* name : {"CheckButton", "DownloadButton", "RunButton", "StopButton"}) {
    put(name, {x, actions, kActionWidth, kRow + 2});
    x += kActionWidth + kPad;
  }
  put("Status", {x, actions + 4, width - kPad - x, kLabel});

  const int mainHeight = actions - kPad - top;
  put("Text", {kPad, top, textWidth, mainHeight});
  put("Calls", {callsX, callsTop, callsWidth, top + mainHeight - callsTop});
  return parts;
}

}  // namespace kel::editor
