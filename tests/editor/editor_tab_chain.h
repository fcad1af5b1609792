#pragma once

#include <array>

namespace kel::editor::test {

// The editor's Tab chain as a person meets it when the window opens, in order: the find and
// replace rows are hidden until Ctrl+F or Ctrl+H, and so off it. Each toolkit's test walks it.
inline constexpr std::array<const char*, 24> kShownTabChain{"Text",
                                                            "Calls",
                                                            "Moment",
                                                            "ValueText",
                                                            "SetValueButton",
                                                            "ConditionText",
                                                            "SetConditionButton",
                                                            "CheckButton",
                                                            "DownloadButton",
                                                            "RunButton",
                                                            "StopButton",
                                                            "DebugButton",
                                                            "ContinueButton",
                                                            "StepButton",
                                                            "StepBackButton",
                                                            "ContinueBackButton",
                                                            "Errors",
                                                            "Example1",
                                                            "Example2",
                                                            "Example3",
                                                            "Example4",
                                                            "OpenButton",
                                                            "SaveButton",
                                                            "HelpButton"};

}  // namespace kel::editor::test
