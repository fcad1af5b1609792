#include "tests/soak/soak_run.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <sstream>
#include <string_view>

#include "app/program.h"
#include "brick_interface/identity.h"
#include "brick_interface/operations.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/soak/counting_control.h"
#include "tests/soak/soak_random.h"
#include "tests/soak/watched_window.h"

namespace kel::soak {

namespace {

using ui::headless::HeadlessToolkit;
using Milliseconds = std::chrono::milliseconds;

constexpr std::string_view kExit = "Button5";
constexpr std::size_t kHistory = 24;

class Soak {
 public:
  explicit Soak(const SoakSettings& settings) : settings_(settings), random_(settings.seed) {}

  SoakReport run() {
    while (going()) runOneProgram();
    // Moves the report out, so a Soak is good for one run.
    return std::move(report_);
  }

 private:
  bool going() const { return report_.stats.events < settings_.events && report_.failure.empty(); }

  // Keeps the first failure only, since later ones may just follow from it. The end-of-program
  // checks can therefore call it freely after a session that already failed.
  void fail(const std::string& why) {
    if (!report_.failure.empty()) return;
    std::ostringstream text;
    text << "seed " << settings_.seed << ", event " << report_.stats.events << ": " << why
         << "\nthe events before it:\n";
    for (const std::string& line : history_) text << "  " << line << '\n';
    report_.failure = text.str();
  }

  // Drops the oldest entry before adding one, so the history holds at most kHistory lines. It is
  // not cleared between programs, so a failure early in one also shows the events of the program
  // before.
  void note(std::string what) {
    if (history_.size() == kHistory) history_.pop_front();
    history_.push_back("event " + std::to_string(report_.stats.events) + ": " + std::move(what));
  }

  void runOneProgram();
  void session(HeadlessToolkit& toolkit, CountingControl& control);
  void act(WatchedWindow& window);
  void advance(WatchedWindow& window);
  void planFault(WatchedWindow& window);
  void changeBrick(WatchedWindow& window, int roll);
  void check(WatchedWindow& window, const Step& step);

