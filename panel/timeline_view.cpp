#include "panel/timeline_view.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/time_text.h"
#include "panel/panel_words.h"
#include "platform/text/translate.h"

namespace kel::panel {

namespace {

using text::format;
using text::tr;
using view::Color;
using view::Point;
using view::Rect;

constexpr Color kBackground{250, 250, 250};
constexpr Color kGrid{220, 220, 220};
constexpr Color kText{30, 30, 30};
constexpr Color kPowerTrace{200, 120, 0};
constexpr Color kDirectionTrace{60, 90, 180};
constexpr Color kReadingTrace{30, 140, 60};
constexpr Color kResetMark{200, 30, 30};
constexpr Color kCursor{30, 70, 210};  // the moment a debugger took the brick to

// How wide a level must stay on a reading's row to get its value written on it.
constexpr int kValueLabelRoom = 26;

Color traceColor(int signal) {
  switch (sim::signalKind(signal)) {
    case sim::SignalKind::power:
      return kPowerTrace;
    case sim::SignalKind::direction:
      return kDirectionTrace;
    case sim::SignalKind::reading:
      break;
  }
  return kReadingTrace;
}

// The top of each row's scale: 1 for on/off, direction and boolean readings, 100 for percent,
// 1023 for raw; found in one pass over the visible changes.
std::array<int, sim::kSignalCount> scaleTops(const sim::History& history, std::size_t from,
                                             std::size_t to, sim::VirtualTime begin) {
  // Starts from the values in force at the left edge, since a level set earlier may be higher than
  // the visible changes.
  std::array<int, sim::kSignalCount> highest{};
  for (int signal = 0; signal < sim::kSignalCount; ++signal) {
    highest[static_cast<std::size_t>(signal)] = std::max<int>(history.valueAt(signal, begin), 0);
  }
  for (std::size_t i = from; i < to; ++i) {
    int& top = highest[history[i].signal];
    top = std::max<int>(top, history[i].value);
  }
  std::array<int, sim::kSignalCount> tops{};
  for (int signal = 0; signal < sim::kSignalCount; ++signal) {
    const int top = highest[static_cast<std::size_t>(signal)];
    // Power and direction rows use 1. A reading's highest value picks its scale: 1 stays 1, 40
    // gives 100 and 101 gives 1023, so a row's scale can change as other changes come into view.
    tops[static_cast<std::size_t>(signal)] =
        sim::signalKind(signal) != sim::SignalKind::reading || top <= 1 ? 1
                                                                        : (top <= 100 ? 100 : 1023);
  }
  return tops;
}

// A row's label in the picture: "A on", "B rev", "in 2: 40".
// TRANSLATORS: the short labels of the timeline's rows, at most six characters with the value.
std::string rowLabel(int signal, std::int16_t value) {
  const std::string output(1, static_cast<char>('A' + sim::signalIndex(signal)));
  switch (sim::signalKind(signal)) {
    case sim::SignalKind::power:
      return format(value ? tr("%1$s on") : tr("%1$s off"), output);
    case sim::SignalKind::direction:
      return format(value ? tr("%1$s fwd") : tr("%1$s rev"), output);
    case sim::SignalKind::reading:
      break;
  }
  return format(tr("in %1$s: %2$s"), sim::signalIndex(signal) + 1, value);
}

// The same in words: "output A on", "output B reverse", "input 2 reads 40".
std::string signalText(int signal, std::int16_t value) {
  const std::string output(1, static_cast<char>('A' + sim::signalIndex(signal)));
  switch (sim::signalKind(signal)) {
    case sim::SignalKind::power:
      return format(value ? tr("output %1$s on") : tr("output %1$s off"), output);
    case sim::SignalKind::direction:
      return format(value ? tr("output %1$s forward") : tr("output %1$s reverse"), output);
    case sim::SignalKind::reading:
      break;
  }
  return format(tr("input %1$s reads %2$s"), sim::signalIndex(signal) + 1, value);
}

// One trace, drawn column by column: in a column with several changes only its span is drawn,
// so the cost is bounded by the width, not by the changes.
class Trace {
 public:
  // The top is at least 1 because level divides by it.
  Trace(view::Painter& painter, Rect band, int top, Color color)
      : painter_(painter), band_(band), top_(std::max(top, 1)), color_(color) {}

