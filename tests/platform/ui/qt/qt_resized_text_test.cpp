#include "platform/ui/qt/qt_resized_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>
#include <string>

#include "platform/ui/qt/qt_convert.h"

namespace {

using kel::ui::qt::drawResizedText;

class ResizedText : public testing::Test {
 protected:
  ~ResizedText() override {
    kel::ui::qt::clearResizedFonts();
    kel::ui::qt::clearFontCache();
  }

  static QImage blank() {
    QImage image(96, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
  }

  QImage drawnByQt(const QString& text, int pixels, const QRect& area,
                   Qt::Alignment alignment) const {
    QImage image = blank();
    QPainter painter(&image);
    QFont sized = font;
    sized.setPixelSize(pixels);
    painter.setFont(sized);
    painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine | alignment, text);
    return image;
  }

  // The picture drawn here, or none where it was left to Qt (and then nothing was drawn).
  std::optional<QImage> drawnResized(const QString& text, int pixels, const QRect& area,
                                     Qt::Alignment alignment) const {
    QImage image = blank();
    bool drawn = false;
    {
      QPainter painter(&image);
      drawn = drawResizedText(painter, font, pixels, area, alignment, text);
    }
    if (drawn) return image;
    EXPECT_EQ(image, blank()) << "left to Qt, and yet drawn on";
    return std::nullopt;
  }

  // The window's font, as the brick's site has it: the face draws its labels from it.
  const QFont font = kel::ui::qt::toQFont({"MS Sans Serif", 11});
};

// Where it draws, it draws what Qt's own layout draws, pixel for pixel: in each alignment, in
// boxes that fit and boxes that do not, for labels and for pairs a font may kern.
TEST_F(ResizedText, DrawsWhatQtDrawsPixelForPixel) {
  const char* texts[] = {"ON",   "OFF", "P0",  "P3 RUN", "A",  ">",  "<",   "1",
                         "1023", "-5",  "100", "AV",     "LT", "TA", "1/2", "(B)"};
  const QRect areas[] = {{0, 0, 21, 10}, {0, 0, 21, 11}, {0, 0, 47, 12}, {3, 2, 40, 17}};
  for (const char* text : texts) {
    for (const int pixels : {8, 9, 10, 12}) {
      for (const QRect& area : areas) {
        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
          SCOPED_TRACE(std::string(text) + " at " + std::to_string(pixels) + " px in " +
                       std::to_string(area.width()) + " x " + std::to_string(area.height()) +
                       ", alignment " + std::to_string(alignment));
          const QString words = QString::fromLatin1(text);
          if (const auto resized = drawnResized(words, pixels, area, alignment)) {
            EXPECT_EQ(*resized, drawnByQt(words, pixels, area, alignment));
          }
        }
      }
    }
  }
}

// The face's labels as the window first shows them, in their boxes: all drawn here, so that the
// first paint sets up no font of their size, and drawn as Qt draws them.
TEST_F(ResizedText, DrawsTheFacesLabels) {
  const struct {
    const char* text;
    QRect area;
  } labels[] = {{"ON", {2, 2, 20, 12}},      {"OFF", {2, 2, 20, 12}}, {"P0", {24, 2, 47, 12}},
                {"P2 RUN", {24, 2, 47, 12}}, {"A", {2, 17, 21, 10}},  {">", {2, 27, 21, 11}},
                {"<", {2, 27, 21, 11}},      {"3", {50, 41, 21, 11}}, {"1023", {50, 52, 21, 11}}};
  for (const auto& label : labels) {
    SCOPED_TRACE(label.text);
    const QString text = QString::fromLatin1(label.text);
    const auto resized = drawnResized(text, 8, label.area, Qt::AlignHCenter);
    ASSERT_TRUE(resized.has_value());
    EXPECT_EQ(*resized, drawnByQt(text, 8, label.area, Qt::AlignHCenter));
  }
}

// The panel's picture of the brick takes its text size from the panel's: many sizes in turn,
// more than are kept, and back again, each still drawn as Qt draws it.
TEST_F(ResizedText, ManySizesInTurnAndBackAgain) {
  const QString text = QStringLiteral("P0");
  const QRect area{0, 0, 96, 40};
  for (int round = 0; round < 2; ++round) {
    for (int pixels = 8; pixels <= 30; pixels += round == 0 ? 1 : 3) {
      SCOPED_TRACE(std::to_string(pixels) + " px, round " + std::to_string(round));
      const auto resized = drawnResized(text, pixels, area, Qt::AlignLeft);
      ASSERT_TRUE(resized.has_value());
      EXPECT_EQ(*resized, drawnByQt(text, pixels, area, Qt::AlignLeft));
    }
  }
}

// What needs Qt's layout is left to it, untouched.
TEST_F(ResizedText, LeavesToQtWhatItsLayoutMustPlace) {
  const struct {
    const char* why;
    QString text;
    int pixels;
    QRect area;
  } rows[] = {
      {"lower case, which fonts join", QStringLiteral("on"), 8, {0, 0, 40, 12}},
      {"a letter outside plain text", QStringLiteral("\u00C4"), 8, {0, 0, 40, 12}},
      {"a space at an end", QStringLiteral(" ON"), 8, {0, 0, 40, 12}},
      {"nothing", QString(), 8, {0, 0, 40, 12}},
      {"wider than its box, which Qt clips", QStringLiteral("P3 RUN"), 8, {0, 0, 12, 12}},
      {"taller than its box", QStringLiteral("ON"), 8, {0, 0, 40, 5}},
      {"a size fonts may draw unhinted", QStringLiteral("ON"), 7, {0, 0, 40, 12}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    QImage image = blank();
    {
      QPainter painter(&image);
      EXPECT_FALSE(drawResizedText(painter, font, row.pixels, row.area, Qt::AlignLeft, row.text));
    }
    EXPECT_EQ(image, blank());
  }
  const auto declinedOn = [this](auto prepare) {
    QImage image = blank();
    QPainter painter(&image);
    prepare(painter);
    return !drawResizedText(painter, font, 8, {0, 0, 40, 12}, Qt::AlignLeft, QStringLiteral("ON"));
  };
  EXPECT_TRUE(declinedOn([](QPainter& painter) { painter.scale(2, 2); })) << "scaled";
  EXPECT_TRUE(declinedOn([](QPainter& painter) { painter.setLayoutDirection(Qt::RightToLeft); }))
      << "right to left";
}

}  // namespace
