#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/window_icon.h"
#include "platform/com/class_registry.h"
#include "platform/console/descriptor_streams.h"
#include "platform/text/language_choice.h"
#include "platform/ui/qt/qt_options.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "simulator/registration.h"

// The program on the Qt window layer, hosting the simulated brick: it registers under the
// brick control's class id, so the window hosts it exactly where the real control would go, and
// it opens its panel on a double-click. With an option of its own it works on program texts
// instead, and then needs no display at all.
int main(int argc, char** argv) {
  // The locale's variables say which language every text is in, the command line's too.
  kel::text::useSystemLanguage();
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kel::app::ToolkitOptions qtOptions{kel::ui::qt::kFlagOptions, kel::ui::qt::kValueOptions};
  if (kel::app::wantsCommandLine(args, qtOptions)) {
    kel::console::DescriptorStreams streams;
    return kel::app::runCommandLine(args, streams, qtOptions);
  }
  // Without a display this ends the program with one line that says so.
  kel::ui::qt::QtToolkit toolkit(argc, argv, kel::app::kProgramTitle, KEL_APP_ID,
                                 kel::app::windowIconPixels());
  kel::com::ClassRegistry registry;
  kel::sim::registerSimulatedBrick(registry);
  return kel::app::runProgram(toolkit, registry, kel::ErrorOutput(), {.brickPanel = true});
}
