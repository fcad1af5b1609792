#pragma once

#include <iosfwd>
#include <string_view>

#include "editor/editor_window.h"
#include "platform/com/class_registry.h"
#include "platform/error/error_output.h"
#include "platform/error/message.h"
#include "platform/ui/toolkit.h"

namespace kel::app {

// The program's name: its window's and error boxes' title, and the start of what it writes to
// standard error.
inline constexpr std::string_view kProgramTitle = "Kelmora";

// What opens the program editor from the main window: its item on the context menu of the
// window's empty part and its shortcut (see ui::Command).
// TRANSLATORS: an item of the main window's context menu; keep its shortcut after the tab as
// it is.
inline constexpr std::string_view kEditorCommand = kel::marked("Program editor...\tCtrl+E");

class TForm1;

// Offers `editor` on `main` by that command, before `main` is first shown; its definition stays
// as it is. Closing `main`, or its "Exit", then asks about the editor's unsaved changes first.
void offerEditor(TForm1& main, editor::EditorWindow& editor);

struct ProgramOptions {
  // Whether the simulated brick opens its panel (a second window) when asked to; only a toolkit
  // that can show the panel's components should say yes.
  bool brickPanel = false;
};

// The entry point's steps on a toolkit that is already up: the application object, Form1 made
// from its definition with its brick control from `registry`, FormCreate, then the window
// shown and the message loop run. Returns the exit code: the loop's, or 1 when the window
// cannot be made, or its native window cannot be built or shown, or the loop fails, after the
// reason has gone to `errors` and, where there is a display, to the error box. Failures while it
// runs that open no error box (see ui::ErrorBoxes) go to `errors` too, one line each.
int runProgram(ui::Toolkit& toolkit, const com::ClassRegistry& registry, ErrorOutput errors,
               ProgramOptions options = {});

}  // namespace kel::app
