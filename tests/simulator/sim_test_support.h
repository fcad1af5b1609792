#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "brick_interface/identity.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/view/painter.h"
#include "platform/view/view_object.h"
#include "simulator/brick_access.h"
#include "simulator/brick_runtime.h"
#include "simulator/error_source.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "simulator/saved_state.h"
#include "tests/support/spirit1_block.h"

namespace kel::com {
// So that a failing comparison shows the variant, not its bytes.
inline void PrintTo(VarType type, std::ostream* out) {
  *out << toString(type);
}
inline void PrintTo(const Variant& value, std::ostream* out) {
  switch (value.type()) {
    case VarType::empty:
      *out << "VT_EMPTY";
      return;
    case VarType::i2:
      *out << "I2(" << value.toI2() << ")";
      return;
    case VarType::i4:
      *out << "I4(" << value.toI4() << ")";
      return;
    case VarType::boolean:
      *out << "BOOL(" << value.boolBits() << ")";
      return;
    case VarType::bstr:
      *out << "BSTR(\"" << value.toBstr().toUtf8() << "\")";
      return;
  }
}
}  // namespace kel::com

namespace kel::sim::test {

// The control's interface as its callers know it, written out here on its own so that a wrong
// number in the control's table shows up as a failing test rather than agreeing with itself.
namespace op {
inline constexpr com::DispId ComPortNo = 1, LinkType = 2, PBrick = 3;
inline constexpr com::DispId ReadValue = 4, CloseTaskBlock = 6, RunTask = 14, SwitchOn = 17,
                             SwitchOff = 18, SetDirectionA = 19, SetDirectionB = 20, OpenLink = 22,
                             SetVariable = 25, AddToVariable = 27, ProbeLinkA = 37,
                             OpenTaskBlock = 39, SetupSensor = 42, SetupSensorMode = 43,
                             SelectProgram = 48, OpenElseBranch = 51, CloseIfBlock = 52,
                             CloseRepeatBlock = 53, CloseWhileBlock = 54, OpenIfBlock = 55,
                             OpenWhileBlock = 56, Delay = 59, OpenRepeatBlock = 60, ProbeLinkB = 77,
                             ProbeLinkC = 79, CloseLink = 85;
}  // namespace op

inline com::Variant I2(std::int16_t value) {
  return com::Variant::i2(value);
}
inline com::Variant Str(const char* utf8) {
  return com::Variant::bstr(utf8);
}

// One late-bound call, as a handler would send it.
struct Call {
  com::DispId member;
  std::vector<com::Variant> args;
};

struct Answer {
  com::HResult code = 0;
  com::Variant result;
  com::ExcepInfo excep;
};

using namespace std::chrono_literals;

// A simulated brick made the way the program makes it: created by class id through a registry,
// loaded with the window's block.
class ControlFixture : public ::testing::Test {
 protected:
  ControlFixture() { create(kel::test::kSpirit1Block); }

  void create(std::span<const std::uint8_t> block) {
    com::ClassRegistry registry;
    registerSimulatedBrick(registry);
    object = registry.createLoaded(brick_interface::kSpiritClsid, block);
    dispatch.reset();
    access.reset();
    ASSERT_EQ(object.query(dispatch), com::hr::ok);
    ASSERT_EQ(object.query(access), com::hr::ok);
  }

  Brick& brick() { return access->brick(); }
  FaultPlan& faults() { return access->faults(); }
  // The control's clock, trace and history.
  BrickRuntime& runtime() {
    com::ComPtr<PanelAccess> panel;
    EXPECT_EQ(object.query(panel), com::hr::ok);
    return panel->runtime();
  }

  Answer invoke(com::DispId member, std::vector<com::Variant> args,
                com::InvokeKind kind = com::InvokeKind::method) {
    Answer answer;
    answer.code = dispatch->invoke(member, kind, args, &answer.result, &answer.excep);
    return answer;
  }
  Answer invoke(const Call& call) { return invoke(call.member, call.args); }

