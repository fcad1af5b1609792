#include "language/program_file.h"

#include <algorithm>

#include "platform/text/translate.h"

namespace kel::language {

namespace {

using file::ReadError;
using text::format;
using text::tr;

// What a person is told, after the file's name.
std::string readFault(const ReadError& error) {
  switch (error.why()) {
    case ReadError::Why::notAFile:
      return std::string(tr("not a program file (not a regular file)"));
    case ReadError::Why::tooLarge:
      return format(
          tr("too large for a program text (more than %1$s MB; the brick holds far less)"),
          kMaxProgramFileBytes >> 20);
    case ReadError::Why::unreadable:
      break;
  }
  // TRANSLATORS: %1$s is the system's reason ("No such file or directory").
  return format(tr("cannot read it: %1$s"), text::said(error));
}

enum class ByteOrder { none, littleEndian, bigEndian };

// UTF-16 says so by a byte-order mark, or by a zero byte in every other place: the high byte of
// each ASCII character. Which of the two places they fill tells the byte order. The look is
// over the start alone, long enough for a few lines.
ByteOrder utf16Order(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return ByteOrder::littleEndian;
  if (text.starts_with("\xFE\xFF")) return ByteOrder::bigEndian;
  const std::string_view start = text.substr(0, std::min<std::size_t>(text.size(), 512) & ~1u);
  std::size_t evenZeros = 0, oddZeros = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (start[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
  }
  const std::size_t pairs = start.size() / 2;
  // Most characters of a program text are ASCII: at least three in four pairs hold a zero.
  if (pairs > 0 && evenZeros == 0 && 4 * oddZeros >= 3 * pairs) return ByteOrder::littleEndian;
  if (pairs > 0 && oddZeros == 0 && 4 * evenZeros >= 3 * pairs) return ByteOrder::bigEndian;
  return ByteOrder::none;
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
  switch (utf16Order(text)) {
    case ByteOrder::littleEndian:
      return std::string(tr("the text is UTF-16 (little-endian), not UTF-8: save it as UTF-8"));
    case ByteOrder::bigEndian:
      return std::string(tr("the text is UTF-16 (big-endian), not UTF-8: save it as UTF-8"));
    case ByteOrder::none:
      break;
  }
  if (crLineEnds(text)) {
    return std::string(
        tr("its lines end in a CR alone (as on old Macs), so it reads as one long "
           "line: save it with LF or CRLF line ends"));
  }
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
