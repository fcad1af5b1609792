#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/com/result.h"
#include "platform/win32/wide_text.h"

// A code's text on Windows: the system's, and ours only where the system has none.
namespace {

namespace hr = kel::com::hr;

// What the system's own table says for `code`, asked directly; "" for nothing.
std::string fromSystemTable(kel::com::HResult code) {
  wchar_t text[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, static_cast<DWORD>(code), 0, text, 512, nullptr);
  std::wstring wide(text, length);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.pop_back();
  }
  return kel::narrow(wide);
}

TEST(SystemMessage, TheSystemsTextWhereItHasOneOursWhereNot) {
  int known = 0;
  int unknown = 0;
  int worded = 0;  // known, and worded otherwise than ours
  for (const kel::com::HResult code :
       {hr::noInterface, hr::fail, hr::invalidArg, hr::outOfMemory, hr::classNotRegistered,
        hr::memberNotFound, hr::typeMismatch, hr::badParamCount, hr::paramNotOptional,
        hr::exception, hr::overflow, hr::code(0x8004ABCD)}) {
    SCOPED_TRACE(code);
    const std::string system = fromSystemTable(code);
    if (system.empty()) {
      ++unknown;
      EXPECT_EQ(kel::com::systemMessage(code).english(), kel::com::ownMessage(code).english());
    } else {
      ++known;
      if (system != kel::com::ownMessage(code).english()) ++worded;
      EXPECT_EQ(kel::com::systemMessage(code).english(), system);
    }
  }
  // Both kinds occurred (E_FAIL is in every system's table, 0x8004ABCD in none), and the
  // system's words are not merely ours.
  EXPECT_GT(known, 0);
  EXPECT_GT(unknown, 0);
  EXPECT_GT(worded, 0);
}

}  // namespace
