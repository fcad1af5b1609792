#include "platform/error/error_output.h"

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace kel {

namespace {

class StandardErrorBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(traits_type::to_char_type(c), stderr) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(
        std::fwrite(text, 1, static_cast<std::size_t>(count), stderr));
  }
  int sync() override { return std::fflush(stderr) == 0 ? 0 : -1; }
};

struct StandardError {
  StandardErrorBuffer buffer;
  std::ostream stream{&buffer};
};

}  // namespace

std::ostream& ErrorOutput::stream() const {
  if (stream_) return *stream_;
  static StandardError standardError;
  return standardError.stream;
}

}  // namespace kel
