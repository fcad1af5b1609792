#pragma once

#include <istream>
#include <ostream>

#include "platform/console/descriptor_buffer.h"
#include "platform/console/standard_streams.h"

namespace kel::console {

// Standard input, output and error over the process's descriptors 0, 1 and 2. A descriptor the
// starter closed (`>&-`) is held by a read-only /dev/null from the start, so that no file the
// program opens later takes its number and receives its output, and a write to it fails as it
// should, with EBADF.
class DescriptorStreams final : public StandardStreams {
 public:
  DescriptorStreams();
  ~DescriptorStreams();
  DescriptorStreams(const DescriptorStreams&) = delete;
  DescriptorStreams& operator=(const DescriptorStreams&) = delete;

  std::istream& in() override { return in_; }
  std::ostream& out() override { return out_; }
  std::ostream& errors() override { return errors_; }
  std::string outFault() const override;

 private:
  DescriptorInput inBuffer_{0};
  DescriptorOutput outBuffer_{1};
  DescriptorOutput errorsBuffer_{2};
  std::istream in_{&inBuffer_};
  std::ostream out_{&outBuffer_};
  std::ostream errors_{&errorsBuffer_};
};

}  // namespace kel::console
