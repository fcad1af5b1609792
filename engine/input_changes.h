#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/brick.h"
#include "engine/interpreter.h"
#include "platform/error/error.h"

namespace kel::sim {

// What a person does to an input: presses or lets go of a touch sensor, or sets the light a
// light sensor sees, or the raw level an input with no sensor reads.
enum class InputSignal : std::uint8_t { touch, light, raw };

struct InputChange {
  VirtualTime at{};  // on the brick's clock, the one the timeline's time_ms counts
  InputSignal signal = InputSignal::touch;
  int input = 0;  // 0 to 2, shown as 1 to 3
  int value = 0;  // touch: 1 pressed, 0 let go; light: 0 to 100 %; raw: 0 to 1023
  friend bool operator==(const InputChange&, const InputChange&) = default;
};

// An inputs file, as the panel's "Save inputs..." writes it and `kelmora --run --inputs` reads
// it: the timeline's columns, one change a row, in the order of time:
//
//   time_ms,signal,value
//   1500,touch 1,1
//   2250,touch 1,0
//   3000,light 2,75
std::string inputChangesCsv(std::span<const InputChange> changes);

// A row that is none of an inputs file. what() says what is wrong with it; line() is its line,
// counted from 1.
class InputsFileError : public kel::Error {
 public:
  InputsFileError(int line, Message message) : kel::Error(std::move(message)), line_(line) {}
  int line() const noexcept { return line_; }

 private:
  int line_;
};

// The changes an inputs file holds, in its order. The header row may be left out; blank lines
// are; LF or CRLF end the lines, and the signals' words are read in any case. Throws
// InputsFileError for the first row that is wrong: not three fields, an unknown signal or
// input, a value out of its range, a time that is no whole number of milliseconds or comes
// before the row above's.
std::vector<InputChange> readInputChangesCsv(std::string_view text);

// Makes the change on the brick as a person's hand makes it.
void applyInputChange(Brick& brick, const InputChange& change);

}  // namespace kel::sim
