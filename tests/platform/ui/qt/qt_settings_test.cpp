// The user's settings file as a person or a broken disk may leave it: whatever it holds, a save
// says the truth and leaves a file of settings only, written whole, that does not grow.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <random>
#include <string>

#include "platform/error/error.h"
#include "platform/ui/qt/qt_toolkit.h"

namespace {

QString settingsFile() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Kelmora", "Kelmora").fileName();
}

void write(const QByteArray& bytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
  QFile file(settingsFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray read() {
  QFile file(settingsFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray noise(int size) {
  std::mt19937 random(7);
  QByteArray bytes;
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>(random() & 0xff));
  return bytes;
}

// Every line of a settings file the program wrote: a group heading, a setting with a name a
// person could write, or empty.
bool onlySettings(const QByteArray& file) {
  for (const QByteArray& line : file.split('\n')) {
    if (line.isEmpty() || (line.startsWith('[') && line.endsWith(']'))) continue;
    const int equals = line.indexOf('=');
    if (equals <= 0) return false;
    for (const char c : line.left(equals))
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-' &&
          c != '.' && c != '%')
        return false;
  }
  return true;
}

struct FileCase {
  const char* name;
  QByteArray bytes;
  const char* keptKey;    // a setting of the file that stays, if any
  const char* keptValue;  // as the program reads it
};

void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

class QtSettingsFile : public testing::TestWithParam<FileCase> {
 protected:
  kel::ui::qt::QtToolkit toolkit;
};

TEST_P(QtSettingsFile, ASaveSaysTheTruthKeepsWhatCanBeReadAndWritesTheFileWhole) {
  const FileCase& c = GetParam();
  write(c.bytes);
  if (c.keptKey) {
    EXPECT_EQ(toolkit.setting(c.keptKey), std::optional<std::string>(c.keptValue));
  }
  EXPECT_NO_THROW(toolkit.saveSetting("Panel/Place", "10,20,600,560")) << "it was saved";
  EXPECT_EQ(toolkit.setting("Panel/Place"), std::optional<std::string>("10,20,600,560"));
  if (c.keptKey) {
    EXPECT_EQ(toolkit.setting(c.keptKey), std::optional<std::string>(c.keptValue));
  }
  const QByteArray once = read();
  EXPECT_TRUE(onlySettings(once)) << once.toStdString();
  // Saved again and again, it stays as it is.
  for (int i = 0; i < 3; ++i) toolkit.saveSetting("Panel/Place", "10,20,600,560");
  EXPECT_EQ(read(), once);
}

INSTANTIATE_TEST_SUITE_P(
    Files, QtSettingsFile,
    testing::Values(FileCase{"empty", "", nullptr, nullptr},
                    FileCase{"noise", noise(3000), nullptr, nullptr},
                    FileCase{"noise after a setting", "[Editor]\nZoom=150\n" + noise(500),
                             "Editor/Zoom", "150"},
                    FileCase{"a broken line",
                             "[Editor]\nZoom=150\n\x01\x02 no setting here\n[Panel]\nPlace=1\n",
                             "Editor/Zoom", "150"},
                    FileCase{"a place written by hand without quotes",
                             "[Editor]\nPlace=5,6,700,600\n", "Editor/Place", "5,6,700,600"},
                    FileCase{"a group that never ends", "[Panel\nPlace=1,2,3,4\n", nullptr,
                             nullptr}),
    [](const testing::TestParamInfo<FileCase>& info) {
      std::string name;
      for (const char* at = info.param.name; *at; ++at)
        if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
      return name;
    });

// A file that cannot be written (here a folder stands in its place, which stops root too) is said
// so, naming it, and the save is not taken for done.
TEST(QtSettingsUnwritable, ASaveThatDidNotHappenSaysSo) {
  kel::ui::qt::QtToolkit toolkit;
  write("");
  QFile::remove(settingsFile());
  ASSERT_TRUE(QDir().mkpath(settingsFile()));
  try {
    toolkit.saveSetting("Panel/Place", "10,20,600,560");
    ADD_FAILURE() << "the save said nothing";
  } catch (const kel::Error& error) {
    EXPECT_NE(std::string(error.what()).find(settingsFile().toStdString()), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(toolkit.setting("Panel/Place"), std::nullopt);
  QDir(settingsFile()).removeRecursively();
}

}  // namespace
