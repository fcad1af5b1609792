#pragma once

#include <optional>
#include <string>

namespace kel::ui::win32 {

// The system's dialog that asks where to save a file (GetSaveFileName, asking before replacing a
// file), with `suggestedName` in its name field. It has no owner, so it disables no window, and
// while its own loop runs, the keys of the program's forms still go through their dialog manager
// (Tab, Space, Enter, the arrows), as they would in the program's own loop. Returns the path
// chosen, or nothing when a person cancelled; a dialog that fails throws kel::Error.
std::optional<std::wstring> runSaveDialog(const std::wstring& title,
                                          const std::wstring& suggestedName);

}  // namespace kel::ui::win32
