#include "platform/console/descriptor_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file/system_reason.h"

namespace kel::console {

namespace {

void holdClosedDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the one just found closed.
    const int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) close(held);
  }
}

}  // namespace

DescriptorStreams::DescriptorStreams() {
  // Before anything opens a file; the buffers only use the numbers later.
  holdClosedDescriptors();
  // Standard error as C++ has it: each message whole as soon as it is written.
  errors_.setf(std::ios::unitbuf);
}

DescriptorStreams::~DescriptorStreams() {
  out_.flush();
  errors_.flush();
}

std::string DescriptorStreams::outFault() const {
  const int fault = outBuffer_.fault();
  return fault == 0 ? std::string() : file::errnoReason(fault);
}

}  // namespace kel::console
