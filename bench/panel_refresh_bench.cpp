// What an outer call of the simulated control costs with its panel open and closed, and what the
// open panel's refresh costs after it, on the headless window layer: the control as the program
// hosts it (on a site, with the panel's model over its runtime), a program of 10,000 lines and a
// full timeline. Nothing is painted; what a toolkit draws is not counted.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "panel/panel_form.h"
#include "panel/panel_model.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/ui/application.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "platform/view/view_object.h"
#include "simulator/brick_access.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"
#include "tests/support/spirit1_block.h"

namespace {

using namespace kel;
using namespace std::chrono_literals;

// A site whose clock moves only when the benchmark moves it.
class StillSite final : public view::SiteServices {
 public:
  Clock::time_point now() const override { return time; }
  void invalidate() override {}
  void wakeAt(Clock::time_point) override {}
  void descriptionChanged() override {}
  Clock::time_point time = Clock::time_point{} + 24h;
};

// One call through the control's dispatch interface, as the binding makes it.
void call(com::Dispatch& control, brick_interface::Op op, std::vector<com::Variant> args = {}) {
  com::Variant result;
  control.invoke(brick_interface::dispid(op), com::InvokeKind::method, args, &result, nullptr);
}

com::Variant n(std::int16_t value) {
  return com::Variant::i2(value);
}

// Task 0 blinks A and C every 10 ms for ever, then lists 995 lines it never reaches; tasks 1 to
// 9 have 1,000 lines each and do not run: 10,000 lines of program in all, downloaded call by
// call, so that the call list is full too.
void downloadLongProgram(com::Dispatch& control) {
  using Op = brick_interface::Op;
  call(control, Op::OpenLink);
  for (std::int16_t task = 0; task < 10; ++task) {
    call(control, Op::OpenTaskBlock, {n(task)});
    int lines = 0;
    if (task == 0) {
      call(control, Op::OpenWhileBlock, {n(2), n(0), n(2), n(2), n(0)});
      call(control, Op::SwitchOn, {com::Variant::bstr("02")});
      call(control, Op::Delay, {n(2), n(1)});
      call(control, Op::SwitchOff, {com::Variant::bstr("02")});
      call(control, Op::Delay, {n(2), n(1)});
      call(control, Op::CloseWhileBlock);
      lines = 5;
    }
    for (; lines < 1000; ++lines) {
      if (lines % 3 == 0) {
        call(control, Op::SwitchOn, {com::Variant::bstr("1")});
      } else if (lines % 3 == 1) {
        call(control, Op::AddToVariable, {n(task), n(2), n(1)});
      } else {
        call(control, Op::Delay, {n(2), n(5)});
      }
    }
    call(control, Op::CloseTaskBlock);
  }
  call(control, Op::RunTask, {n(0)});
}

struct HostedBrick {
  explicit HostedBrick(bool panelOpen) {
    sim::registerSimulatedBrick(registry);
    control = registry.createLoaded(brick_interface::kSpiritClsid, test::kSpirit1Block);
    control.query(dispatch);
    control.query(access);
    control.query(panel);
    control.query(view);
    downloadLongProgram(*dispatch);
    access->brick().advanceBy(10min);  // the ring of changes is full
    view->setSite(&site);
    model = std::make_unique<panel::PanelModel>(panel->runtime());
    form = std::make_unique<panel::PanelForm>(application, *model);
    if (panelOpen) form->open();
    poll();
  }
  ~HostedBrick() {
    form.reset();
    model.reset();
    view->setSite(nullptr);
  }
  HostedBrick(const HostedBrick&) = delete;
  HostedBrick& operator=(const HostedBrick&) = delete;

  // One of "Timer an"'s reads.
  void poll() {
    com::Variant result;
    dispatch->invoke(brick_interface::dispid(brick_interface::Op::ReadValue),
                     com::InvokeKind::method, pollArgs, &result, nullptr);
    benchmark::DoNotOptimize(result);
  }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  StillSite site;
  com::ComPtr<com::Unknown> control;
  com::ComPtr<com::Dispatch> dispatch;
  com::ComPtr<sim::BrickAccess> access;
  com::ComPtr<sim::PanelAccess> panel;
  com::ComPtr<view::ViewObject> view;
  std::unique_ptr<panel::PanelModel> model;
  std::unique_ptr<panel::PanelForm> form;
  const std::array<com::Variant, 2> pollArgs{com::Variant::i2(9), com::Variant::i2(0)};
};

// One ReadValue through the control's dispatch interface, as the binding makes it: the panel
// closed (argument 0) or open (1). The site's clock stands, so the brick has nothing to run.
void BM_OuterCall(benchmark::State& state) {
  HostedBrick brick(state.range(0) != 0);
  for (auto _ : state) brick.poll();
}
BENCHMARK(BM_OuterCall)->Arg(0)->Arg(1);

// The open panel's refresh after a poll: with the clock standing (argument 0), only the call list
// moved; with the clock 33 ms on before each poll (1), task 0 blinked, so the timeline and the
// running line moved too.
void BM_RefreshAfterPoll(benchmark::State& state) {
  HostedBrick brick(true);
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    if (moving) brick.site.time += 33ms;
    brick.poll();
    brick.form->RefreshTimer();
  }
}
BENCHMARK(BM_RefreshAfterPoll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
