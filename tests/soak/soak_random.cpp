#include "tests/soak/soak_random.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "brick_interface/operations.h"
#include "platform/com/result.h"

namespace kel::soak {

namespace {

// Appends cp as one to four bytes; 0xE4, for example, becomes C3 A4. Surrogates and values above
// 0x10FFFF are not rejected, so a caller has to keep out of both, as the ranges in text() do.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The size must match the list: a missing entry would be filled with zero, a success code, and
// code() would hand it out as a known failure.
constexpr std::array<com::HResult, 16> kKnownFailures{
    com::hr::notImplemented, com::hr::noInterface,   com::hr::pointer,         com::hr::abort,
    com::hr::fail,           com::hr::unexpected,    com::hr::outOfMemory,     com::hr::invalidArg,
    com::hr::memberNotFound, com::hr::paramNotFound, com::hr::typeMismatch,    com::hr::badVarType,
    com::hr::exception,  // without error information
    com::hr::overflow,       com::hr::badParamCount, com::hr::code(0x80070005)};

}  // namespace

std::int16_t Random::int16() {
  static constexpr std::array<std::int16_t, 9> kTelling{0, 1, -1, 2, 9, 100, 1023, 32767, -32768};
  if (chance(60)) return kTelling[below(kTelling.size())];
  // Going through uint16 reaches the whole range evenly: 65535 becomes -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(below(65536)));
}

std::string Random::text() {
  std::string out;
  // Counts characters, not bytes: 5% of the texts are empty, about 86% have 1 to 40 characters and
  // the rest 1 to 300.
  const int length = chance(5) ? 0 : chance(90) ? 1 + pick(40) : 1 + pick(300);
  for (int i = 0; i < length; ++i) {
    switch (pick(10)) {
      case 0:
        appendUtf8(out, U"äöüßÄÖÜé€"[below(9)]);
        break;
      case 1:
        // The highest draw gives 0x10FFFF, the last code point there is.
        appendUtf8(out, static_cast<char32_t>(0x10000 + below(0x100000)));  // outside the BMP
        break;
      case 2:
        appendUtf8(out, static_cast<char32_t>(0x4E00 + below(0x5000)));
        break;
      case 3:
        out += "\n\t\"'%\\"[below(6)];
        break;
      default:
        out += static_cast<char>(' ' + below(95));
        break;
    }
  }
  return out;
}

com::HResult Random::code() {
  if (chance(5)) return chance(50) ? com::hr::ok : com::hr::falseResult;
  if (chance(60)) return kKnownFailures[below(kKnownFailures.size())];
  // The top bit marks a failure, so the result lies between 0x80000000 and 0xFFFFFFFF.
  return static_cast<com::HResult>(0x80000000u | static_cast<std::uint32_t>(below(0x80000000u)));
}

com::Variant Random::variant() {
  switch (pick(6)) {
    case 0:
      return com::Variant::i2(int16());
    case 1:
      return com::Variant::i4(chance(50) ? int16() : static_cast<std::int32_t>(engine_()));
    case 2:
      return com::Variant::boolean(chance(50));
    case 3:
      return com::Variant::booleanBits(int16());
    case 4:
      return com::Variant::bstr(text());
    default:
      return com::Variant();
  }
}

sim::FaultPlan::Fault Random::fault(com::DispId member) {
  const int kind = pick(100);
  if (kind < 40) return sim::FaultPlan::failWith(code());
  if (kind < 80) return sim::FaultPlan::raise(text());
  const bool probe = member == brick_interface::dispid(brick_interface::Op::ProbeLinkA) ||
                     member == brick_interface::dispid(brick_interface::Op::ProbeLinkB) ||
                     member == brick_interface::dispid(brick_interface::Op::ProbeLinkC);
  if (probe && chance(85)) return sim::FaultPlan::answerWith(com::Variant::boolean(chance(10)));
  if (member == brick_interface::dispid(brick_interface::Op::ReadValue) && chance(85)) {
    return sim::FaultPlan::answerWith(com::Variant::i2(int16()));
  }
  return sim::FaultPlan::answerWith(variant());
}

std::string describeFault(const sim::FaultPlan::Fault& fault) {
  using Kind = sim::FaultPlan::Fault::Kind;
  switch (fault.kind) {
    case Kind::failure: {
      // The prefix, eight digits and the terminator take 11 of these 16 bytes.
      char code[16];
      std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(fault.code));
      return std::string("code ") + code;
    }
    case Kind::exception:
      return "exception \"" + fault.description + "\"";
    case Kind::answer:
      return "answer of type " + std::string(com::toString(fault.answer.type()));
  }
  return "?";
}

}  // namespace kel::soak
