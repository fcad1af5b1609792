#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/command.h"
#include "platform/ui/event_dispatcher.h"

namespace kel::ui::win32 {

// Sent by the toolkit's loop to a form for a key pressed with Ctrl or Alt, or a function key
// (wParam: the virtual key); the form answers 1 when one of its commands took it.
inline constexpr UINT kShortcutMessage = WM_APP + 40;

// A form's commands: their shortcuts, and the context menu of the items that have menu text
// (each shows its shortcut beside it, as menus do).
class Win32Commands {
 public:
  void add(Command& command) { commands_.push_back(&command); }
  // Runs the command whose shortcut `key` is with the modifiers held now; false when none has it.
  bool press(WPARAM key, EventDispatcher& events) const;
  // Esc, which the dialog manager turns into IDCANCEL: the enabled command it is the shortcut
  // of runs; false when there is none.
  bool escape(EventDispatcher& events) const;
  // Shows the menu at `screen` and runs the item chosen; nothing without items.
  void showMenu(HWND owner, POINT screen, EventDispatcher& events) const;

 private:
  std::vector<Command*> commands_;
};

}  // namespace kel::ui::win32