  // A call that must succeed; its result.
  com::Variant ok(com::DispId member, std::vector<com::Variant> args = {}) {
    Answer answer = invoke(member, std::move(args));
    EXPECT_EQ(answer.code, com::hr::ok) << "dispid " << member << ": " << answer.excep.description;
    return answer.result;
  }
  // A call the control must refuse with a description; the description.
  std::string refused(com::DispId member, std::vector<com::Variant> args = {}) {
    Answer answer = invoke(member, std::move(args));
    EXPECT_EQ(answer.code, com::hr::exception) << "dispid " << member;
    EXPECT_EQ(answer.excep.source, kErrorSource);
    EXPECT_FALSE(answer.excep.description.empty());
    return answer.excep.description;
  }
  void send(const std::vector<Call>& calls) {
    for (const Call& call : calls) {
      const Answer answer = invoke(call);
      ASSERT_EQ(answer.code, com::hr::ok)
          << "dispid " << call.member << ": " << answer.excep.description;
    }
  }

  // The outputs as three letters: upper case when on, F or R for the direction ("FfR").
  std::string outputs() {
    std::string text;
    for (int i = 0; i < 3; ++i) {
      const OutputState state = brick().output(i);
      const char letter = state.forward ? 'f' : 'r';
      text += state.on ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    return text;
  }

  com::ComPtr<com::Unknown> object;
  com::ComPtr<com::Dispatch> dispatch;
  com::ComPtr<BrickAccess> access;
};

// A sink that records every event it gets.
class EventLog final : public com::Object<com::Dispatch> {
 public:
  struct Event {
    com::DispId id;
    std::vector<com::Variant> args;
    friend bool operator==(const Event&, const Event&) = default;
    friend void PrintTo(const Event& event, std::ostream* out) {
      *out << "event " << event.id << "(";
      for (const auto& arg : event.args) {
        com::PrintTo(arg, out);
        *out << " ";
      }
      *out << ")";
    }
  };
  com::HResult invoke(com::DispId member, com::InvokeKind, std::span<const com::Variant> args,
                      com::Variant*, com::ExcepInfo*) override {
    events.push_back({member, {args.begin(), args.end()}});
    return com::hr::ok;
  }
  std::vector<Event> events;
};

// A site with a clock the test moves, counting what the control asks of it.
class FakeSite final : public view::SiteServices {
 public:
  Clock::time_point now() const override { return time; }
  void invalidate() override { ++invalidations; }
  void wakeAt(Clock::time_point when) override { wakeRequests.push_back(when); }
  void descriptionChanged() override { ++descriptionChanges; }

  Clock::time_point time = Clock::time_point{} + 1000s;  // any point: the brick keeps its own zero
  int invalidations = 0;
  int descriptionChanges = 0;
  std::vector<Clock::time_point> wakeRequests;
};

// A painter that keeps the texts, fills and lines it was given.
class RecordingPainter final : public view::Painter {
 public:
  struct Fill {
    view::Rect area;
    view::Color color;
  };
  void fillRect(view::Rect area, view::Color color) override { fills.push_back({area, color}); }
  void frameRect(view::Rect area, view::Color) override { frames.push_back(area); }
  void line(view::Point from, view::Point to, view::Color) override { lines.push_back({from, to}); }
  void text(view::Rect area, std::string_view utf8, view::Color, int pixelHeight,
            view::TextAlign) override {
    texts.emplace_back(utf8);
    textAreas.push_back(area);
    textHeights.push_back(pixelHeight);
  }
  struct Line {
    view::Point from;
    view::Point to;
  };
  std::vector<Fill> fills;
  std::vector<view::Rect> frames;
  std::vector<std::string> texts;
  std::vector<view::Rect> textAreas;
  std::vector<int> textHeights;
  std::vector<Line> lines;
};

}  // namespace kel::sim::test
