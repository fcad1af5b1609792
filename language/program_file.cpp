#include "language/program_file.h"

#include <algorithm>

namespace kel::language {

namespace {

using file::ReadError;

// What a person is told, after the file's name.
constexpr std::string_view kUtf16 = "the text is UTF-16";
constexpr std::string_view kUtf16Advice = ", not UTF-8: save it as UTF-8";
constexpr std::string_view kCrLineEnds =
    "its lines end in a CR alone (as on old Macs), so it reads as one long line: save it with "
    "LF or CRLF line ends";

std::string readFault(const ReadError& error) {
  switch (error.why()) {
    case ReadError::Why::notAFile:
      return "not a program file (not a regular file)";
    case ReadError::Why::tooLarge:
      return "too large for a program text (more than " +
             std::to_string(kMaxProgramFileBytes >> 20) + " MB; the brick holds far less)";
    case ReadError::Why::unreadable:
      break;
  }
  return std::string("cannot read it: ") + error.what();
}

// UTF-16 says so by a byte-order mark, or by a zero byte in every other place: the high byte of
// each ASCII character. Which of the two places they fill tells the byte order. The look is
// over the start alone, long enough for a few lines.
std::string_view utf16Order(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return " (little-endian)";
  if (text.starts_with("\xFE\xFF")) return " (big-endian)";
  const std::string_view start = text.substr(0, std::min<std::size_t>(text.size(), 512) & ~1u);
  std::size_t evenZeros = 0, oddZeros = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (start[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
  }
  const std::size_t pairs = start.size() / 2;
  // Most characters of a program text are ASCII: at least three in four pairs hold a zero.
  if (pairs > 0 && evenZeros == 0 && 4 * oddZeros >= 3 * pairs) return " (little-endian)";
  if (pairs > 0 && oddZeros == 0 && 4 * evenZeros >= 3 * pairs) return " (big-endian)";
  return {};
}

// A CR that ends a line of a text that has no LF at all; one at the very end of the text ends
// its only line, which reads as it is.
bool crLineEnds(std::string_view text) {
  if (text.find('\n') != std::string_view::npos) return false;
  const std::size_t cr = text.find('\r');
  return cr != std::string_view::npos && text.find_first_not_of('\r', cr) != std::string_view::npos;
}

std::string judged(std::string text, const std::string& name) {
  const std::string fault = storageFault(text);
  if (!fault.empty()) throw ProgramFileError(name + ": " + fault);
  return text;
}

}  // namespace

std::string storageFault(std::string_view text) {
  if (const std::string_view order = utf16Order(text); !order.empty()) {
    return std::string(kUtf16) + std::string(order) + std::string(kUtf16Advice);
  }
  if (crLineEnds(text)) return std::string(kCrLineEnds);
  return {};
}

std::string readProgramFile(const std::string& path, file::Streams streams) {
  try {
    return judged(file::readWholeFile(path, kMaxProgramFileBytes, streams), path);
  } catch (const ReadError& error) {
    throw ProgramFileError(path + ": " + readFault(error));
  }
}

std::string readProgramText(std::istream& in, const std::string& name) {
  try {
    return judged(file::readWhole(in, kMaxProgramFileBytes), name);
  } catch (const ReadError& error) {
    throw ProgramFileError(name + ": " + readFault(error));
  }
}

}  // namespace kel::language
