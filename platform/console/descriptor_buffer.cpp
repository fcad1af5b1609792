#include "platform/console/descriptor_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <ios>
#include <string_view>

namespace kel::console {

namespace {

// Held back until this much waits: a line-sized trace costs one system call per many lines.
constexpr std::size_t kBlock = 1 << 16;

}  // namespace

DescriptorOutput::~DescriptorOutput() {
  writeOut();
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (fault_ != 0) return traits_type::eof();
  pending_.push_back(traits_type::to_char_type(c));
  if (pending_.size() >= kBlock && !writeOut()) return traits_type::eof();
  return c;
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
  if (fault_ != 0) return 0;
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kBlock && !writeOut()) return 0;
  return count;
}

int DescriptorOutput::sync() {
  return writeOut() ? 0 : -1;
}

bool DescriptorOutput::writeOut() {
  std::string_view rest = pending_;
  while (fault_ == 0 && !rest.empty()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      fault_ = errno;
    } else {
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  // Once a write failed the rest would only fail again.
  pending_.clear();
  return fault_ == 0;
}

DescriptorInput::int_type DescriptorInput::underflow() {
  for (;;) {
    const ssize_t got = ::read(fd_, block_, sizeof block_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The stream turns this into its badbit; errno still says why for whoever reads on.
      const int error = errno;
      std::ios_base::failure failure("standard input could not be read");
      errno = error;
      throw failure;
    }
    if (got == 0) return traits_type::eof();
    setg(block_, block_, block_ + got);
    return traits_type::to_int_type(block_[0]);
  }
}

}  // namespace kel::console
