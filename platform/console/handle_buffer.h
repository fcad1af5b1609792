#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace kel::console {

// A stream buffer that writes to a system handle. Into a file, a pipe or a device the bytes go
// as they are, UTF-8 with LF line ends, exactly what the program writes on Linux. Into a console
// the text goes as UTF-16, so that names with umlauts show as they are whatever the console's
// code page; a UTF-8 sequence cut by a flush waits for its other bytes. The handle stays the
// caller's. What cannot be written makes sync() fail and so sets the stream's badbit, and the
// system's reason is kept.
class HandleBuffer : public std::streambuf {
 public:
  // `console`: the handle is a console's screen buffer (GetConsoleMode succeeds on it).
  HandleBuffer(HANDLE handle, bool console);
  ~HandleBuffer() override;
  HandleBuffer(const HandleBuffer&) = delete;
  HandleBuffer& operator=(const HandleBuffer&) = delete;

  // The system error code of the write that failed, or 0.
  DWORD fault() const noexcept { return fault_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool writeOut(bool whole);

  HANDLE handle_;
  bool console_;
  DWORD fault_ = 0;
  std::string pending_;
};

}  // namespace kel::console
