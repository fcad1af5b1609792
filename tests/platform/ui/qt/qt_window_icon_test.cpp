/*
 * Writes raw one-colour icon files to a temporary folder and checks the icon built from them:
 * which sizes it offers, whether colours and alpha survive, and that a missing folder gives a null
 * icon.
 */
#include "platform/ui/qt/qt_window_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Writes `pixels` x `pixels` of one colour as the icon folder's <size>.rgba, `bytes` long.
void writeIcon(const QDir& folder, int pixels, QColor colour, qsizetype bytes) {
  QByteArray raw;
  for (int i = 0; i < pixels * pixels; ++i) {
    raw.append(static_cast<char>(colour.red()));
    raw.append(static_cast<char>(colour.green()));
    raw.append(static_cast<char>(colour.blue()));
    raw.append(static_cast<char>(colour.alpha()));
  }
  // Cuts the data to the length asked for: 48 x 48 pixels take 9216 bytes, and a request for 9215
  // drops the last alpha byte.
  raw.resize(bytes);
  QFile file(folder.filePath(QString::number(pixels) + QStringLiteral(".rgba")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(raw);
}

TEST(WindowIcon, EverySizeOfTheFolderInItsOwnColoursAndNoOther) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QDir at(folder.path());
  writeIcon(at, 16, QColor(200, 40, 10, 255), 16 * 16 * 4);
  writeIcon(at, 32, QColor(10, 90, 220, 128), 32 * 32 * 4);
  writeIcon(at, 48, QColor(0, 0, 0, 255), 48 * 48 * 4 - 1);  // cut short: left out
  writeIcon(at, 20, QColor(0, 0, 0, 255), 20 * 20 * 4);      // no size desktops use

  const QIcon icon = kel::ui::qt::windowIconFrom(folder.path());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  const QImage small = icon.pixmap(16, 16).toImage();
  EXPECT_EQ(small.pixelColor(3, 5), QColor(200, 40, 10, 255)) << "red, green, blue, alpha";
  const QColor half = icon.pixmap(32, 32).toImage().pixelColor(0, 0);
  EXPECT_EQ(half.alpha(), 128);
  // Blue multiplied by alpha would be about 110 (220 * 128 / 255); the tolerance of 2 allows for
  // rounding when the pixmap is converted.
  EXPECT_NEAR(half.blue(), 220, 2) << "not premultiplied by its alpha";
  EXPECT_TRUE(kel::ui::qt::windowIconFrom(at.filePath("none")).isNull());
}

}  // namespace
