#pragma once

#include <optional>
#include <string_view>

namespace kel::ui {

// A shortcut as a definition writes it ("Ctrl+E", "Ctrl+Shift+S", "F5", "Ctrl++", "Escape"):
// modifiers, then one letter or digit (upper case), one of the signs + - = / (the character the
// key gives, however the keyboard makes it: Ctrl++ is Ctrl with the key that types a plus, Shift
// or not), a function key or Escape. For a layer that has no parser of its own.
struct ShortcutKey {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  char key = 0;         // 'A'..'Z', '0'..'9' or a sign; 0 for a function key or Escape
  int functionKey = 0;  // 1..24 for F1..F24
  bool escape = false;
  // A sign is the character a key types, whichever modifiers a keyboard needs for it.
  bool sign() const noexcept { return key == '+' || key == '-' || key == '=' || key == '/'; }
  friend bool operator==(const ShortcutKey&, const ShortcutKey&) = default;
};

std::optional<ShortcutKey> parseShortcut(std::string_view text);

}  // namespace kel::ui
