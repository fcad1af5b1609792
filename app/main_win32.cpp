#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/com/class_registry.h"
#include "platform/com/win32/container/ole_session.h"
#include "platform/com/win32/container/system_classes.h"
#include "platform/console/command_line_arguments.h"
#include "platform/console/console_streams.h"
#include "platform/text/language_choice.h"
#include "platform/text/translate.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "simulator/registration.h"

// The program as a native 32-bit Windows program. It hosts whatever brick control the system
// has registered under the control's class id; where none is registered, the simulated brick
// stands in, exactly where the real control would go, and opens its panel when asked to. With an
// option of its own it works on program texts as the Linux program does, with no window, writing
// to the console it was started from or wherever its output was sent.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The user's interface language, as the system's own boxes and dialogs around it speak.
  kel::text::useSystemLanguage();
  std::vector<std::string> arguments;
  try {
    arguments = kel::console::commandLineArguments(GetCommandLineW());
  } catch (const kel::Error& error) {
    kel::ui::win32::Win32Toolkit().showFatalError(kel::app::kProgramTitle, kel::text::said(error));
    return 1;
  }
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  if (kel::app::wantsCommandLine(args)) {
    kel::console::ConsoleStreams console;
    return kel::app::runCommandLine(args, console);
  }
  // OLE first: the hosted control needs its apartment before anything is made.
  std::optional<kel::com::win32::OleSession> ole;
  try {
    ole.emplace();
  } catch (const kel::Error& error) {
    const std::string why = kel::text::said(error);
    kel::ErrorOutput().stream() << kel::text::format(
                                       kel::text::tr("%1$s: OLE could not be initialised: %2$s"),
                                       kel::app::kProgramTitle, why)
                                << '\n';
    kel::ui::win32::Win32Toolkit().showFatalError(kel::app::kProgramTitle, why);
    return 1;
  }
  kel::ui::win32::Win32Toolkit toolkit;
  kel::com::ClassRegistry registry;
  kel::sim::registerSimulatedBrick(registry);
  kel::com::win32::useSystemClasses(registry);
  // Everything made in OLE's apartment goes before `ole` does.
  return kel::app::runProgram(toolkit, registry, kel::ErrorOutput(), {.brickPanel = true});
}
