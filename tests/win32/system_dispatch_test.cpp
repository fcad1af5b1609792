#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <utility>
#include <vector>

#include "brick_interface/identity.h"
#include "platform/com/errors.h"
#include "platform/com/events.h"
#include "platform/com/persist.h"
#include "platform/com/result.h"
#include "platform/com/win32/container/system_classes.h"
#include "platform/com/win32/native/dispatch_bridge.h"
#include "platform/com/win32/native/native_guid.h"
#include "platform/view/view_object.h"
#include "tests/win32/test_server/protocol.h"
#include "tests/win32/test_server_client.h"

// Our Dispatch over a control the system made, against the registered test server, which writes
// down every call as the system handed it over.
namespace {

using kel::com::Bstr;
using kel::com::ExcepInfo;
using kel::com::HResult;
using kel::com::InvokeKind;
using kel::com::Variant;
namespace hr = kel::com::hr;

constexpr kel::com::DispId kAnyOperation = 500;

class SystemDispatch : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.callLog().empty()); }

  HResult invoke(InvokeKind kind, std::vector<Variant> args, Variant* result = nullptr,
                 ExcepInfo* excep = nullptr, kel::com::DispId member = kAnyOperation) {
    return server.dispatch().invoke(member, kind, args, result, excep);
  }

  kel::test::TestServerClient server;
};