  // Maps a value to a pixel row, where y grows downwards. In a band at top 2 with height 21 and
  // scale 100, 0 lies at 22, 40 at 22 - 8 = 14 and 100 at 2. Values outside the scale are held at
  // the band's edges.
  int level(std::int16_t value) const {
    const int clamped = std::clamp<int>(value, 0, top_);
    return band_.top + band_.height - 1 - clamped * (band_.height - 1) / top_;
  }
  // Must come before change and finish, which draw on from the position and level set here.
  void start(int x, std::int16_t value) {
    x_ = x;
    y_ = level(value);
    low_ = high_ = y_;
  }
  // Expects x in rising order. Within a column it only widens the span from low to high. A new
  // column first draws the finished one and the level line leading here, then starts its span at
  // the old level, so the step to the new value is included. A pulse from 22 to 2 and back within
  // one column becomes a single vertical line.
  void change(int x, std::int16_t value) {
    const int y = level(value);
    if (x != x_) {
      flush();
      painter_.line({x_, y_}, {x, y_}, color_);
      x_ = x;
      low_ = high_ = y_;
    }
    low_ = std::min(low_, y);
    high_ = std::max(high_, y);
    y_ = y;
  }
  // Draws the last column's span, still pending, and carries the final level on to x.
  void finish(int x) {
    flush();
    if (x > x_) painter_.line({x_, y_}, {x, y_}, color_);
  }

 private:
  void flush() {
    if (high_ > low_) painter_.line({x_, low_}, {x_, high_}, color_);
  }

