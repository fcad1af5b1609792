#include "platform/ui/win32/win32_commands.h"

#include "platform/ui/shortcut.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

bool held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

// The character `key` types with the Shift held now and without Ctrl or Alt: the same on the
// main keys and the keypad, whatever the keyboard's layout.
wchar_t typedBy(WPARAM key) {
  BYTE state[256]{};
  state[VK_SHIFT] = held(VK_SHIFT) ? 0x80 : 0;
  wchar_t typed[4]{};
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  // Flag 4: the keyboard's state (a dead key waiting) stays as it is.
  const int got = ToUnicode(static_cast<UINT>(key), scan, state, typed, 4, 4);
  return got == 1 ? typed[0] : L'\0';
}

bool matches(const ShortcutKey& shortcut, WPARAM key) {
  if (shortcut.ctrl != held(VK_CONTROL) || shortcut.alt != held(VK_MENU)) return false;
  // A sign is the character typed, with whatever Shift the keyboard needs for it.
  if (shortcut.sign()) return typedBy(key) == static_cast<wchar_t>(shortcut.key);
  if (shortcut.shift != held(VK_SHIFT)) return false;
  if (shortcut.functionKey > 0) return key == static_cast<WPARAM>(VK_F1 + shortcut.functionKey - 1);
  if (shortcut.escape) return key == VK_ESCAPE;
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

bool Win32Commands::escape(EventDispatcher& events) const {
  for (const Command* command : commands_) {
    const auto shortcut = parseShortcut(command->shortcut());
    if (shortcut && shortcut->escape && command->enabled()) {
      command->invoke(events);
      return true;
    }
  }
  return false;
}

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
