#pragma once

#include <windows.h>

#include <memory>
#include <ostream>

#include "platform/console/handle_buffer.h"

namespace kel::console {

// Standard output and standard error for a run of the (window-subsystem) program that shows no
// window. A stream the starter redirected (to a file, a pipe, NUL: `kelmora.exe --calls x >
// calls.txt`, a test harness) is used as it is. A stream with nowhere to go is the console of the
// process that started this one, a command prompt say, when it has one: the program attaches to
// it and the C runtime's stream of the same name goes there too. Started from the desktop there
// is no console and that stream's text is lost; the exit code still tells.
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  std::ostream& out() { return out_.stream; }
  std::ostream& errors() { return errors_.stream; }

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

  Place out_{STD_OUTPUT_HANDLE};
  Place errors_{STD_ERROR_HANDLE};
};

}  // namespace kel::console
