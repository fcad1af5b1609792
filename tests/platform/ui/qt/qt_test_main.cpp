#include <gtest/gtest.h>

#include <QApplication>

// Qt tests run without a screen unless told otherwise; the test list is read from the binary
// while it is built, so the default has to be set here and not only in the test's environment.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
