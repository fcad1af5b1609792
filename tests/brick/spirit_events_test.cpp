/*
 * Fires events from a fake control and checks that TSpirit hands each one to the right slot in
 * Events, with its arguments converted, and answers with the right result code. Constructing a
 * TSpirit connects its sink to the control, so the object has to exist before anything is fired.
 * The sink looks up the dispid, checks the number and types of the arguments and then calls the
 * slot, if one is set. The last test compares arguments passed by reference with arguments passed
 * by value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brick/spirit.h"
#include "platform/com/errors.h"
#include "platform/com/events.h"
#include "tests/support/recording_control.h"

namespace kel::brick {
namespace {

using kel::com::Variant;

TEST(SpiritEvents, EachDispidReachesItsSlotWithItsParameters) {
  kel::test::FakeBrick fake;
  TSpirit spirit("Spirit1", fake.registry, kel::test::kSpirit1State);
  // One line per event in firing order, so that the comparison below catches an event that is
  // lost, doubled or sent to the wrong slot.
  std::vector<std::string> got;
  auto& e = spirit.Events;
  e.OnInputChange = [&](TSpirit& s, std::int16_t n, std::int16_t v) {
    // The sender is the TSpirit itself, by reference, and not a copy.
    EXPECT_EQ(&s, &spirit);
    got.push_back("input " + std::to_string(n) + "=" + std::to_string(v));
  };
  e.OnVariableChange = [&](TSpirit&, std::int16_t n, std::int16_t v) {
    got.push_back("variable " + std::to_string(n) + "=" + std::to_string(v));
  };
  e.OnRetransmitInfo = [&](TSpirit&, std::int16_t c) {
    got.push_back("retransmit " + std::to_string(c));
  };
  e.OnDownloadDone = [&](TSpirit&, std::int16_t err, std::int16_t no) {
    got.push_back("done " + std::to_string(err) + "/" + std::to_string(no));
  };
  e.OnDownloadTime = [&](TSpirit&, std::int32_t ms) {
    got.push_back("time " + std::to_string(ms));
  };
  e.OnAsyncronBrickError = [&](TSpirit&, std::int16_t n, std::string& d) {
    got.push_back("error " + std::to_string(n) + " " + d);
  };
  e.OnDownloadSize = [&](TSpirit&, std::int32_t b) { got.push_back("size " + std::to_string(b)); };
  e.OnDownloadTimeAndSize = [&](TSpirit&, std::int32_t t, std::int32_t b) {
    got.push_back("time+size " + std::to_string(t) + "/" + std::to_string(b));
  };
  e.OndownloadStatus = [&](TSpirit&, std::int32_t t, std::int32_t b, std::int16_t task) {
    got.push_back("status " + std::to_string(t) + "/" + std::to_string(b) + "/" +
                  std::to_string(task));
  };

  auto fire = [&](kel::com::DispId id, std::vector<Variant> args) { return fake->fire(id, args); };
  // The negative value shows that the sign survives the way through the sink.
  EXPECT_EQ(fire(1, {Variant::i2(0), Variant::i2(-3)}), kel::com::hr::ok);
  fire(2, {Variant::i2(3), Variant::i2(11)});
  fire(3, {Variant::i2(2)});
  fire(4, {Variant::i2(0), Variant::i2(3)});
  // 70000 does not fit in 16 bits; cut down to them it would arrive as 4464.
  fire(5, {Variant::i4(70000)});
  fire(6, {Variant::i2(5), Variant::bstr("Lost")});
  fire(7, {Variant::i4(120)});
  fire(8, {Variant::i4(12), Variant::i4(120)});
  fire(9, {Variant::i4(1200), Variant::i4(120), Variant::i2(0)});
  EXPECT_EQ(got, (std::vector<std::string>{"input 0=-3", "variable 3=11", "retransmit 2",
                                           "done 0/3", "time 70000", "error 5 Lost", "size 120",
                                           "time+size 12/120", "status 1200/120/0"}));

  // Conformance of the sink itself.
  EXPECT_EQ(fire(10, {}), kel::com::hr::memberNotFound);
  EXPECT_EQ(fire(1, {Variant::i2(0)}), kel::com::hr::badParamCount);
  // The count is right here, but "x" cannot be turned into a 16-bit integer.
  EXPECT_EQ(fire(1, {Variant::bstr("x"), Variant::i2(0)}), kel::com::hr::typeMismatch);
}

TEST(SpiritEvents, UnboundSlotsAndAThrowingSlotStayOnTheirSide) {
  kel::test::FakeBrick fake;
  TSpirit spirit("Spirit1", fake.registry, kel::test::kSpirit1State);
  // No slot is set yet: the event counts as handled and nothing happens.
  EXPECT_EQ(fake->fire(4, std::vector<Variant>{Variant::i2(0), Variant::i2(3)}), kel::com::hr::ok);
  spirit.Events.OnDownloadDone = [](TSpirit&, std::int16_t, std::int16_t) {
    // The exception must not travel up into the control that fired the event, so the sink catches
    // it and answers with a result code.
    throw kel::Error("slot failed");
  };
  EXPECT_EQ(fake->fire(4, std::vector<Variant>{Variant::i2(0), Variant::i2(3)}),
            kel::com::hr::exception);
}

// The Description of OnAsyncronBrickError is the control's: passed by reference, it comes back
// as the slot left it; passed by value, the slot's change stays here.
TEST(SpiritEvents, ADescriptionByReferenceComesBackAsTheSlotLeftIt) {
  kel::test::FakeBrick fake;
  TSpirit spirit("Spirit1", fake.registry, kel::test::kSpirit1State);
  spirit.Events.OnAsyncronBrickError = [](TSpirit&, std::int16_t, std::string& d) {
    d = "handled: " + d;
  };
  // Shows that constructing the TSpirit was enough to connect a sink.
  ASSERT_NE(fake->sink(), nullptr);
  kel::com::ComPtr<kel::com::ByReferenceSink> byReference;
  // ByReferenceSink is a further interface of the same sink object, reached by a query.
  ASSERT_EQ(kel::com::ComPtr<kel::com::Dispatch>::retain(fake->sink()).query(byReference),
            kel::com::hr::ok);
  // Not const, because the sink writes the slot's text back into args[1]. The number in args[0]
  // stays as it was.
  std::vector<Variant> args{Variant::i2(7), Variant::bstr("Lost")};
  EXPECT_EQ(byReference->invokeByReference(6, args, nullptr), kel::com::hr::ok);
  EXPECT_EQ(args[1].toBstr().toUtf8(), "handled: Lost");
  EXPECT_EQ(args[0].toI2(), 7);
  EXPECT_EQ(byReference->invokeByReference(10, args, nullptr), kel::com::hr::memberNotFound);

  const std::vector<Variant> byValue{Variant::i2(7), Variant::bstr("Lost")};
  EXPECT_EQ(fake->fire(6, byValue), kel::com::hr::ok);
  // The slot changed its text here too, but only in a copy, so the caller's argument still reads
  // "Lost".
  EXPECT_EQ(byValue[1].toBstr().toUtf8(), "Lost");
}

}  // namespace
}  // namespace kel::brick
