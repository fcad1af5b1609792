#include "platform/ui/qt/qt_resized_text.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QRawFont>
#include <QStringView>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace kel::ui::qt {

namespace {

// Below this size font configurations commonly draw without hinting (Debian's does for its
// default sans serif); the resized engine keeps the hinting of the size it came from.
constexpr int kSmallestResized = 8;
// Verdicts kept per font; texts beyond them are looked at anew.
constexpr qsizetype kVerdictsKept = 256;
// Sizes kept: the panel's picture of the brick takes a size from the panel's, and a person may
// drag the panel through many.
constexpr std::size_t kFontsKept = 16;

struct ResizedFont {
  QFont font;
  int pixelHeight;
  QRawFont own;      // the engine the font is drawn with in its own size
  QRawFont resized;  // that engine at pixelHeight, with the rendering Qt set up for it
  QHash<QString, bool> asItComes;
  // The engine measures a glyph by loading it anew each time; the face repaints on every change.
  QHash<quint32, qreal> advances;
};

// One resized engine per font and size, kept: a new engine would render every glyph anew.
std::vector<std::unique_ptr<ResizedFont>>& resizedFonts() {
  static std::vector<std::unique_ptr<ResizedFont>> fonts;
  return fonts;
}

ResizedFont& resized(const QFont& font, int pixelHeight) {
  auto& fonts = resizedFonts();
  for (const auto& entry : fonts)
    if (entry->pixelHeight == pixelHeight && entry->font == font) return *entry;
  if (fonts.size() == kFontsKept) fonts.erase(fonts.begin());
  auto entry = std::make_unique<ResizedFont>();
  entry->font = font;
  entry->pixelHeight = pixelHeight;
  entry->own = QRawFont::fromFont(font);
  entry->resized = entry->own;
  if (entry->resized.isValid()) entry->resized.setPixelSize(pixelHeight);
  return *fonts.emplace_back(std::move(entry));
}

// Capitals, digits, inner spaces and a few signs: text that needs no script of its own, nothing
// between its letters and no space at its ends, which Qt's layout would leave out of its width.
bool plain(const QString& text) {
  if (text.isEmpty() || text.front() == u' ' || text.back() == u' ') return false;
  constexpr QStringView kSigns = u" <>-+.,:/%()";
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || kSigns.contains(c)) continue;
    return false;
  }
  return true;
}

// A font Qt lays out with nothing of its own added between the letters.
bool unspaced(const QFont& font) {
  return font.kerning() && font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
         font.capitalization() == QFont::MixedCase;
}

// Whether Qt's layout, in the font's own size, draws the text's glyphs as the font maps them,
// one after the other: no pair kerned, no glyph replaced or taken from another font. What the
// font's tables do to a pair they do at every size.
bool laidOutAsItComes(ResizedFont& font, const QString& text, const QList<quint32>& glyphs) {
  if (glyphs.size() == 1) return true;
  if (const auto found = font.asItComes.constFind(text); found != font.asItComes.cend())
    return *found;
  QTextLayout layout(text, font.font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  bool asItComes = runs.size() == 1 && runs.front().rawFont() == font.own &&
                   runs.front().glyphIndexes() == glyphs;
  if (asItComes) {
    const QList<QPointF> placed = runs.front().positions();
    const QList<QPointF> advances = font.own.advancesForGlyphIndexes(glyphs);
    qreal x = placed.front().x();
    for (qsizetype i = 0; asItComes && i < placed.size(); ++i) {
      asItComes = placed[i].x() == x;
      x += advances[i].x();
    }
  }
  if (font.asItComes.size() >= kVerdictsKept) font.asItComes.clear();
  font.asItComes.insert(text, asItComes);
  return asItComes;
}

qreal advanceOf(ResizedFont& font, quint32 glyph) {
  if (const auto found = font.advances.constFind(glyph); found != font.advances.cend())
    return *found;
  const qreal advance = font.resized.advancesForGlyphIndexes({glyph}).value(0).x();
  font.advances.insert(glyph, advance);
  return advance;
}

}  // namespace

bool drawResizedText(QPainter& painter, const QFont& font, int pixelHeight, const QRect& area,
                     Qt::Alignment horizontal, const QString& text) {
  // Scaled drawing renders glyphs through a transformation, and right to left turns the
  // alignments: both stay with Qt's layout.
  if (pixelHeight < kSmallestResized || !plain(text) || !unspaced(font) ||
      painter.combinedTransform().type() > QTransform::TxTranslate ||
      painter.device()->devicePixelRatio() != 1 || painter.layoutDirection() == Qt::RightToLeft)
    return false;
  ResizedFont& sized = resized(font, pixelHeight);
  if (!sized.resized.isValid()) return false;
  const QList<quint32> glyphs = sized.resized.glyphIndexesForString(text);
  // Glyph 0 is the font's missing glyph: Qt's layout would take that letter from another font.
  if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
  if (!laidOutAsItComes(sized, text, glyphs)) return false;

  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  qreal width = 0;
  for (const quint32 glyph : glyphs) {
    positions.append({width, 0});
    width += advanceOf(sized, glyph);
  }
  const qreal height = sized.resized.ascent() + sized.resized.descent();
  // Qt clips text larger than its area, and places it differently then.
  if (width > area.width() || height > area.height()) return false;

  // As Qt's layout places one line: the offsets unrounded, the baseline an ascent below the top.
  qreal left = area.left();
  if (horizontal & Qt::AlignHCenter) {
    left += (area.width() - width) / 2;
  } else if (horizontal & Qt::AlignRight) {
    left += area.width() - width;
  }
  const qreal baseline = area.top() + (area.height() - height) / 2 + sized.resized.ascent();
  QGlyphRun run;
  run.setRawFont(sized.resized);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter.drawGlyphRun(QPointF(left, baseline), run);
  return true;
}

void clearResizedFonts() {
  resizedFonts().clear();
}

}  // namespace kel::ui::qt