  view::Painter& painter_;
  Rect band_;
  int top_;
  Color color_;
  int x_ = 0;
  int y_ = 0;
  int low_ = 0;
  int high_ = 0;
};

}  // namespace

void TimelineWindow::scroll(sim::VirtualTime by, const sim::History& history,
                            sim::VirtualTime now) {
  // The view's left edge may not go before the history's start: with a start of 0, a span of 10 s
  // and a clock at 60 s, the end stays between 10 s and 60 s. While the run is shorter than the
  // span, the minimum with now leaves now as the sole choice and keeps the clamp's bounds in
  // order.
  const sim::VirtualTime earliest = std::min(history.start() + span_, now);
  const sim::VirtualTime target = std::clamp(end(now) + by, earliest, now);
  // Reaching the present turns following on again, so scrolling fully forward needs no separate
  // command.
  following_ = target >= now;
  end_ = target;
}

// Positive steps shorten the span. From a whole run of 45 s the search lands on 60 s, so one step
// in gives 30 s and one step out 120 s. A span above an hour lands past the table's end, and a
// step either way then gives 3600 s.
void TimelineWindow::zoom(int steps) {
  using std::chrono::seconds;
  static constexpr std::array<sim::VirtualTime, 11> kSpans{
      seconds(1),   seconds(2),   seconds(5),   seconds(10),   seconds(30),  seconds(60),
      seconds(120), seconds(300), seconds(600), seconds(1800), seconds(3600)};
  // From the nearest span at or above the one shown, which the whole run may have set to any.
  const auto at = std::ranges::lower_bound(kSpans, span_) - kSpans.begin();
  const auto to = std::clamp<std::ptrdiff_t>(at - steps, 0, kSpans.size() - 1);
  span_ = kSpans[static_cast<std::size_t>(to)];
}

void TimelineWindow::showWholeRun(const sim::History& history, sim::VirtualTime now) {
  // A run that has barely begun still gets one second, so the span does not shrink to nothing.
  span_ = std::max(now - history.start(), sim::VirtualTime(std::chrono::seconds(1)));
  following_ = true;
}

// Also accepts kSignalCount as the signal: the top of that row past the last is where the rows end
// and the axis begins. Rows keep a height of at least 1 however small the picture is.
Rect timelineRow(int signal, view::Size size) {
  const int rows = sim::kSignalCount;
  const int height = std::max(1, (size.height - kTimelineAxisHeight) / rows);
  return {0, signal * height, size.width, height};
}

int timelineX(sim::VirtualTime at, sim::VirtualTime begin, sim::VirtualTime end, view::Size size) {
  const int width = std::max(1, size.width - kTimelineLabelWidth - 4);
  const auto span = std::max<sim::VirtualTime::rep>(1, (end - begin).count());
  const auto offset = std::clamp<sim::VirtualTime::rep>((at - begin).count(), 0, span);
  return kTimelineLabelWidth + static_cast<int>(offset * width / span);
}

sim::VirtualTime timelineTimeAt(int x, sim::VirtualTime begin, sim::VirtualTime end,
                                view::Size size) {
  const int width = std::max(1, size.width - kTimelineLabelWidth - 4);
  const int offset = std::clamp(x - kTimelineLabelWidth, 0, width);
  return begin + (end - begin) * offset / width;
}

void paintTimeline(view::Painter& painter, view::Size size, const sim::History& history,
                   sim::VirtualTime begin, sim::VirtualTime end, sim::VirtualTime now,
                   std::optional<sim::VirtualTime> cursor) {
  painter.fillRect({0, 0, size.width, size.height}, kBackground);
  const int left = kTimelineLabelWidth;
  const int width = std::max(1, size.width - left - 4);
  const auto xOf = [&](sim::VirtualTime at) { return timelineX(at, begin, end, size); };
  const std::size_t from = history.firstAtOrAfter(begin + sim::VirtualTime(1));
  const std::size_t to = history.firstAtOrAfter(end + sim::VirtualTime(1));
  const int fontHeight = std::clamp(timelineRow(0, size).height * 2 / 3, 8, 13);

  // One pass over the visible changes feeds all rows' traces at once.
  const auto tops = scaleTops(history, from, to, begin);
  std::vector<Trace> traces;
  traces.reserve(sim::kSignalCount);
  for (int signal = 0; signal < sim::kSignalCount; ++signal) {
    const Rect row = timelineRow(signal, size);
    painter.line({0, row.top + row.height - 1}, {size.width - 1, row.top + row.height - 1}, kGrid);
    painter.text({2, row.top, left - 4, row.height}, rowLabel(signal, history.valueAt(signal, end)),
                 kText, fontHeight, view::TextAlign::left);
    const std::int16_t first = history.valueAt(signal, begin);
    const Rect band{left, row.top + 2, width, std::max(1, row.height - 5)};
    traces.emplace_back(painter, band, tops[static_cast<std::size_t>(signal)], traceColor(signal));
    traces.back().start(left, first);
  }
  // A reading's level gets its value written on it where it stays wide enough for the words:
  // on a small row 40 % and 0 are a few pixels apart.
  struct Level {
    int x = 0;
    std::int16_t value = 0;
  };
  std::array<Level, sim::kSignalCount> levels{};
  const auto labelLevel = [&](int signal, int until) {
    const Level& level = levels[static_cast<std::size_t>(signal)];
    if (sim::signalKind(signal) != sim::SignalKind::reading || until - level.x < kValueLabelRoom)
      return;
    const Rect row = timelineRow(signal, size);
    const int y = traces[static_cast<std::size_t>(signal)].level(level.value);
    // Above a level in the row's lower half, below one in its upper half; inside the row.
    const int top = y > row.top + row.height / 2
                        ? std::max(row.top, y - fontHeight - 1)
                        : std::min(y + 1, row.top + row.height - fontHeight);
    painter.text({level.x + 2, top, until - level.x - 2, fontHeight}, std::to_string(level.value),
                 kReadingTrace, fontHeight, view::TextAlign::left);
  };
  for (int signal = 0; signal < sim::kSignalCount; ++signal) {
    levels[static_cast<std::size_t>(signal)] = {left, history.valueAt(signal, begin)};
  }
  for (std::size_t i = from; i < to; ++i) {
    const sim::Sample& sample = history[i];
    const int x = xOf(sample.at);
    traces[sample.signal].change(x, sample.value);
    if (sim::signalKind(sample.signal) == sim::SignalKind::reading) {
      labelLevel(sample.signal, x);
      levels[sample.signal] = {x, sample.value};
    }
  }
  const int last = now < end ? xOf(now) : left + width;
  for (Trace& trace : traces) trace.finish(last);
  for (int signal = 0; signal < sim::kSignalCount; ++signal) labelLevel(signal, last);

  // Where the brick was reset: a line through every row, named at the top.
  const int rowsBottom = timelineRow(sim::kSignalCount, size).top;
  for (const sim::VirtualTime at : history.resets()) {
    if (at < begin || at > end) continue;
    const int x = xOf(at);
    painter.line({x, 0}, {x, rowsBottom - 1}, kResetMark);
    // TRANSLATORS: the mark on the timeline where "Reset" was pressed.
    painter.text({x + 2, 0, std::min(90, left + width - x), fontHeight},
                 std::string(text::trc("timeline", "Reset")), kResetMark, fontHeight,
                 view::TextAlign::left);
  }

  // The moment the debugger took the brick to: a line through every row with a mark on top.
  // Read through value_or: the optimiser may otherwise compare an empty optional's payload first.
  const sim::VirtualTime cursorAt = cursor.value_or(begin);
  if (cursor.has_value() && cursorAt >= begin && cursorAt <= end) {
    const int x = xOf(cursorAt);
    painter.fillRect({x - 1, 0, 3, rowsBottom}, kCursor);
    painter.fillRect({x - 4, 0, 9, 4}, kCursor);
  }

  // The axis: a tick and a label every whole step of seconds that leaves room for the labels.
  const int axisTop = timelineRow(sim::kSignalCount, size).top;
  painter.line({left, axisTop}, {left + width, axisTop}, kText);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(end - begin).count();
  sim::VirtualTime::rep step = 1000;
  for (const int every : {1, 2, 5, 10, 20, 30, 60, 120, 300, 600}) {
    step = every * 1000;
    if (seconds / every * 44 <= width) break;
  }
  const sim::VirtualTime::rep firstTick = (begin.count() + step - 1) / step * step;
  for (sim::VirtualTime::rep tick = std::max<sim::VirtualTime::rep>(firstTick, 0);
       tick <= end.count(); tick += step) {
    const int x = xOf(sim::VirtualTime(tick));
    painter.line({x, axisTop}, {x, axisTop + 3}, kText);
    // Kept inside the picture, the last one too.
    painter.text({std::clamp(x - 22, 0, std::max(0, size.width - 44)), axisTop + 3, 44,
                  kTimelineAxisHeight - 4},
                 axisText(tick / 1000), kText, 10, view::TextAlign::center);
  }
}

// Below an hour plain seconds, from there hours, minutes and seconds: 3725 becomes "1:02:05".
std::string axisText(long long seconds) {
  if (seconds < 3600) return std::to_string(seconds) + " s";
  const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

std::string timelineCorner(bool following, sim::VirtualTime now,
                           std::optional<sim::VirtualTime> paused) {
  // TRANSLATORS: the timeline's corner while a debugger holds the brick paused at this time.
  if (paused) return format(tr("paused %1$s"), timeShown(*paused));
  // TRANSLATORS: the timeline's corner: following the clock at its time, or scrolled back and
  // the key that follows it again.
  return following ? format(tr("live %1$s"), timeShown(now)) : std::string(tr("back: End = live"));
}

std::string timelineText(const sim::History& history, sim::VirtualTime begin,
                         sim::VirtualTime end) {
  std::string text = format(tr("Timeline from %1$s to %2$s:"),
                            timeShown(std::max(begin, sim::VirtualTime(0))), timeShown(end));
  const std::size_t from = history.firstAtOrAfter(begin + sim::VirtualTime(1));
  const std::size_t to = history.firstAtOrAfter(end + sim::VirtualTime(1));
  for (int signal = 0; signal < sim::kSignalCount; ++signal) {
    int changes = 0;
    for (std::size_t i = from; i < to; ++i) changes += history[i].signal == signal ? 1 : 0;
    // TRANSLATORS: for screen readers, a row of the timeline: its state at the end and how often
    // it changed; the rows follow one another, the last one's semicolon becomes a full stop.
    text += format(text::trn(" %1$s, %2$s change;", " %1$s, %2$s changes;",
                             static_cast<unsigned long>(changes)),
                   signalText(signal, history.valueAt(signal, end)), changes);
  }
  if (text.ends_with(';')) text.back() = '.';
  for (const sim::VirtualTime at : history.resets()) {
    if (at >= begin && at <= end) text += format(tr(" Reset at %1$s."), timeShown(at));
  }
  return text;
}

}  // namespace kel::panel