TEST_F(SystemDispatch, ArgumentsArriveInDeclaredOrderWithTheirTypes) {
  struct Case {
    const char* name;
    std::vector<Variant> args;
    const char* logged;
  };
  const Case cases[] = {
      {"none", {}, "500()"},
      {"one int16", {Variant::i2(3)}, "500(i2:3)"},
      {"each type once",
       {Variant::i2(-32768), Variant::i4(70000), Variant::boolean(true), Variant::bstr("02"),
        Variant()},
       "500(i2:-32768,i4:70000,bool:-1,bstr:02,empty)"},
      {"a boolean keeps its bits",
       {Variant::booleanBits(1), Variant::boolean(false)},
       "500(bool:1,bool:0)"},
      {"five operands",
       {Variant::i2(9), Variant::i2(0), Variant::i2(2), Variant::i2(2), Variant::i2(1)},
       "500(i2:9,i2:0,i2:2,i2:2,i2:1)"},
      {"strings by length",
       {Variant::bstr(Bstr(std::u16string(u"0\0\u00E4", 3))), Variant::bstr("")},
       "500(bstr:0\\0\\u00E4,bstr:)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reset();
    EXPECT_EQ(invoke(InvokeKind::method, c.args), hr::ok);
    EXPECT_EQ(server.callLog(), c.logged);
  }
}

TEST_F(SystemDispatch, ResultsComeBackWithTheirTypes) {
  const Variant values[] = {
      Variant::i2(-7),
      Variant::i4(-100000),
      Variant::booleanBits(1),
      Variant::boolean(false),
      Variant::bstr(Bstr(std::u16string(u"a\0b", 3))),
      Variant::bstr("Sensor1"),
  };
  for (const Variant& value : values) {
    SCOPED_TRACE(std::string(kel::com::toString(value.type())));
    // Both ways: as the answer of a recorded call, and echoed by the server.
    server.nextResult(value);
    Variant answered;
    EXPECT_EQ(invoke(InvokeKind::method, {}, &answered), hr::ok);
    EXPECT_EQ(answered, value);
    EXPECT_EQ(server.echo(value), value);
  }
  Variant nothing = Variant::i2(1);
  EXPECT_EQ(invoke(InvokeKind::propertyPut, {Variant::i4(5)}, &nothing), hr::ok);
  EXPECT_TRUE(nothing.isEmpty());
}

// A type the layer does not speak is an error of its own, not a wrong value.
// A result of a type we do not carry converts to what the binding wants exactly as the system's
// VariantChangeType converts the value itself.
TEST_F(SystemDispatch, AResultOfAnotherTypeConvertsAsTheSystemConvertsIt) {
  VARIANT r8;
  VariantInit(&r8);
  V_VT(&r8) = VT_R8;
  V_R8(&r8) = 1.5;
  VARIANT ui1;
  VariantInit(&ui1);
  V_VT(&ui1) = VT_UI1;
  V_UI1(&ui1) = 7;
  VARIANT date;
  VariantInit(&date);
  V_VT(&date) = VT_DATE;
  V_DATE(&date) = 0;
  std::pair<std::int16_t, VARIANT> cases[] = {{5, r8}, {17, ui1}, {7, date}};
  for (auto& [vt, native] : cases) {
    SCOPED_TRACE(vt);
    VARIANT asI2;
    VARIANT asBool;
    VariantInit(&asI2);
    VariantInit(&asBool);
    ASSERT_EQ(VariantChangeType(&asI2, &native, 0, VT_I2), S_OK);
    ASSERT_EQ(VariantChangeType(&asBool, &native, 0, VT_BOOL), S_OK);
    server.nextResultOfType(vt);
    Variant answered;
    ASSERT_EQ(invoke(InvokeKind::method, {}, &answered), hr::ok);
    EXPECT_EQ(answered.toI2(), V_I2(&asI2));
    server.nextResultOfType(vt);
    ASSERT_EQ(invoke(InvokeKind::method, {}, &answered), hr::ok);
    EXPECT_EQ(answered.toBool(), V_BOOL(&asBool) != 0);
  }
  // And so do an empty result and a number in a string, which we carry as they are.
  VARIANT text;
  VariantInit(&text);
  V_VT(&text) = VT_BSTR;
  V_BSTR(&text) = SysAllocString(L" 12 ");
  VARIANT asI2;
  VariantInit(&asI2);
  ASSERT_EQ(VariantChangeType(&asI2, &text, 0, VT_I2), S_OK);
  EXPECT_EQ(Variant::bstr(" 12 ").toI2(), V_I2(&asI2));
  VariantClear(&text);
  VARIANT empty;
  VariantInit(&empty);
  VARIANT emptyAsBool;
  VariantInit(&emptyAsBool);
  ASSERT_EQ(VariantChangeType(&emptyAsBool, &empty, 0, VT_BOOL), S_OK);
  EXPECT_EQ(Variant().toBool(), V_BOOL(&emptyAsBool) != 0);
}

TEST_F(SystemDispatch, PropertiesAreGotAndPutTheWayThePlatformExpects) {
  Variant got;
  EXPECT_EQ(invoke(InvokeKind::propertyGet, {}, &got, nullptr, 1), hr::ok);
  EXPECT_EQ(got, Variant::i4(0));
  EXPECT_EQ(invoke(InvokeKind::propertyPut, {Variant::i4(2)}, nullptr, nullptr, 2), hr::ok);
  // A put names its value DISPID_PROPERTYPUT; the log would say "unnamed" otherwise.
  EXPECT_EQ(server.callLog(), "get:1();put:2(i4:2)");
}

TEST_F(SystemDispatch, AControlExceptionArrivesWithAllItsInformation) {
  struct Case {
    const char* name;
    std::int32_t scode;
    std::int16_t wCode;
    bool deferred;
    HResult code;
  };
  const Case cases[] = {
      {"full code", static_cast<std::int32_t>(0x80041234), 0, false, hr::code(0x80041234)},
      {"16-bit code", 0, 1001, false, hr::code(0x80040200 + 1001)},
      {"filled in on demand", 0, 7, true, hr::code(0x80040207)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.failNext("The brick does not answer.", "Spirit.1", "spirit.hlp", 4711, c.scode, c.wCode,
                    c.deferred);
    ExcepInfo excep;
    ASSERT_EQ(invoke(InvokeKind::method, {Variant::i2(1)}, nullptr, &excep), hr::exception);
    EXPECT_EQ(excep.description, "The brick does not answer.");
    EXPECT_EQ(excep.source, "Spirit.1");
    EXPECT_EQ(excep.helpFile, "spirit.hlp");
    EXPECT_EQ(excep.helpContext, 4711u);
    EXPECT_EQ(excep.code, c.code);
    // The failure was for one call only.
    EXPECT_EQ(invoke(InvokeKind::method, {}), hr::ok);
  }
  // Without anywhere to put the information the code still says what happened.
  server.failNext("Gone.", "Spirit.1", "", 0, 0, 1, false);
  EXPECT_EQ(invoke(InvokeKind::method, {}), hr::exception);
}

TEST_F(SystemDispatch, AFailureWithoutExceptionKeepsItsCodeAndOurText) {
  ExcepInfo excep;
  const HResult code = invoke(InvokeKind::method, {}, nullptr, &excep, 2000);
  EXPECT_EQ(code, hr::memberNotFound);
  try {
    kel::com::throwFailure(code, &excep);
  } catch (const kel::com::SystemError& error) {
    EXPECT_EQ(error.code(), hr::memberNotFound);
    EXPECT_EQ(error.what(), kel::com::systemMessage(hr::memberNotFound).english());
  }
}

// Calls take no reference of their own, failing ones included, and the bridge's one goes with
// it.
TEST_F(SystemDispatch, CallsLeaveTheReferenceCountAsTheyFoundIt) {
  const std::int32_t before = server.references();
  ASSERT_GT(before, 0);
  EXPECT_EQ(invoke(InvokeKind::method, {Variant::bstr("012"), Variant::i2(1)}), hr::ok);
  server.failNext("No.", "Spirit.1", "", 0, 0, 1, false);
  ExcepInfo excep;
  EXPECT_EQ(invoke(InvokeKind::method, {}, nullptr, &excep), hr::exception);
  EXPECT_EQ(invoke(InvokeKind::method, {}, nullptr, nullptr, 2000), hr::memberNotFound);
  EXPECT_EQ(server.references(), before);

  kel::com::ComPtr<kel::com::Dispatch> second;
  ASSERT_EQ(kel::com::ComPtr<kel::com::Unknown>::retain(&server.control()).query(second), hr::ok);
  EXPECT_EQ(server.references(), before + 1);
  second.reset();
  EXPECT_EQ(server.references(), before);
}

TEST_F(SystemDispatch, OnlyDispatchInterfacesStreamStateAndEventsCrossOver) {
  auto control = kel::com::ComPtr<kel::com::Unknown>::retain(&server.control());
  kel::com::ComPtr<kel::com::Dispatch> brick;
  EXPECT_EQ(control->queryInterface(kel::brick_interface::kDSpiritIid, brick.putVoid()), hr::ok);
  kel::com::ComPtr<kel::com::PersistData> persist;
  EXPECT_EQ(control.query(persist), hr::ok);
  // Events go through the control's connection points; our other in-process interfaces mean
  // nothing to a system control.
  kel::com::ComPtr<kel::com::EventSource> events;
  EXPECT_EQ(control.query(events), hr::ok);
  kel::com::ComPtr<kel::view::ViewObject> view;
  EXPECT_EQ(control.query(view), hr::noInterface);
  EXPECT_FALSE(view);
  kel::com::ComPtr<kel::com::Dispatch> other;
  EXPECT_EQ(control->queryInterface(kel::brick_interface::kDSpiritEventsIid, other.putVoid()),
            hr::noInterface);
}

TEST(SystemClasses, AClassNobodyRegisteredIsNoObjectAndTheFactoryStandsIn) {
  constexpr kel::com::Clsid kNobody =
      kel::com::Guid::literal("{5E1F0000-7A7A-4B4B-8C8C-0D0D0D0D0D0D}");
  EXPECT_FALSE(kel::com::win32::createSystemObject(kNobody));

  kel::com::ClassRegistry registry;
  kel::com::win32::useSystemClasses(registry);
  EXPECT_THROW((void)registry.create(kNobody), kel::com::SystemError);
  kel::test::TestServerClient stand_in;
  registry.add(kNobody,
               [&] { return kel::com::ComPtr<kel::com::Unknown>::retain(&stand_in.control()); });
  EXPECT_EQ(registry.create(kNobody).get(), &stand_in.control());
  // The brick's id is the server's: the system answers before any factory.
  registry.add(kel::brick_interface::kSpiritClsid,
               [&] { return kel::com::ComPtr<kel::com::Unknown>::retain(&stand_in.control()); });
  EXPECT_NE(registry.create(kel::brick_interface::kSpiritClsid).get(), &stand_in.control());
}

TEST(SystemClasses, StateReachesTheControlAsAStream) {
  kel::com::ClassRegistry registry;
  kel::com::win32::useSystemClasses(registry);
  const std::uint8_t block[] = {0x00, 0x01, 0xFE, 0xFF, 0x7F};
  kel::test::TestServerClient loaded(
      *registry.createLoaded(kel::brick_interface::kSpiritClsid, block));
  EXPECT_EQ(loaded.loadedState(), "0001FEFF7F");
  kel::test::TestServerClient fresh(*registry.createLoaded(kel::brick_interface::kSpiritClsid, {}));
  EXPECT_EQ(fresh.loadedState(), "new");
}

}  // namespace

namespace {

// What the server's own count reads during a call made straight on its IDispatch, which takes
// no reference of its own.
long referencesDuringRawCall(IDispatch& dispatch) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(dispatch.Invoke(kel::test::server::kReferences, IID_NULL, 0, DISPATCH_METHOD, &none,
                            &result, nullptr, nullptr),
            S_OK);
  return V_VT(&result) == VT_I4 ? V_I4(&result) : -1;
}

// The bridge holds one reference to the control's dispatch interface for its life, and one
// more for the length of each call.
TEST(DispatchBridge, HoldsOneMoreReferenceOnTheControlForTheLengthOfACall) {
  kel::com::win32::NativePtr<IDispatch> raw;
  ASSERT_EQ(CoCreateInstance(kel::com::win32::toNative(kel::brick_interface::kSpiritClsid), nullptr,
                             CLSCTX_INPROC_SERVER, IID_IDispatch, raw.putVoid()),
            S_OK);
  const long alone = referencesDuringRawCall(*raw);
  auto bridge = kel::com::makeObject<kel::com::win32::DispatchBridge>(raw.share());
  Variant during;
  ASSERT_EQ(
      bridge->invoke(kel::test::server::kReferences, InvokeKind::method, {}, &during, nullptr),
      hr::ok);
  EXPECT_EQ(during.toI4(), alone + 2);
  EXPECT_EQ(referencesDuringRawCall(*raw), alone + 1) << "the call's reference went with it";
}

}  // namespace
