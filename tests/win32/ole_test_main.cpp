#include <gtest/gtest.h>

#include "platform/com/win32/container/ole_session.h"

// The tests run in the single-threaded apartment the program runs in.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const kel::com::win32::OleSession ole;
  return RUN_ALL_TESTS();
}
