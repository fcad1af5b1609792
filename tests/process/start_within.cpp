#include <chrono>
#include <cstdlib>

#include "platform/ui/qt/qt_startup.h"

// The program's start on Qt, with the time the display may take to answer given in milliseconds
// as the first argument instead of the program's five seconds, so that a test of a display that
// never answers takes a fraction of a second. It ends as the program does when there is no
// display to be had; when the display answers, it ends with 0.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::chrono::milliseconds limit(std::atoi(argv[1]));
  argv[1] = argv[0];  // what follows the limit is the program's own command line
  int rest = argc - 1;
  const auto application = kel::ui::qt::startApplication(rest, argv + 1, "Kelmora", limit);
  return 0;
}
