#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/component.h"
#include "platform/ui/component_row.h"
#include "platform/ui/form_definition.h"

namespace kel::ui {

// Makes the component a row describes. A row that does not resolve (an event the kind does not
// have, an event without handler or the reverse, a control host without factory) throws
// kel::Error naming the form and the component; errors of the control's creation pass
// through as they come.
std::unique_ptr<Component> loadComponent(const ComponentRow& row, const LoadContext& context);

// The font a row asks for: its own, or the form's when it names none.
Font resolveFont(const FontSetting& own, const Font& formFont);

}  // namespace kel::ui
