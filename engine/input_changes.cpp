#include "engine/input_changes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/limits.h"
#include "engine/sensor.h"

namespace kel::sim {

namespace {

constexpr std::string_view kHeader = "time_ms,signal,value";

struct SignalKind {
  InputSignal signal;
  std::string_view name;
  int most;
};

constexpr std::array kSignals{
    SignalKind{InputSignal::touch, "touch", 1},
    SignalKind{InputSignal::light, "light", 100},
    SignalKind{InputSignal::raw, "raw", kRawLevelMax},
};

// What a signal's values may be, said of a row's `signal` and its `value` that is none of them.
Message valueOutOfRange(InputSignal kind, std::string_view signal, const std::string& value) {
  switch (kind) {
    case InputSignal::touch:
      return Message("the value of %1$s is 1 (pressed) or 0 (let go), not %2$s", signal, value);
    case InputSignal::light:
      return Message("the value of %1$s is a percent from 0 to 100, not %2$s", signal, value);
    case InputSignal::raw:
      break;
  }
  return Message("the value of %1$s is a level from 0 to 1023, not %2$s", signal, value);
}

const SignalKind& kindOf(InputSignal signal) {
  return *std::find_if(kSignals.begin(), kSignals.end(),
                       [signal](const SignalKind& kind) { return kind.signal == signal; });
}

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

template <class Number>
bool wholeNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

std::string quoted(std::string_view text) {
  // A row may be anything; a message shows enough of it to find it.
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  std::size_t cut = kShown;
  // Not in the middle of a UTF-8 sequence: back to the byte that starts it.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

class RowReader {
 public:
  explicit RowReader(int line) : line_(line) {}

  InputChange read(std::string_view row, VirtualTime notBefore) const {
    std::array<std::string_view, 3> fields;
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
      const std::size_t comma = row.find(',', start);
      if (count < fields.size()) fields[count] = trimmed(row.substr(start, comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (count + 1 != fields.size()) {
      fail(Message("expected three fields, time_ms,signal,value, but found %1$s in %2$s", count + 1,
                   quoted(row)));
    }
    InputChange change;
    change.at = time(fields[0], notBefore);
    const SignalKind& kind = signal(fields[1], change);
    if (!wholeNumber(fields[2], change.value) || change.value < 0 || change.value > kind.most) {
      fail(valueOutOfRange(kind.signal, fields[1], quoted(fields[2])));
    }
    return change;
  }

 private:
  [[noreturn]] void fail(Message message) const {
    throw InputsFileError(line_, std::move(message));
  }

  VirtualTime time(std::string_view field, VirtualTime notBefore) const {
    std::int64_t ms = -1;
    if (!wholeNumber(field, ms) || ms < 0) {
      fail(
          Message("the time is a whole number of milliseconds from 0 on, not %1$s", quoted(field)));
    }
    const VirtualTime at(ms);
    if (at < notBefore) {
      fail(Message("the time %1$s comes before the row above's, %2$s: rows go in the order of time",
                   field, notBefore.count()));
    }
    return at;
  }

  const SignalKind& signal(std::string_view field, InputChange& change) const {
    const std::size_t space = field.find_first_of(" \t");
    const std::string_view word = field.substr(0, space);
    const auto kind = std::find_if(kSignals.begin(), kSignals.end(),
                                   [word](const SignalKind& k) { return sameWord(word, k.name); });
    int input = 0;
    const std::string_view number =
        space == std::string_view::npos ? std::string_view() : trimmed(field.substr(space));
    if (kind == kSignals.end() || !wholeNumber(number, input)) {
      fail(
          Message("unknown signal %1$s: the signals are touch N, light N and raw N, for the inputs "
                  "N = 1 to 3",
                  quoted(field)));
    }
    if (input < 1 || input > kInputCount) {
      fail(Message("input %1$s does not exist: inputs are 1 to 3", number));
    }
    change.signal = kind->signal;
    change.input = input - 1;
    return *kind;
  }

  int line_;
};

}  // namespace

std::string inputChangesCsv(std::span<const InputChange> changes) {
  std::string text(kHeader);
  text += '\n';
  for (const InputChange& change : changes) {
    text += std::to_string(change.at.count());
    text += ',';
    text += kindOf(change.signal).name;
    text += ' ';
    text += std::to_string(change.input + 1);
    text += ',';
    text += std::to_string(change.value);
    text += '\n';
  }
  return text;
}

std::vector<InputChange> readInputChangesCsv(std::string_view text) {
  std::vector<InputChange> changes;
  VirtualTime last{};
  int line = 0;
  bool first = true;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (row.ends_with('\r')) row.remove_suffix(1);
    row = trimmed(row);
    if (row.empty()) continue;
    const bool header = first && sameWord(row, kHeader);
    first = false;
    if (header) continue;
    changes.push_back(RowReader(line).read(row, last));
    last = changes.back().at;
  }
  return changes;
}

void applyInputChange(Brick& brick, const InputChange& change) {
  switch (change.signal) {
    case InputSignal::touch:
      brick.pressTouch(change.input, change.value != 0);
      break;
    case InputSignal::light:
      brick.setLightLevel(change.input, change.value);
      break;
    case InputSignal::raw:
      brick.setRawLevel(change.input, change.value);
      break;
  }
}

}  // namespace kel::sim
