/*
 * Runs a form's commands from the keyboard or from a popup menu built afresh at each showing. Both
 * paths walk the same list in the order of adding: a key press invokes the first command whose
 * shortcut matches, while the menu maps the chosen item's id back to its place in the list. A
 * command without menu text can still be reached by its shortcut.
 */
#include "platform/ui/win32/win32_commands.h"

#include "platform/ui/shortcut.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

bool held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

bool matches(const ShortcutKey& shortcut, WPARAM key) {
  // Modifiers must match exactly, so Ctrl+Shift+S does not run a command on Ctrl+S.
  if (shortcut.ctrl != held(VK_CONTROL) || shortcut.shift != held(VK_SHIFT) ||
      shortcut.alt != held(VK_MENU))
    return false;
  // Function keys have consecutive codes: functionKey 5 gives VK_F1 + 4, which is VK_F5.
  if (shortcut.functionKey > 0) return key == static_cast<WPARAM>(VK_F1 + shortcut.functionKey - 1);
  return key == static_cast<WPARAM>(static_cast<unsigned char>(shortcut.key));
}

// A popup menu of our own, destroyed when it goes.
struct OwnedMenu {
  OwnedMenu() : handle(CreatePopupMenu()) {}
  ~OwnedMenu() {
    if (handle) DestroyMenu(handle);
  }
  OwnedMenu(const OwnedMenu&) = delete;
  OwnedMenu& operator=(const OwnedMenu&) = delete;
  HMENU handle;
};

}  // namespace

bool Win32Commands::press(WPARAM key, EventDispatcher& events) const {
  for (const Command* command : commands_) {
    const auto shortcut = parseShortcut(command->shortcut());
    if (shortcut && matches(*shortcut, key)) {
      command->invoke(events);
      return true;
    }
  }
  return false;
}

void Win32Commands::showMenu(HWND owner, POINT screen, EventDispatcher& events) const {
  const OwnedMenu menu;
  if (!menu.handle) return;
  UINT items = 0;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& command = *commands_[i];
    if (command.menuText().empty()) continue;
    std::wstring text = widen(command.menuText());
    if (!command.shortcut().empty()) text += L"\t" + widen(command.shortcut());
    // Ids are the index plus one, as TrackPopupMenu returns 0 when nothing is chosen; skipped
    // commands leave gaps, so id 3 is commands_[2] whatever was left out.
    AppendMenuW(menu.handle, MF_STRING | (command.enabled() ? 0 : MF_GRAYED),
                static_cast<UINT_PTR>(i + 1), text.c_str());
    ++items;
  }
  if (items == 0) return;
  const auto chosen = static_cast<std::size_t>(
      TrackPopupMenu(menu.handle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x,
                     screen.y, 0, owner, nullptr));
  if (chosen >= 1 && chosen <= commands_.size()) commands_[chosen - 1]->invoke(events);
}

}  // namespace kel::ui::win32
