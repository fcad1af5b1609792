#pragma once

#include <string_view>

namespace kel::ui::qt {

// The options Qt takes on the command line for every program, which go to the window: those
// that stand alone, and those that take a value ("-platform offscreen", "-style=fusion").
inline constexpr std::string_view kFlagOptions[] = {"-reverse", "-nograb", "-dograb", "-sync",
                                                    "-widgetcount"};
inline constexpr std::string_view kValueOptions[] = {
    "-platform",    "-platformpluginpath", "-platformtheme",
    "-plugin",      "-qmljsdebugger",      "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",
    "-display",     "-geometry",           "-style",
    "-stylesheet"};

}  // namespace kel::ui::qt
