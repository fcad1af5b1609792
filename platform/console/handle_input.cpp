#include "platform/console/handle_input.h"

#include <cerrno>
#include <ios>

#include "platform/win32/wide_text.h"

namespace kel::console {

namespace {

constexpr DWORD kBlock = 1 << 16;

[[noreturn]] void failed() {
  // The stream turns this into its badbit; errno says why for whoever reads on.
  std::ios_base::failure failure("standard input could not be read");
  errno = EIO;
  throw failure;
}

}  // namespace

HandleInput::HandleInput(HANDLE handle) : handle_(handle) {
  DWORD mode = 0;
  console_ = GetConsoleMode(handle, &mode) != FALSE;
}

HandleInput::int_type HandleInput::underflow() {
  while (!ended_) {
    if (!(console_ ? readConsole() : readFile())) break;
    if (block_.empty()) continue;
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return traits_type::to_int_type(block_[0]);
  }
  return traits_type::eof();
}

bool HandleInput::readFile() {
  block_.resize(kBlock);
  DWORD got = 0;
  if (!ReadFile(handle_, block_.data(), kBlock, &got, nullptr)) {
    if (GetLastError() != ERROR_BROKEN_PIPE) failed();
    got = 0;
  }
  block_.resize(got);
  ended_ = got == 0;
  return !ended_;
}

bool HandleInput::readConsole() {
  std::wstring typed(kBlock / 4, L'\0');
  DWORD got = 0;
  if (!ReadConsoleW(handle_, typed.data(), static_cast<DWORD>(typed.size()), &got, nullptr)) {
    failed();
  }
  typed.resize(got);
  // Ctrl+Z at the start of a line ends what is typed, as it ends a file in a console.
  if (const std::size_t end = typed.find(L'\x1A'); end != std::wstring::npos) {
    typed.resize(end);
    ended_ = true;
  }
  if (got == 0) ended_ = true;
  block_ = narrow(typed);
  return !block_.empty();
}

}  // namespace kel::console
