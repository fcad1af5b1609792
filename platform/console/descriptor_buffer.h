#pragma once

#include <streambuf>
#include <string>

namespace kel::console {

// A stream buffer that writes to a file descriptor, in blocks, and keeps the system's reason once
// a write failed: a full disk, a pipe nobody reads, a stream that was closed. After that it
// writes nothing more, and the stream it serves goes bad. The descriptor stays the caller's.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // The errno of the write that failed, or 0.
  int fault() const noexcept { return fault_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool writeOut();

  int fd_;
  int fault_ = 0;
  std::string pending_;
};

// A stream buffer that reads a file descriptor in blocks; a failed read reads as the end, with
// the stream's badbit set, and errno says why.
class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  char block_[1 << 16];
};

}  // namespace kel::console
