#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace kel::console {

// A stream buffer that reads a system handle: a file or a pipe byte for byte, a console as the
// UTF-16 text typed into it, given on as UTF-8, up to the Ctrl+Z that ends it. A pipe whose
// writer is gone has ended. A failed read reads as the end, with the stream's badbit set. The
// handle stays the caller's.
class HandleInput : public std::streambuf {
 public:
  explicit HandleInput(HANDLE handle);

 protected:
  int_type underflow() override;

 private:
  bool readFile();
  bool readConsole();

  HANDLE handle_;
  bool console_;
  bool ended_ = false;
  std::string block_;
};

}  // namespace kel::console