  SoakSettings settings_;
  Random random_;
  SoakReport report_;
  std::deque<std::string> history_;
  // Failures without a box, summed by check() and compared with the error stream when the program
  // ends.
  std::uint64_t countedHere_ = 0;  // by the program running now
};

void Soak::runOneProgram() {
  ++report_.stats.programs;
  HeadlessToolkit toolkit;
  com::ClassRegistry registry;
  com::ComPtr<CountingControl> control;
  int created = 0;
  registry.add(brick_interface::kSpiritClsid, [&] {
    ++created;
    com::ComPtr<CountingControl> made =
        com::makeObject<CountingControl>(com::makeObject<sim::SimulatedBrick>());
    control = made.share();
    return com::ComPtr<com::Unknown>::adopt(static_cast<com::Dispatch*>(made.detach()));
  });
  toolkit.setSession([&](HeadlessToolkit& running) { session(running, *control); });

  std::ostringstream errors;
  const int exitCode = app::runProgram(toolkit, registry, errors);
  if (exitCode != 0) fail("the program ended with exit code " + std::to_string(exitCode));
  // One line for every failure that opened no box, and nothing else.
  const std::string lines = errors.str();
  const auto count = static_cast<std::uint64_t>(std::ranges::count(lines, '\n'));
  if (count != countedHere_ || (!lines.empty() && lines.back() != '\n')) {
    fail("the program wrote " + std::to_string(count) + " lines to its error stream for " +
         std::to_string(countedHere_) + " failures without a box: " + lines.substr(0, 200));
  }
  countedHere_ = 0;
  if (created != 1) fail("the brick control was created " + std::to_string(created) + " times");
  if (!control) return;
  report_.stats.calls += control->totalCalls();
  report_.stats.faultsHit += control->faultsHit();
  // The window is gone: only this test still holds the stand-in, and only the stand-in the brick.
  if (control->references() != 1) {
    fail("the window left " + std::to_string(control->references() - 1) +
         " references to the control behind");
  }
  if (control->inner().references() != 1) {
    fail("the brick has " + std::to_string(control->inner().references()) +
         " references once the window is gone");
  }
}

void Soak::session(HeadlessToolkit& toolkit, CountingControl& control) {
  WatchedWindow window(toolkit, control);
  if (const auto problem = window.startProblem()) fail("at the start, " + *problem);
  while (going() && !toolkit.exitCode()) act(window);
  // Reached with the program still running when the budget is used up or a check failed. Closing
  // the window here does not count as an exit in the statistics.
  if (!toolkit.exitCode()) toolkit.closeWindow();
}

void Soak::act(WatchedWindow& window) {
  ++report_.stats.events;
  // Out of 1000 events about 5 click Exit, 40 close an error box, 405 click another button, 250
  // let time pass, 170 change the brick and 130 plan a fault. At 5 in 1000 a program lasts some
  // 200 events on average.
  const int roll = random_.pick(1000);
  if (roll < 5) {
    note("click Exit");
    ++report_.stats.clicks[std::string(kExit)];
    window.toolkit().click(kExit);
    check(window, Step::click(kExit));
  } else if (roll < 45) {
    // A person reading the boxes: OK on one of those open, which makes room below the bound.
    HeadlessToolkit& toolkit = window.toolkit();
    std::vector<std::size_t> open;
    // The list also holds closed boxes, so the indexes of the open ones are collected first;
    // closeErrorBox takes an index into the full list.
    for (std::size_t i = 0; i < toolkit.errorBoxes().size(); ++i)
      if (toolkit.errorBoxes()[i].open) open.push_back(i);
    if (!open.empty()) {
      const std::size_t which = open[random_.below(open.size())];
      note("OK on error box " + std::to_string(which));
      toolkit.closeErrorBox(which);
      ++report_.stats.boxesClosed;
    }
    check(window, Step::quiet());
  } else if (roll < 450) {
    // The button list must not be empty, because below(0) would divide by zero.
    const std::string& button = window.buttons()[random_.below(window.buttons().size())];
    note("click " + button);
    ++report_.stats.clicks[button];
    window.toolkit().click(button);
    check(window, Step::click(button));
  } else if (roll < 700) {
    advance(window);
  } else if (roll < 870) {
    changeBrick(window, roll);
  } else {
    planFault(window);
  }
}

void Soak::advance(WatchedWindow& window) {
  HeadlessToolkit& toolkit = window.toolkit();
  const int scale = random_.pick(10);
  // Six times in ten up to 250 ms, three times up to 1 s and once up to 10 s. A draw of 0 still
  // passes through the loop once and is checked.
  Milliseconds remaining{random_.pick(scale < 6 ? 251 : scale < 9 ? 1001 : 10001)};
  note("advance " + std::to_string(remaining.count()) + " ms");
  do {
    // One tick at most per step, so that each step's error boxes belong to one handler.
    Milliseconds step = remaining;
    bool tick = false;
    if (const auto next = toolkit.timer("Timer1").nextTick()) {
      const auto untilTick = std::chrono::duration_cast<Milliseconds>(*next - toolkit.now());
      // With 250 ms to go and a tick due in 100, this steps 100 ms as a tick and leaves 150 for
      // the next turn. A tick due exactly at the end still counts as a tick.
      if (untilTick <= remaining) {
        step = untilTick;
        tick = true;
      }
    }
    toolkit.advance(step);
    remaining -= step;
    if (tick) ++report_.stats.ticks;
    check(window, tick ? Step::tick() : Step::quiet());
  } while (remaining.count() > 0 && report_.failure.empty());
}

void Soak::changeBrick(WatchedWindow& window, int roll) {
  ++report_.stats.brickChanges;
  sim::Brick& brick = window.control().inner().brick();
  // The caller passes rolls from 700 to 869: 50 of them go to the power, 70 to the touch sensors
  // and 50 to the light.
  if (roll < 750) {
    // Switched off less often than on, so that the brick answers most of the time and the
    // handlers get past their first call.
    if (brick.powered() && random_.chance(70)) {
      note("brick left on");
    } else {
      note(brick.powered() ? "brick switched off" : "brick switched on");
      brick.switchPower(!brick.powered());
    }
  } else if (roll < 820) {
    const int input = random_.pick(3);
    const bool pressed = random_.chance(50);
    note("touch sensor " + std::to_string(input) + (pressed ? " pressed" : " released"));
    brick.pressTouch(input, pressed);
  } else {
    const int input = random_.pick(3);
    // Gives -10 to 110, negative levels included.
    const int level = random_.pick(121) - 10;
    note("light at input " + std::to_string(input) + " set to " + std::to_string(level));
    brick.setLightLevel(input, level);
  }
  check(window, Step::quiet());
}

void Soak::planFault(WatchedWindow& window) {
  const brick_interface::Operation& operation =
      brick_interface::kOperations[random_.below(brick_interface::kOperations.size())];
  const int nth = 1 + random_.pick(4);
  const int times = random_.chance(20) ? 1 + random_.pick(3) : 1;
  sim::FaultPlan::Fault fault = random_.fault(operation.dispid);
  note("fault planned on " + std::string(operation.name) + " call +" + std::to_string(nth) + " x" +
       std::to_string(times) + ": " + describeFault(fault));
  if (window.control().planFault(operation.dispid, std::move(fault), nth, times)) {
    ++report_.stats.faultsPlanned;
  }
  check(window, Step::quiet());
}

void Soak::check(WatchedWindow& window, const Step& step) {
  const Outcome outcome = window.observe(step);
  report_.stats.failedCalls += outcome.failedCalls;
  report_.stats.errorBoxes += outcome.newBoxes;
  report_.stats.countedFailures += outcome.counted;
  countedHere_ += outcome.counted;
  // Counts a program once, because no further step follows after an exit: the session loop stops,
  // and an exit during a tick is a problem that ends advance().
  if (window.toolkit().exitCode()) ++report_.stats.exits;
  if (!outcome.problems.empty()) fail(outcome.problems.front());
}

}  // namespace

// Each call starts from a new Soak, so nothing carries over between runs. With zero events no
// program starts and the failure stays empty.
SoakReport runSoak(const SoakSettings& settings) {
  return Soak(settings).run();
}

}  // namespace kel::soak
