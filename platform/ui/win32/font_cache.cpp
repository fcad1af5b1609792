#include "platform/ui/win32/font_cache.h"

#include "platform/error/error.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

HFONT FontCache::font(const Font& font, FontKind kind) {
  auto key = std::make_tuple(widen(font.family), font.pixelHeight, kind);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  // Zero asks for the system's default height.
  const int height = font.pixelHeight > 0 ? -font.pixelHeight : 0;
  const bool scalable = kind == FontKind::scalable;
  HFONT made = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           scalable ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY,
                           scalable                  ? VARIABLE_PITCH | FF_SWISS
                           : kind == FontKind::fixed ? FIXED_PITCH | FF_MODERN
                                                     : DEFAULT_PITCH | FF_DONTCARE,
                           scalable ? L"Tahoma" : std::get<0>(key).c_str());
  if (!made) throw kel::Error(Message("The font \"%1$s\" could not be made.", font.family));
  return fonts_.emplace(std::move(key), GdiObject<HFONT>(made)).first->second.get();
}

view::Size FontCache::measure(const Font& font, std::string_view utf8) {
  const HFONT handle = this->font(font);
  const ScreenDc screen;
  // Declared after the screen DC and so undone before it: the old font is back when the DC is
  // released.
  const Selected selected(screen.get(), handle);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.get(), &metrics);
  const std::wstring text = widen(utf8);
  SIZE extent{};
  if (!text.empty()) {
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  }
  // The height comes from the font, not the text, so an empty text measures 0 wide but a full line
  // high.
  return view::Size{static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}

}  // namespace kel::ui::win32
