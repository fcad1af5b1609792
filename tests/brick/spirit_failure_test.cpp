#include <gtest/gtest.h>

#include "brick/spirit.h"
#include "brick_interface/identity.h"
#include "platform/com/errors.h"
#include "platform/com/result.h"
#include "tests/support/recording_control.h"

namespace kel::brick {
namespace {

namespace hr = kel::com::hr;
using kel::test::Fault;

class SpiritFailures : public testing::Test {
 protected:
  // References the test itself and the binding hold between calls.
  std::uint32_t settled() {
    spirit.OpenLink();  // makes sure the dispatch reference is cached
    return fake->references();
  }
  kel::test::FakeBrick fake;
  TSpirit spirit{"Spirit1", fake.registry, kel::test::kSpirit1State};
};

// Whatever code the query for _DSpirit fails with, it is the one error of a missing interface.
TEST_F(SpiritFailures, AQueryFailingWithAnyCodeIsInterfaceNotSupported) {
  fake->offerDispatch = false;
  for (const kel::com::HResult code :
       {hr::noInterface, hr::fail, hr::unexpected, hr::code(0x80041234)}) {
    SCOPED_TRACE(code);
    fake->dispatchRefusal = code;
    try {
      spirit.OpenLink();
      FAIL() << "no error";
    } catch (const kel::com::InterfaceNotSupported& e) {
      EXPECT_STREQ(e.what(), "Interface not supported");
      EXPECT_EQ(e.code(), hr::noInterface);
    }
  }
}

TEST_F(SpiritFailures, MissingDispatchInterfaceRaisesAndIsAskedForAgain) {
  fake->offerDispatch = false;
  const auto before = fake->references();
  try {
    spirit.OpenLink();
    FAIL() << "no error";
  } catch (const kel::com::InterfaceNotSupported& e) {
    // Fixed words, whatever the system's table says for the code.
    EXPECT_STREQ(e.what(), "Interface not supported");
  }
  EXPECT_EQ(fake->references(), before);
  EXPECT_TRUE(fake->calls.empty());

  fake->offerDispatch = true;
  EXPECT_TRUE(spirit.OpenLink());
  EXPECT_EQ(fake->dispatchQueries, 2);
  spirit.CloseLink();
  EXPECT_EQ(fake->dispatchQueries, 2);
}

TEST_F(SpiritFailures, ExceptionCarriesTheControlsFourFields) {
  const auto refs = settled();
  fake->failNext(
      85, Fault::exception("The brick does not answer.", "Simulated brick", "brick.hlp", 17));
  try {
    spirit.CloseLink();
    FAIL() << "no error";
  } catch (const kel::com::ExceptionError& e) {
    EXPECT_STREQ(e.what(), "The brick does not answer.");
    EXPECT_EQ(e.description(), "The brick does not answer.");
    EXPECT_EQ(e.source(), "Simulated brick");
    EXPECT_EQ(e.helpFile(), "brick.hlp");
    EXPECT_EQ(e.helpContext(), 17u);
  }
  EXPECT_EQ(fake->references(), refs);
  // Nothing is retried and the binding stays usable.
  EXPECT_EQ(fake->calls.size(), 2u);
  EXPECT_TRUE(spirit.CloseLink());
  EXPECT_EQ(fake->references(), refs);
}

// An operation the control answers with E_NOINTERFACE is no missing interface of the binding's:
// it carries the system's text like every other failed call.
TEST_F(SpiritFailures, OtherCodesCarryTheSystemMessage) {
  const auto refs = settled();
  for (const kel::com::HResult code : {hr::fail, hr::memberNotFound, hr::typeMismatch,
                                       hr::badParamCount, hr::noInterface, hr::code(0x80041234)}) {
    SCOPED_TRACE(kel::com::systemMessage(code).english());
    fake->failNext(4, Fault::withCode(code));
    try {
      spirit.ReadValue(9, 1);
      ADD_FAILURE() << "no error";
    } catch (const kel::com::ExceptionError&) {
      ADD_FAILURE() << "not an exception from the control";
    } catch (const kel::com::InterfaceNotSupported&) {
      ADD_FAILURE() << "the dispatch interface was there";
    } catch (const kel::com::SystemError& e) {
      EXPECT_EQ(e.code(), code);
      EXPECT_EQ(e.what(), kel::com::systemMessage(code).english());
    }
    EXPECT_EQ(fake->references(), refs);
  }
}

TEST_F(SpiritFailures, AResultOfTheWrongTypeIsATypeMismatch) {
  const auto refs = settled();
  fake->queueResult(22, kel::com::Variant::bstr("yes"));
  try {
    spirit.OpenLink();
    FAIL() << "no error";
  } catch (const kel::com::SystemError& e) {
    EXPECT_EQ(e.code(), hr::typeMismatch);
  }
  EXPECT_EQ(fake->references(), refs);
}

TEST(SpiritCreation, UnregisteredClassFails) {
  kel::com::ClassRegistry empty;
  try {
    TSpirit spirit("Spirit1", empty, kel::test::kSpirit1State);
    FAIL() << "created";
  } catch (const kel::com::SystemError& e) {
    EXPECT_EQ(e.code(), hr::classNotRegistered);
    EXPECT_EQ(e.what(), kel::com::systemMessage(hr::classNotRegistered).english());
  }
}

// A registered server that the system cannot load is named as the brick control, with the class
// id, the file and the system's reason, and keeps the system's code.
TEST(SpiritCreation, AServerThatCannotBeLoadedIsTheBrickControlThatCouldNotBeLoaded) {
  kel::com::ClassRegistry registry;
  constexpr kel::com::HResult denied = hr::code(0x80070005);
  registry.setSystemLookup(
      [](const kel::com::Clsid& clsid) -> kel::com::ComPtr<kel::com::Unknown> {
        throw kel::com::ServerNotLoaded(denied, clsid, "C:\\Controls\\brick-control.dll",
                                        "The file is not there.");
      });
  try {
    TSpirit spirit("Spirit1", registry, kel::test::kSpirit1State);
    FAIL() << "created";
  } catch (const kel::com::SystemError& e) {
    EXPECT_EQ(e.code(), denied);
    EXPECT_STREQ(e.what(),
                 "The brick control {F1018E83-A196-11CF-B6FA-80D8E6F30000} could not be loaded "
                 "from \"C:\\Controls\\brick-control.dll\": The file is not there.");
  }
}

TEST(SpiritCreation, RefusedStateFailsWithTheControlsText) {
  kel::test::FakeBrick fake;
  fake->refuseState = kel::com::ExcepInfo{0, "Wrong state block.", "Fake", {}, 0};
  EXPECT_THROW(TSpirit("Spirit1", fake.registry, kel::test::kSpirit1State),
               kel::com::ExceptionError);
}

TEST(SpiritCreation, EveryReferenceIsReleasedWithTheBinding) {
  kel::test::FakeBrick fake;
  {
    TSpirit spirit("Spirit1", fake.registry, kel::test::kSpirit1State);
    spirit.OpenLink();
    EXPECT_GT(fake->references(), 1u);
    EXPECT_NE(fake->sink(), nullptr);
  }
  EXPECT_EQ(fake->sink(), nullptr);   // events disconnected
  EXPECT_EQ(fake->references(), 1u);  // only the test's own
}

}  // namespace
}  // namespace kel::brick
