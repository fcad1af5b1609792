// The simulated control under random late-bound calls: any dispatch id, invoke kind and argument
// list, in any order, with time, power, sensors, planned faults, a site and an event sink that
// calls back in between. The control answers only with the results it documents, never crashes
// and never hangs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "brick_interface/properties.h"
#include "platform/com/com_ptr.h"
#include "platform/com/object.h"
#include "platform/view/painter.h"
#include "platform/view/view_object.h"
#include "simulator/error_source.h"
#include "simulator/simulated_brick.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/spirit1_block.h"

namespace {

using namespace kel;
using namespace std::chrono_literals;

// Drives one simulated control with actions drawn from the fuzz input and aborts at the first
// result outside the accepted set. Each step of the harness takes one action, and its calls go
// through a single check that judges the result code, the value's type and the error details.
// Planned faults are remembered by member and by code, because they widen what that check accepts.
// While the sink is connected, an event from the control leads back into the harness, which may
// make another call before the first has returned.
void require(bool holds) {
  if (!holds) std::abort();
}

// Lets the control's painting code run in full while nothing is drawn.
class NullPainter final : public view::Painter {
 public:
  void fillRect(view::Rect, view::Color) override {}
  void frameRect(view::Rect, view::Color) override {}
  void line(view::Point, view::Point, view::Color) override {}
  void text(view::Rect, std::string_view, view::Color, int, view::TextAlign) override {}
};

// Time stands still here until the harness moves it, so a run depends on the input alone. The
// latest wake request is kept for the harness to look at.
class Site final : public view::SiteServices {
 public:
  Clock::time_point now() const override { return time; }
  void invalidate() override {}
  void wakeAt(Clock::time_point when) override { wake = when; }
  void descriptionChanged() override {}
  Clock::time_point time = Clock::time_point{} + 1h;
  std::optional<Clock::time_point> wake;
};

class Harness;

// Calls back into the control from inside its events, a few times per input, so that nested
// calls are served while the control is reporting.
class Sink final : public com::Object<com::Dispatch> {
 public:
  explicit Sink(Harness& harness) : harness_(&harness) {}
  com::HResult invoke(com::DispId, com::InvokeKind, std::span<const com::Variant>, com::Variant*,
                      com::ExcepInfo*) override;
  // The sink is reference counted and can outlive the harness, so the raw pointer must be cleared
  // before the harness goes. Later events are still answered with ok but go nowhere.
  void detach() { harness_ = nullptr; }

 private:
  Harness* harness_;
};

class Harness {
 public:
  explicit Harness(fuzz::Input& in) : in_(in) {
    (void)control_->load(kel::test::kSpirit1Block, nullptr);
  }
  // Members are destroyed in reverse order, so the site goes before the control does. Taking the
  // site away first keeps the control from holding a dead pointer, and detaching the sink before
  // that stops any late event from calling into a harness being torn down.
  ~Harness() {
    sink_->detach();
    control_->setSite(nullptr);
  }

  void step() {
    // Seven of the sixteen values make a single call and two (14 and 15) a whole download, so
    // calls dominate while the state around them keeps changing.
    switch (in_.byte() % 16) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
        call();
        break;
      case 7:
        advance();
        break;
      case 8:
        control_->brick().switchPower(!control_->brick().powered());
        break;
      case 9:
        control_->brick().pressTouch(in_.byte() % 3, in_.byte() & 1);
        break;
      case 10:
        control_->brick().setLightLevel(in_.byte() % 3, in_.i16());
        break;
      case 11:
        planFault();
        break;
      case 12:
        moveSite();
        break;
      case 13:
        view();
        break;
      case 14:
        events();
        break;
      default:
        download();
        break;
    }
    // Holds after every kind of step, whatever light level or touch was set before.
    for (int i = 0; i < 3; ++i) require(control_->brick().inputValue(i) >= 0);
  }

  // One call drawn from the input, checked against what the control documents.
  void call() {
    const com::DispId member = pickMember();
    const bool property = member >= 1 && member <= 3;
    const brick_interface::Operation* operation = brick_interface::findOperation(member);
    com::InvokeKind kind =
        property ? (in_.byte() & 1 ? com::InvokeKind::propertyPut : com::InvokeKind::propertyGet)
                 : com::InvokeKind::method;
    if (in_.byte() >= 224) kind = static_cast<com::InvokeKind>(in_.u16());
    std::size_t count =
        operation ? operation->arity : property && kind == com::InvokeKind::propertyPut;
    if (in_.byte() >= 224) count = in_.byte() % 8;
    std::vector<com::Variant> args;
    for (std::size_t i = 0; i < count; ++i) args.push_back(argument(operation));
    check(member, kind, args);
  }

