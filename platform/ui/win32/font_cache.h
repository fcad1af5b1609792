#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/component.h"
#include "platform/ui/win32/gdi_handles.h"
#include "platform/view/geometry.h"

namespace kel::ui::win32 {

// How closely a font must be the family asked for.
enum class FontKind {
  // The family itself, bitmap font or not: what the window definition names.
  named,
  // An outline sans serif in place of the family: a control paints small text at any height,
  // which a bitmap font such as "MS Sans Serif", having a few sizes only, draws far too big.
  // Tahoma is the one every Windows since 2000 and Wine have; failing it, the system picks the
  // nearest outline sans serif.
  scalable,
  // A fixed-pitch face, for text whose columns matter (a program's indentation): the family
  // asked for where it is installed, else the system's nearest fixed-pitch font.
  fixed,
};

// The fonts a definition names, made once each and kept for the toolkit's life, since every
// window that uses one holds only its handle. A font is asked for by character height in
// pixels (a negative height to CreateFont), the way the definition gives it.
class FontCache {
 public:
  HFONT font(const Font& font, FontKind kind = FontKind::named);
  // The room `utf8` takes in `font`: its advance and the font's full line height.
  view::Size measure(const Font& font, std::string_view utf8);

 private:
  std::map<std::tuple<std::wstring, int, FontKind>, GdiObject<HFONT>> fonts_;
};

}  // namespace kel::ui::win32
