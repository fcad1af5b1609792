#pragma once

#include <optional>
#include <string_view>

namespace kel::ui {

// A shortcut as a definition writes it ("Ctrl+E", "Ctrl+Shift+S", "F5"): modifiers, then one
// letter or digit (upper case) or a function key. For a layer that has no parser of its own.
struct ShortcutKey {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  char key = 0;         // 'A'..'Z' or '0'..'9'; 0 for a function key
  int functionKey = 0;  // 1..24 for F1..F24
  friend bool operator==(const ShortcutKey&, const ShortcutKey&) = default;
};

std::optional<ShortcutKey> parseShortcut(std::string_view text);

}  // namespace kel::ui
