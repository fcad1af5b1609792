#include "platform/com/errors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/result.h"

namespace kel::com {
namespace {

TEST(OwnMessage, KnownCodesHaveTheirOwnTextUnknownOnesAreNamedInHex) {
  // The bits are what the system and every control send. The texts are not copied here: each
  // known code has one of its own, not the fallback and not another code's.
  struct Case {
    HResult code;
    std::uint32_t bits;
  } const cases[] = {
      {hr::ok, 0x00000000},
      {hr::noInterface, 0x80004002},
      {hr::fail, 0x80004005},
      {hr::invalidArg, 0x80070057},
      {hr::outOfMemory, 0x8007000E},
      {hr::unexpected, 0x8000FFFF},
      {hr::classNotRegistered, 0x80040154},
      {hr::memberNotFound, 0x80020003},
      {hr::typeMismatch, 0x80020005},
      {hr::badParamCount, 0x8002000E},
      {hr::paramNotOptional, 0x8002000F},
      {hr::overflow, 0x8002000A},
      {hr::exception, 0x80020009},
  };
  std::set<std::string> texts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(static_cast<std::uint32_t>(c.code), c.bits);
    const std::string text = ownMessage(c.code).english();
    EXPECT_NE(text.rfind("Error 0x", 0), 0u) << text << ": no text of its own";
    EXPECT_TRUE(texts.insert(text).second) << text << ": another code's text";
  }
  EXPECT_EQ(ownMessage(hr::code(0x8004ABCD)).english(), "Error 0x8004ABCD.");
}

#ifndef _WIN32
// Without a system table of messages, the system's text for a code is ours.
TEST(SystemMessage, IsOursWhereThePlatformHasNoTableOfItsOwn) {
  for (const HResult code : {hr::ok, hr::noInterface, hr::fail, hr::typeMismatch,
                             hr::paramNotOptional, hr::code(0x8004ABCD)}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(systemMessage(code).english(), ownMessage(code).english());
  }
}
#endif

TEST(InterfaceNotSupported, SaysSoInTheseWordsOnEveryPlatform) {
  const InterfaceNotSupported error;
  EXPECT_STREQ(error.what(), "Interface not supported");
  EXPECT_EQ(error.code(), hr::noInterface);
}

TEST(ThrowFailure, BuildsTheErrorThatFitsTheCode) {
  try {
    ExcepInfo info{hr::code(0x80040201), "The brick does not answer.", "Brick", "brick.hlp", 42};
    throwFailure(hr::exception, &info);
    FAIL() << "nothing thrown";
  } catch (const ExceptionError& e) {
    EXPECT_STREQ(e.what(), "The brick does not answer.");
    EXPECT_EQ(e.source(), "Brick");
    EXPECT_EQ(e.helpFile(), "brick.hlp");
    EXPECT_EQ(e.helpContext(), 42u);
    EXPECT_EQ(e.code(), hr::exception);
    EXPECT_EQ(e.controlCode(), hr::code(0x80040201));
  }

  // An exception without a description still says something a person can read.
  ExcepInfo bare;
  EXPECT_THROW(
      {
        try {
          throwFailure(hr::exception, &bare);
        } catch (const ExceptionError& e) {
          EXPECT_EQ(e.what(), systemMessage(hr::exception).english());
          throw;
        }
      },
      ExceptionError);

  // A call that answers "no such interface" is a failed call like any other: only the binding's
  // own query for its interface says "Interface not supported" in fixed words.
  for (const HResult code : {hr::typeMismatch, hr::noInterface}) {
    SCOPED_TRACE(code);
    try {
      throwFailure(code);
      ADD_FAILURE() << "nothing thrown";
    } catch (const InterfaceNotSupported&) {
      ADD_FAILURE() << "the query's own error";
    } catch (const SystemError& e) {
      EXPECT_EQ(e.code(), code);
      EXPECT_EQ(e.what(), systemMessage(code).english());
    }
  }
  // hr::exception without its information is a plain system error.
  try {
    throwFailure(hr::exception, nullptr);
  } catch (const ExceptionError&) {
    FAIL() << "no information to carry";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.code(), hr::exception);
  }
}

TEST(Check, PassesSuccessCodesThrough) {
  EXPECT_NO_THROW(check(hr::ok));
  EXPECT_NO_THROW(check(hr::falseResult));
  EXPECT_THROW(check(hr::fail), SystemError);
}

TEST(ThrowLastError, WidensASystemErrorCodeAsThePlatformDoes) {
  struct Case {
    std::uint32_t lastError;
    HResult code;
  } const cases[] = {
      {5, hr::code(0x80070005)},      // access denied
      {87, hr::invalidArg},           // a bad parameter: the same code as E_INVALIDARG
      {1400, hr::code(0x80070578)},   // an invalid window handle
      {0x8007000E, hr::outOfMemory},  // already a failure code: passed on as it is
      {0, hr::fail},                  // a failure the system did not explain is no success
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastError);
    try {
      throwLastError(c.lastError);
      ADD_FAILURE() << "nothing thrown";
    } catch (const SystemError& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(e.what(), systemMessage(c.code).english());
    }
  }
}

}  // namespace
}  // namespace kel::com
