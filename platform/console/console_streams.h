#pragma once

#include <windows.h>

#include <istream>
#include <memory>
#include <ostream>

#include "platform/console/handle_buffer.h"
#include "platform/console/handle_input.h"
#include "platform/console/standard_streams.h"

namespace kel::console {

// Standard output and standard error for a run of the (window-subsystem) program that shows no
// window. A stream the starter redirected (to a file, a pipe, NUL: `kelmora.exe --calls x >
// calls.txt`, a test harness) is used as it is. A stream with nowhere to go is the console of the
// process that started this one, a command prompt say, when it has one: the program attaches to
// it and the C runtime's stream of the same name goes there too. Started from the desktop there
// is no console and that stream's text is lost; the exit code still tells. Standard input is
// read likewise: as it was redirected, or else from the starter's console.
class ConsoleStreams final : public StandardStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  std::istream& in() override { return in_.stream; }
  std::ostream& out() override { return out_.stream; }
  std::ostream& errors() override { return errors_.stream; }
  std::string outFault() const override;

 private:
  struct HandleClosing {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
  };
  struct Place {
    explicit Place(DWORD which);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    std::unique_ptr<void, HandleClosing> opened;  // the console's buffer, when opened here
    std::unique_ptr<HandleBuffer> buffer;
    std::ostream stream{nullptr};
  };

  struct Source {
    Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    std::unique_ptr<void, HandleClosing> opened;  // the console's input, when opened here
    std::unique_ptr<HandleInput> buffer;
    std::istream stream{nullptr};
  };

  Source in_;
  Place out_{STD_OUTPUT_HANDLE};
  Place errors_{STD_ERROR_HANDLE};
};

}  // namespace kel::console
