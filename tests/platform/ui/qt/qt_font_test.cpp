#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

#include "platform/ui/qt/qt_convert.h"

namespace {

class QtFont : public testing::Test {
 protected:
  ~QtFont() override { kel::ui::qt::clearFontCache(); }
};

// A family that is installed is used as it is; in place of one that is not, the sans serif
// stands in, condensed. Whether a family is installed must come out the same as asking the
// uncondensed font which family it became. Qt's generic "Sans Serif" is no installed family: the
// panel's text is condensed.
TEST_F(QtFont, OnlyAStandInIsCondensed) {
  const QString installed = QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
  ASSERT_FALSE(installed.isEmpty());
  struct Row {
    std::string family;
    int pixels;
    bool condensed;
  };
  const Row rows[] = {
      {installed.toStdString(), 11, false},
      {installed.toUpper().toStdString(), 13, false},
      {"Kelmora No Such Family", 11, true},
      {"Kelmora No Such Family", 8, true},
      {"Sans Serif", 12, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.family + " " + std::to_string(row.pixels) + " px");
    const QFont font = kel::ui::qt::toQFont({row.family, row.pixels});
    EXPECT_EQ(font.families().value(0).toStdString(), row.family);
    EXPECT_EQ(font.pixelSize(), row.pixels);
    EXPECT_EQ(font.stretch() == QFont::SemiCondensed, row.condensed);

    QFont asked;
    asked.setFamilies({QString::fromStdString(row.family), QStringLiteral("sans-serif")});
    asked.setStyleHint(QFont::SansSerif);
    asked.setPixelSize(row.pixels);
    const bool became = QFontInfo(asked).family().compare(asked.family(), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(!became, row.condensed);
  }
}

}  // namespace