  void check(com::DispId member, com::InvokeKind kind, const std::vector<com::Variant>& args) {
    // Bit 0 leaves out the result and bit 1 the error details, as a caller may pass null for
    // either. What was left out is not checked below.
    const std::uint8_t outputs = in_.byte();
    com::Variant result;
    com::ExcepInfo excep;
    const com::HResult code = control_->invoke(member, kind, args, outputs & 1 ? nullptr : &result,
                                               outputs & 2 ? nullptr : &excep);
    const bool faulted = faulted_.contains(member);
    switch (code) {
      case com::hr::ok:
        // A member with a planned fault may answer with a planned value of any type, so its type
        // says nothing.
        if (!faulted && !(outputs & 1)) require(result.type() == expectedType(member, kind));
        break;
      case com::hr::exception:
        // A planned failure with this very code comes back bare, as from a control that
        // gives no error information.
        if ((outputs & 2) || (faulted && plannedCodes_.contains(code))) break;
        require(excep.source == sim::kErrorSource);
        // A planned failure may carry an empty sentence, since its text is drawn with a length
        // from 0 to 12.
        require(faulted || !excep.description.empty());
        break;
      // These refusals are accepted from any call; whether the arguments deserved them is not
      // checked.
      case com::hr::memberNotFound:
      case com::hr::badParamCount:
      case com::hr::typeMismatch:
      case com::hr::overflow:
        break;
      default:
        // Any other code must have been planned. The codes are kept in one set for all members, so
        // a code planned for one faulted member is accepted from another as well.
        require(faulted && plannedCodes_.contains(code));
    }
  }

  // A call can raise an event that leads back here, so the budget is spent before the nested call
  // is made. That bounds the recursion to eight nested calls per input.
  void callback() {
    if (callbacks_ == 0) return;
    --callbacks_;
    call();
  }

 private:
  static com::VarType expectedType(com::DispId member, com::InvokeKind kind) {
    if (member >= 1 && member <= 3) {
      return (static_cast<unsigned>(kind) & 4) ? com::VarType::empty : com::VarType::i4;
    }
    const brick_interface::Operation* operation = brick_interface::findOperation(member);
    return operation->result == brick_interface::Result::int16 ? com::VarType::i2
                                                               : com::VarType::boolean;
  }

  com::DispId pickMember() {
    const std::uint8_t how = in_.byte();
    const auto& operations = brick_interface::kOperations;
    const auto& properties = brick_interface::kProperties;
    if (how < 200) return operations[how % operations.size()].dispid;
    if (how < 220) return properties[how % properties.size()].dispid;
    if (how < 240) return static_cast<com::DispId>(in_.byte()) - 10;
    return in_.i32();
  }

  std::int16_t number() {
    const std::uint8_t how = in_.byte();
    // Small numbers from -5 to 34, around the edges of likely ranges: 0 gives -5, 39 gives 34 and
    // 40 gives -5 again.
    if (how < 200) return static_cast<std::int16_t>(how % 40 - 5);
    return in_.i16();
  }

  com::Bstr list() {
    std::u16string units;
    for (std::size_t n = in_.byte() % 6; n > 0; --n) {
      const std::uint8_t c = in_.byte();
      // Mostly digits from 0 to 3; the rare other unit can be anything, a lone surrogate included.
      units.push_back(c < 240 ? static_cast<char16_t>(u'0' + c % 4)
                              : static_cast<char16_t>(in_.u16()));
    }
    return com::Bstr(units);
  }

  com::Variant argument(const brick_interface::Operation* operation) {
    switch (in_.byte() % 10) {
      case 0:
        return com::Variant::i4(in_.i32());
      case 1:
        return com::Variant::booleanBits(in_.i16());
      case 2:
        return com::Variant();
      case 3:
        return com::Variant::bstr(list());
      case 4:
        return com::Variant::i2(in_.i16());
      default:
        return operation && std::ranges::count(operation->parameters(),
                                               brick_interface::Param::outputList) > 0
                   ? com::Variant::bstr(list())
                   : com::Variant::i2(number());
    }
  }

  void advance() {
    const auto before = control_->brick().now();
    // One byte in four stretches the step a hundredfold, so long waits are reached with few input
    // bytes.
    const auto step = sim::VirtualTime(in_.u16()) * (in_.byte() % 4 == 0 ? 100 : 1);
    (void)control_->brick().advanceBy(step);
    require(control_->brick().now() >= before);
  }

  void planFault() {
    const com::DispId member = pickMember();
    const int nth = 1 + in_.byte() % 4;
    const int times = in_.byte() % 3;  // 0: for good
    sim::FaultPlan::Fault fault;
    switch (in_.byte() % 3) {
      case 0:
        fault = sim::FaultPlan::failWith(in_.i32());
        // The code is noted here because the fault is moved away below, and the check needs it to
        // recognise the planned result.
        plannedCodes_.insert(fault.code);
        break;
      case 1:
        fault = sim::FaultPlan::raise(std::string(in_.text(12)));
        break;
      default:
        fault = sim::FaultPlan::answerWith(argument(nullptr));
        break;
    }
    // Never taken out again, so checks on this member stay relaxed even after the fault has run
    // its course.
    faulted_.insert(member);
    control_->faults().add(member, std::move(fault), nth, times);
  }

