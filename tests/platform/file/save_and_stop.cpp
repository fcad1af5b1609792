// A save that stops for good once its bytes are written and before they take the old file's
// place, so that a test can kill the process there, as a crash or a kill would strike.
//
// Usage: kel_save_and_stop PATH BYTES [named]
// Prints "stopped" on standard output when it stands there. "named" writes a named temporary
// as on a file system without unnamed files.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/file/save_fault.h"
#include "platform/file/save_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::optional<kel::file::ScopedNoUnnamedFiles> named;
  if (argc > 3 && std::string(argv[3]) == "named") named.emplace();
  const kel::file::ScopedSaveWatch stop(kel::file::SaveStep::flush, [] {
    std::fputs("stopped\n", stdout);
    std::fflush(stdout);
    for (;;) {
#ifdef _WIN32
      Sleep(INFINITE);
#else
      pause();
#endif
    }
  });
  kel::file::saveFile(argv[1], std::string(std::strtoul(argv[2], nullptr, 10), 'n'));
  return 1;  // never reached: the save stops before it is done
}
