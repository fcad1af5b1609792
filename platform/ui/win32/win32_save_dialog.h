#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kel::ui::win32 {

// The system's dialog that asks where to save a file (GetSaveFileName, asking before replacing a
// file), with `suggestedName` in its name field. It has no owner, so it disables no window, and
// while its own loop runs, the keys of the program's forms still go through their dialog manager
// (Tab, Space, Enter, the arrows), as they would in the program's own loop. Returns the path
// chosen, or nothing when a person cancelled; a dialog that fails throws kel::Error.
std::optional<std::wstring> runSaveDialog(const std::wstring& title,
                                          const std::wstring& suggestedName);

// The same dialog, or the one that asks which file to open (GetOpenFileName, for a file that
// exists), starting in `folder` and listing the files of `filter` (a name and its patterns, as
// FileQuestion gives them) or every file. A file saved without an extension gets the filter's
// first one.
struct FileDialogRequest {
  bool save = true;
  std::wstring title;
  std::wstring folder;
  std::wstring suggestedName;
  std::wstring filterName;
  std::vector<std::wstring> patterns;
};
std::optional<std::wstring> runFileDialog(const FileDialogRequest& request);

}  // namespace kel::ui::win32
