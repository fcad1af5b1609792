#pragma once

#include <span>

#include "platform/ui/form.h"

// What the panel's controls say when the mouse rests on them: what each does, and the keys and
// mouse moves a person would not guess.
namespace kel::panel {

struct ToolTip {
  const char* component;
  std::string_view text;  // English, marked for the catalog: shown in the user's language
};

std::span<const ToolTip> panelToolTips();

// Gives each component of `form` named in the table its tooltip; a name the form lacks throws,
// so that the table cannot drift from the definition unseen.
void applyToolTips(ui::Form& form, std::span<const ToolTip> tips);

}  // namespace kel::panel
