#pragma once

#include "platform/text/language.h"

namespace kel::ui::qt {

// Qt's own texts (the standard buttons of a box, the file dialogs) in `language`, from Qt's
// translations as the system installed them (Debian's qt6-translations-l10n). English loads
// nothing, so that it costs the start nothing; where the system has no translation of Qt for the
// language, Qt's texts stay English. Needs the QApplication.
void installQtTranslations(const text::Language& language);

}  // namespace kel::ui::qt
