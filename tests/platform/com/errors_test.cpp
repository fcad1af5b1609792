#include "platform/com/errors.h"

#include <gtest/gtest.h>

namespace kel::com {
namespace {

TEST(OwnMessage, KnownCodesHaveTheirTextUnknownOnesAreNamedInHex) {
  struct Case {
    HResult code;
    std::uint32_t bits;
    const char* text;
  } const cases[] = {
      {hr::ok, 0x00000000, "The operation completed successfully."},
      {hr::noInterface, 0x80004002, "Interface not supported"},
      {hr::fail, 0x80004005, "Unspecified failure."},
      {hr::invalidArg, 0x80070057, "One or more arguments are not valid."},
      {hr::outOfMemory, 0x8007000E, "There is not enough memory to complete the operation."},
      {hr::unexpected, 0x8000FFFF, "An unexpected failure occurred."},
      {hr::classNotRegistered, 0x80040154, "Class not registered."},
      {hr::memberNotFound, 0x80020003, "Member not found."},
      {hr::typeMismatch, 0x80020005, "Type mismatch."},
      {hr::badParamCount, 0x8002000E, "Invalid number of parameters."},
      {hr::paramNotOptional, 0x8002000F, "A parameter that is not optional is missing."},
      {hr::overflow, 0x8002000A, "The value is out of the present range."},
      {hr::exception, 0x80020009, "An exception occurred."},
      {hr::code(0x8004ABCD), 0x8004ABCD, "Error 0x8004ABCD."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(static_cast<std::uint32_t>(c.code), c.bits);
    EXPECT_EQ(ownMessage(c.code), c.text);
  }
}

#ifndef _WIN32
// Without a system table of messages, the system's text for a code is ours.
TEST(SystemMessage, IsOursWhereThePlatformHasNoTableOfItsOwn) {
  for (const HResult code : {hr::ok, hr::noInterface, hr::fail, hr::typeMismatch,
                             hr::paramNotOptional, hr::code(0x8004ABCD)}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(systemMessage(code), ownMessage(code));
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
          EXPECT_STREQ(e.what(), "An exception occurred.");
          throw;
        }
      },
      ExceptionError);

  EXPECT_THROW(throwFailure(hr::noInterface), InterfaceNotSupported);
  try {
    throwFailure(hr::typeMismatch);
  } catch (const SystemError& e) {
    EXPECT_EQ(e.code(), hr::typeMismatch);
    EXPECT_STREQ(e.what(), "Type mismatch.");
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
      EXPECT_EQ(e.what(), systemMessage(c.code));
    }
  }
}

}  // namespace
}  // namespace kel::com