  void moveSite() {
    switch (in_.byte() % 3) {
      case 0:
        control_->setSite(sited_ ? nullptr : &site_);
        sited_ = !sited_;
        break;
      case 1:
        site_.time += std::chrono::milliseconds(in_.u16());
        break;
      default:
        // A due request is cleared before waking the control, so that a new one made during the
        // wake is not lost. The control is woken even when nothing is due.
        if (site_.wake && *site_.wake <= site_.time) site_.wake.reset();
        control_->wake();
        break;
    }
  }

  void view() {
    NullPainter painter;
    // Sizes may be negative or zero, and points run from -99 to 99 because the remainder keeps its
    // sign.
    const view::Size size{in_.i16(), in_.i16()};
    const view::Point at{in_.i16() % 100, in_.i16() % 100};
    const auto button = in_.byte() & 1 ? view::MouseButton::left : view::MouseButton::right;
    switch (in_.byte() % 4) {
      case 0:
        control_->paint(painter, size);
        break;
      case 1:
        control_->mousePress(at, button);
        break;
      case 2:
        control_->mouseRelease(at, button);
        break;
      default:
        require(!control_->accessibleDescription().empty());
        break;
    }
  }

  void events() {
    if (cookie_) {
      require(control_->unadvise(*cookie_) == com::hr::ok);
      cookie_.reset();
      return;
    }
    std::uint32_t cookie = 0;
    require(control_->advise(brick_interface::kDSpiritEventsIid, sink_.get(), &cookie) ==
            com::hr::ok);
    cookie_ = cookie;
  }

  // A download of well-formed block structure with drawn operands, so that the recorder and the
  // interpreter see nesting and loops beyond what random calls assemble.
  void download() {
    using brick_interface::dispid;
    using brick_interface::Op;
    const auto task = com::Variant::i2(static_cast<std::int16_t>(in_.byte() % 10));
    check(dispid(Op::OpenLink), com::InvokeKind::method, {});
    check(dispid(Op::OpenTaskBlock), com::InvokeKind::method, {task});
    std::vector<com::DispId> open;
    for (std::size_t n = in_.byte() % 24; n > 0; --n) {
      const std::uint8_t what = in_.byte() % 8;
      if (what == 0 && open.size() < 6) {
        static constexpr std::array<com::DispId, 3> kOpeners{
            dispid(Op::OpenWhileBlock), dispid(Op::OpenRepeatBlock), dispid(Op::OpenIfBlock)};
        const com::DispId opener = kOpeners[in_.byte() % 3];
        check(opener, com::InvokeKind::method,
              operands(opener == dispid(Op::OpenRepeatBlock) ? 2 : 5));
        open.push_back(opener);
      } else if (what == 1 && !open.empty()) {
        const com::DispId opener = open.back();
        open.pop_back();
        check(opener == dispid(Op::OpenWhileBlock)    ? dispid(Op::CloseWhileBlock)
              : opener == dispid(Op::OpenRepeatBlock) ? dispid(Op::CloseRepeatBlock)
                                                      : dispid(Op::CloseIfBlock),
              com::InvokeKind::method, {});
      } else {
        call();
      }
    }
    check(dispid(Op::CloseTaskBlock), com::InvokeKind::method, {});
    check(dispid(Op::RunTask), com::InvokeKind::method, {task});
  }

  std::vector<com::Variant> operands(int count) {
    std::vector<com::Variant> out;
    for (int i = 0; i < count; ++i) {
      static constexpr std::array<std::int16_t, 3> kKinds{0, 2, 9};
      // Five operands form a comparison: kind, number, relation, kind, number. Two are just a kind
      // and a number.
      const bool kindSlot = count == 5 ? (i == 0 || i == 3) : i == 0;
      const bool relation = count == 5 && i == 2;
      out.push_back(com::Variant::i2(kindSlot   ? kKinds[in_.byte() % 3]
                                     : relation ? static_cast<std::int16_t>(in_.byte() % 4)
                                                : static_cast<std::int16_t>(in_.byte() % 12)));
    }
    return out;
  }

  fuzz::Input& in_;
  com::ComPtr<sim::SimulatedBrick> control_ = com::makeObject<sim::SimulatedBrick>();
  // The sink only stores the address, so it can be given the harness while that is still being
  // built.
  com::ComPtr<Sink> sink_ = com::makeObject<Sink>(*this);
  std::optional<std::uint32_t> cookie_;
  Site site_;
  bool sited_ = false;
  int callbacks_ = 8;
  std::set<com::DispId> faulted_;
  std::set<com::HResult> plannedCodes_;  // of planned failures
};

// Defined down here because it needs the complete harness.
com::HResult Sink::invoke(com::DispId, com::InvokeKind, std::span<const com::Variant>,
                          com::Variant*, com::ExcepInfo*) {
  if (harness_) harness_->callback();
  return com::hr::ok;
}

}  // namespace

// Every step reads at least one byte, so the loop ends; a step begun near the end is finished with
// zeros.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::Input in(data, size);
  Harness harness(in);
  while (!in.empty()) harness.step();
  return 0;
}
