#include "platform/ui/qt/qt_window_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <vector>

namespace {

// `pixels` x `pixels` of one colour, `bytes` long.
std::vector<unsigned char> pixelsOf(int pixels, QColor colour, std::size_t bytes) {
  std::vector<unsigned char> raw;
  for (int i = 0; i < pixels * pixels; ++i) {
    raw.push_back(static_cast<unsigned char>(colour.red()));
    raw.push_back(static_cast<unsigned char>(colour.green()));
    raw.push_back(static_cast<unsigned char>(colour.blue()));
    raw.push_back(static_cast<unsigned char>(colour.alpha()));
  }
  raw.resize(bytes);
  return raw;
}

TEST(WindowIcon, EverySizeInItsOwnColoursAndNoneOfAnotherLength) {
  const auto red = pixelsOf(16, QColor(200, 40, 10, 255), 16 * 16 * 4);
  const auto half = pixelsOf(32, QColor(10, 90, 220, 128), 32 * 32 * 4);
  const auto cut = pixelsOf(48, QColor(0, 0, 0, 255), 48 * 48 * 4 - 1);
  const kel::ui::qt::IconPixels sizes[] = {{16, red}, {32, half}, {48, cut}};

  const QIcon icon = kel::ui::qt::windowIcon(sizes);
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  const QImage small = icon.pixmap(16, 16).toImage();
  EXPECT_EQ(small.pixelColor(3, 5), QColor(200, 40, 10, 255)) << "red, green, blue, alpha";
  const QColor translucent = icon.pixmap(32, 32).toImage().pixelColor(0, 0);
  EXPECT_EQ(translucent.alpha(), 128);
  EXPECT_NEAR(translucent.blue(), 220, 2) << "not premultiplied by its alpha";
  EXPECT_TRUE(kel::ui::qt::windowIcon({}).isNull());
}

}  // namespace
