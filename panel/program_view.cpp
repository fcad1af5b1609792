#include "panel/program_view.h"

#include <algorithm>
#include <utility>

#include "engine/program_listing.h"
#include "platform/text/translate.h"

namespace kel::panel {

namespace {

using text::format;
using text::tr;
using text::trn;
using view::Color;

constexpr Color kBackground{255, 255, 255};
constexpr Color kText{30, 30, 30};
constexpr Color kHeading{40, 60, 140};
constexpr Color kNote{170, 60, 0};
constexpr Color kMark{255, 236, 150};
constexpr Color kBlockMark{0, 110, 60};
constexpr Color kTrack{232, 232, 232};
constexpr Color kThumb{150, 150, 160};

// The thumb's top and height on a track `track` pixels high.
std::pair<int, int> thumbOf(int track, std::size_t firstLine, std::size_t shown,
                            std::size_t lineCount) {
  // The thumb takes the share of the track that the shown lines take of all lines, but at least 12
  // pixels so it stays visible: 12 of 50 lines on a 200 pixel track give 48.
  const int height = std::max(12, static_cast<int>(track * shown / lineCount));
  const std::size_t last = lineCount - shown;
  const int top =
      last == 0 ? 0 : static_cast<int>((track - height) * std::min(firstLine, last) / last);
  return {top, height};
}

// About what a line of `pixelHeight` text takes per letter, for placing a mark after it.
constexpr int kLetterWidth = 7;

}  // namespace

std::string blockMarkText(const sim::BlockSite& block, const sim::BlockMarks& marks) {
  switch (block.kind) {
    case sim::BlockSite::Kind::repeat: {
      if (block.slot >= marks.repeats.size()) return "";
      const sim::RepeatProgress& repeat = marks.repeats[block.slot];
      if (!repeat.begun) return "";
      // TRANSLATORS: what a block did last, beside its line in the panel's program: a repeat's
      // pass, a while's test and pass, the way an if went and how often it was tested.
      if (repeat.done) {
        return repeat.pass == 0
                   ? std::string(tr("done, no pass"))
                   : format(trn("done, %1$s pass", "done, %1$s passes", repeat.pass), repeat.pass);
      }
      return format(tr("pass %1$s of %2$s"), repeat.pass, repeat.passes);
    }
    case sim::BlockSite::Kind::loop: {
      if (block.slot >= marks.tests.size()) return "";
      const sim::TestOutcome& test = marks.tests[block.slot];
      if (test.evaluations == 0) return "";
      if (test.held) return format(tr("true, pass %1$s"), test.passes);
      return test.passes == 0
                 ? std::string(tr("false, no pass"))
                 : format(trn("false after %1$s pass", "false after %1$s passes", test.passes),
                          test.passes);
    }
    case sim::BlockSite::Kind::choice: {
      if (block.slot >= marks.tests.size()) return "";
      const sim::TestOutcome& test = marks.tests[block.slot];
      if (test.evaluations == 0) return "";
      const std::string_view way = test.held       ? tr("true, took then (test %1$s)")
                                   : block.hasElse ? tr("false, took else (test %1$s)")
                                                   : tr("false, skipped then (test %1$s)");
      return format(way, test.evaluations);
    }
  }
  return "";
}

std::string variableText(const VariableValue& variable) {
  return "var " + std::to_string(variable.index) + " = " + std::to_string(variable.value);
}

std::vector<ProgramLine> programLines(const ProgramView& view, const std::deque<TaskEndNote>& notes,
                                      std::vector<std::size_t>* taskStarts) {
  std::vector<ProgramLine> lines;
  // What the panel says of the program is a comment of the language, in the user's language,
  // so that the text still reads as the program in every language.
  for (const TaskEndNote& note : notes) {
    lines.push_back({ProgramLine::Kind::note, 0, "# " + note.text()});
  }
  lines.push_back({ProgramLine::Kind::heading, 0, sim::programHeading(view.program), false,
                   view.tasks.empty() ? std::string(tr("no task downloaded")) : std::string()});
  for (const TaskListing& task : view.tasks) {
    // TRANSLATORS: beside a task's heading in the panel's program while the task runs.
    lines.push_back({ProgramLine::Kind::heading, 0, sim::taskHeading(task.task), false,
                     task.running ? std::string(tr("running")) : std::string()});
    const auto& listing = task.code->listing.lines;
    const std::size_t first = lines.size();
    if (taskStarts) taskStarts->push_back(first);
    for (std::size_t i = 0; i < listing.size(); ++i) {
      lines.push_back({ProgramLine::Kind::command, listing[i].depth + 1, listing[i].text,
                       task.currentLine == i});
    }
    if (task.marks.code) {
      for (const sim::BlockSite& block : task.code->blocks) {
        if (block.line < listing.size())
          lines[first + block.line].mark = blockMarkText(block, task.marks);
      }
    }
  }
  for (const VariableValue& variable : view.variables) {
    lines.push_back({ProgramLine::Kind::variable, 0, variableText(variable)});
  }
  return lines;
}

std::string programText(const std::vector<ProgramLine>& lines) {
  std::string text;
  for (const ProgramLine& line : lines) {
    text += line.current ? "> " : "";
    // The "> " takes the place of two indenting spaces, so the text keeps its column: at depth 2 a
    // current line gets "> " and two spaces, another line four. programLines marks commands alone
    // as current, and it has moved those one level in, which leaves room for the marker.
    text.append(static_cast<std::size_t>(2 * line.depth - (line.current ? 2 : 0)), ' ');
    text += line.text;
    if (!line.mark.empty()) text += "  # " + line.mark;
    text += "\n";
  }
  return text;
}

std::string programText(const ProgramView& view) {
  return programText(programLines(view, {}));
}

std::size_t programLinesShown(view::Size size) {
  // Two pixels are the margin above the first line: a height of 100 gives 98 / 16 = 6 lines. At
  // least 1 is returned even for a tiny view, so callers can divide and subtract with it.
  return static_cast<std::size_t>(std::max(1, (size.height - 2) / kProgramLineHeight));
}

std::size_t bringIntoView(std::size_t firstLine, std::size_t line, std::size_t shown) {
  if (line < firstLine) return line;
  if (line >= firstLine + shown) return line + 1 - shown;
  return firstLine;
}

std::optional<std::size_t> scrollBarAt(view::Point at, view::Size size, std::size_t lineCount) {
  const std::size_t shown = programLinesShown(size);
  if (lineCount <= shown || at.x < size.width - kScrollBarWidth || at.x >= size.width) {
    return std::nullopt;
  }
  // The thumb's middle goes where the press is.
  const std::size_t last = lineCount - shown;
  const int height = thumbOf(size.height, 0, shown, lineCount).second;
  // At least 1, since the thumb may fill a very short track and the room is divided by below.
  const int room = std::max(1, size.height - height);
  const int y = std::clamp(at.y - height / 2, 0, room);
  // The inverse of thumbOf, rounded to the nearest line by adding half the room. On a 200 pixel
  // high view of 50 lines the thumb is 48 high and the room 152; a press at 100 gives y = 76 and
  // (76 * 38 + 76) / 152 = 19.
  return static_cast<std::size_t>(
      (static_cast<long long>(y) * static_cast<long long>(last) + room / 2) / room);
}

void paintProgram(view::Painter& painter, view::Size size, const std::vector<ProgramLine>& lines,
                  std::size_t firstLine) {
  painter.fillRect({0, 0, size.width, size.height}, kBackground);
  const std::size_t shown = programLinesShown(size);
  const bool scrolls = lines.size() > shown;
  // Narrows the local copy of the size, so that texts, highlights and marks end at the bar; from
  // here on size.width is also the bar's left edge.
  if (scrolls) size.width -= kScrollBarWidth;
  int top = 2;
  // A line that begins inside the view is painted even when its lower part is cut off, so one more
  // than programLinesShown may appear.
  for (std::size_t i = firstLine; i < lines.size() && top < size.height; ++i) {
    const ProgramLine& line = lines[i];
    const view::Rect area{4 + 16 * line.depth, top, size.width - 8 - 16 * line.depth,
                          kProgramLineHeight};
    if (line.current) {
      painter.fillRect({0, top, size.width, kProgramLineHeight}, kMark);
      painter.text({0, top, 4 + 16 * line.depth, kProgramLineHeight}, ">", kText, 12,
                   view::TextAlign::center);
    }
    const Color color = line.kind == ProgramLine::Kind::heading ? kHeading
                        : line.kind == ProgramLine::Kind::note  ? kNote
                                                                : kText;
    painter.text(area, line.text, color, 12, view::TextAlign::left);
    if (!line.mark.empty()) {
      // After the command where it fits, else against the right edge over what is cut off.
      const int markWidth = kLetterWidth * static_cast<int>(line.mark.size());
      const int after =
          area.left + kLetterWidth * static_cast<int>(line.text.size()) + 3 * kLetterWidth;
      // With text of 20 letters at depth 1, the mark would start at 20 + 140 + 21 = 181. A mark of
      // 11 letters needs 77 pixels, so in a width of 200 it moves left to 119, though never left
      // of the text's start.
      const int x = std::max(area.left, std::min(after, size.width - 4 - markWidth));
      if (x < after) {
        // The mark now lies over the command's text, so the row's own background goes down first
        // to keep it readable.
        painter.fillRect({x - 4, top, size.width - x + 4, kProgramLineHeight},
                         line.current ? kMark : kBackground);
      }
      painter.text({x, top, size.width - 4 - x, kProgramLineHeight}, line.mark, kBlockMark, 12,
                   view::TextAlign::left);
    }
    top += kProgramLineHeight;
  }
  if (!scrolls) return;
  const auto [thumbTop, thumbHeight] = thumbOf(size.height, firstLine, shown, lines.size());
  painter.fillRect({size.width, 0, kScrollBarWidth, size.height}, kTrack);
  painter.fillRect({size.width + 2, thumbTop, kScrollBarWidth - 4, thumbHeight}, kThumb);
}

}  // namespace kel::panel
