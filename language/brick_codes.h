#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The numbers the brick control takes for what the language names in words, and the sizes of
// the brick a text is checked against before anything is sent. They are the brick's: the
// simulated brick checks the same codes and sizes, and a test holds the two together.
namespace kel::language::codes {

// Operand kinds: the first of an operand pair (Kind, Number).
inline constexpr std::int16_t kVariable = 0;
inline constexpr std::int16_t kConstant = 2;
inline constexpr std::int16_t kSensor = 9;

inline constexpr int kOutputCount = 3;     // A, B, C: digits 0, 1, 2 of an output list
inline constexpr int kInputCount = 3;      // input 1 to 3: sensor indices 0 to 2
inline constexpr int kVariableCount = 32;  // var 0 to var 31
inline constexpr int kProgramCount = 5;    // program slots 0 to 4
inline constexpr int kTaskCount = 10;      // tasks 0 to 9 of a program
inline constexpr int kSlopeMax = 31;       // a sensor mode's parameter, 0 to 31

// How many places of the brick's memory one task may fill. Each command takes one; a while
// takes one more for its closing jump, a repeat two for its start and count and one to close,
// an else one for its jump.
inline constexpr std::size_t kTaskCapacity = 1024;

struct Named {
  std::string_view name;
  std::int16_t code;
};

// Relation codes of OpenIfBlock and OpenWhileBlock, by the sign the language writes.
inline constexpr std::array<Named, 4> kRelations{{{">", 0}, {"<", 1}, {"=", 2}, {"!=", 3}}};

// SetupSensor's codes.
inline constexpr std::array<Named, 3> kSensorKinds{{{"none", 0}, {"touch", 1}, {"light", 3}}};

// SetupSensorMode's codes; two of the names are two words.
inline constexpr std::array<Named, 5> kSensorModes{
    {{"raw", 0}, {"boolean", 1}, {"transition count", 2}, {"pulse count", 3}, {"percent", 4}}};

}  // namespace kel::language::codes
