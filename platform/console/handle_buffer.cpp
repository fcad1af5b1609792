#include "platform/console/handle_buffer.h"

#include <algorithm>
#include <string_view>

#include "platform/win32/wide_text.h"

namespace kel::console {

namespace {

// Held back until this much waits: a line-sized trace costs one system call per few lines.
constexpr std::size_t kChunk = 4096;

// How much of `text` ends on a whole UTF-8 sequence: the bytes of one cut at the end wait for
// the rest. Bytes that can never complete a sequence go out (the converter shows them as U+FFFD).
std::size_t wholeSequences(std::string_view text) {
  const std::size_t size = text.size();
  // A sequence is at most four bytes: look back over at most three continuation bytes.
  for (std::size_t back = 1; back <= std::min<std::size_t>(size, 4); ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: the lead is further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

// Each returns the system's error code, or 0 when everything was written.
DWORD failureOf(BOOL written, DWORD count) {
  if (!written) return GetLastError();
  return count == 0 ? ERROR_WRITE_FAULT : 0;
}

DWORD writeBytes(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    const BOOL done = WriteFile(handle, bytes.data(), chunk, &written, nullptr);
    if (const DWORD fault = failureOf(done, written)) return fault;
    bytes.remove_prefix(written);
  }
  return 0;
}

DWORD writeConsole(HANDLE handle, std::string_view utf8) {
  const std::wstring text = widen(utf8);
  std::wstring_view rest = text;
  while (!rest.empty()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 14));
    const BOOL done = WriteConsoleW(handle, rest.data(), chunk, &written, nullptr);
    if (const DWORD fault = failureOf(done, written)) return fault;
    rest.remove_prefix(written);
  }
  return 0;
}

}  // namespace

HandleBuffer::HandleBuffer(HANDLE handle, bool console) : handle_(handle), console_(console) {}

HandleBuffer::~HandleBuffer() {
  writeOut(true);
}

HandleBuffer::int_type HandleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_.push_back(traits_type::to_char_type(c));
  if (pending_.size() >= kChunk && !writeOut(false)) return traits_type::eof();
  return c;
}

std::streamsize HandleBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kChunk && !writeOut(false)) return 0;
  return count;
}

int HandleBuffer::sync() {
  return writeOut(false) ? 0 : -1;
}

bool HandleBuffer::writeOut(bool whole) {
  if (fault_ != 0) return false;
  // A file takes the bytes as they come; only the console's conversion needs whole sequences,
  // and at the end there is nothing left to wait for.
  const std::size_t ready = console_ && !whole ? wholeSequences(pending_) : pending_.size();
  const std::string_view text(pending_.data(), ready);
  fault_ = console_ ? writeConsole(handle_, text) : writeBytes(handle_, text);
  pending_.erase(0, ready);
  // Once a write failed (a closed pipe, a full disk) the rest would only fail again.
  if (fault_ != 0) pending_.clear();
  return fault_ == 0;
}

}  // namespace kel::console
