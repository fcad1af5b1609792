// The brick's panel as a person uses it, beside the main window with the simulated brick, on the
// headless layer: time is the fake clock, so every tick, refresh and second of brick time comes
// when the scenario moves it. The widget tests on Qt and Win32 keep what only a real toolkit
// shows: focus, the tab chain, keys, dialogs and pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "brick/spirit_debugger.h"
#include "engine/time_text.h"
#include "language/compile.h"
#include "language/download.h"
#include "panel/panel_windows.h"
#include "panel/timeline_view.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/panel_access.h"
#include "simulator/registration.h"

namespace kel::panel {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Form1 with the simulated brick and its panel on offer, as the program's entry point makes them.
class PanelOnHeadless {
 public:
  // The registry is filled before the form is made with it, and the panels are offered to the form
  // before create() and show(), so the window appears with the panel already on offer.
  PanelOnHeadless() {
    sim::registerSimulatedBrick(registry);
    form = std::make_unique<app::TForm1>(application, registry);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
  }
  // The form goes first, while the panels, registry, application and toolkit it was set up with
  // still exist. As the last member it would go first anyway; the reset spells the order out.
  ~PanelOnHeadless() { form.reset(); }
  PanelOnHeadless(const PanelOnHeadless&) = delete;
  PanelOnHeadless& operator=(const PanelOnHeadless&) = delete;

  // A double-click on the brick (or Enter, Space, the accessible action): the site opens it.
  void open() { toolkit.site("Spirit1").open(); }
  ui::headless::HeadlessWindow& main() const { return toolkit.window("Form1"); }
  ui::headless::HeadlessWindow& window() const { return toolkit.window("Panel"); }
  // Throws instead of following a null pointer, so a scenario that forgets open() fails with a
  // clear message. A closed panel is still found here, which is how a scenario can ask it whether
  // it listens.
  PanelForm& panel() {
    PanelForm* opened = panels.panel(runtime());
    if (!opened) throw std::logic_error("the panel was never opened");
    return *opened;
  }
  // Asks the hosted control for the simulator's PanelAccess interface afresh on each call and
  // caches nothing. A control without that interface ends the scenario with an exception.
  sim::BrickRuntime& runtime() {
    com::ComPtr<sim::PanelAccess> access;
    const auto control = com::ComPtr<com::Unknown>::retain(&form->Spirit1.control());
    if (com::failed(control.query(access)) || !access)
      throw std::logic_error("the hosted control is not the simulated brick");
    return access->runtime();
  }
  // Lets the loop run: ticks, wake-ups and the panel's refresh (at most every 33 ms) come.
  void wait(milliseconds span) { toolkit.advance(span); }
  std::string label(const char* name) const { return form->component<ui::Label>(name).text(); }
  // " to 12.300 s:", how the timeline's words say where its window ends.
  static std::string windowEnd(std::chrono::milliseconds end) {
    // Adding 1000 and dropping the first digit keeps the leading zeros of the milliseconds: 12005
    // ms gives 12 and 1005, so "12.005", where the bare remainder would give "12.5". This holds
    // for times from zero up.
    return " to " + std::to_string(end.count() / 1000) + "." +
           std::to_string(1000 + end.count() % 1000).substr(1) + " s:";
  }

  // Members are built in the order they are declared: the application needs the toolkit, and the
  // panels need the application. Moving one above what it uses would hand it a reference to an
  // object not yet built.
  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  PanelWindows panels{application};
  std::unique_ptr<app::TForm1> form;
};

// The name becomes part of the GoogleTest test name, so it must be unique in the table and made of
// letters, digits or underscores. PrintTo makes a failure show the name instead of the raw bytes
// of the struct.
struct Scenario {
  const char* name;
  std::function<void(PanelOnHeadless&)> run;
  friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
};

const Scenario kScenarios[] = {
    {"OpensOnceAndComesToTheFrontWhenAskedAgain",
     [](PanelOnHeadless& p) {
       // Asks the panel windows directly, since p.panel() would throw on the null that is expected
       // here.
       EXPECT_EQ(p.panels.panel(p.runtime()), nullptr) << "nothing is made before it is asked for";
       p.open();
       PanelForm& panel = p.panel();
       EXPECT_TRUE(p.window().shown());
       EXPECT_EQ(panel.caption(), "Brick panel");
       EXPECT_TRUE(panel.listening());
       p.open();
       // Compares addresses, so a second panel that merely looked the same would fail.
       EXPECT_EQ(&p.panel(), &panel) << "asked again: the same panel";
     }},
    {"ClosedItStopsListeningLeavesTheBrickAsItWasAndOpensAgain",
     [](PanelOnHeadless& p) {
       p.open();
       // Taken before closing, so that the comparison below shows the brick's description
       // untouched by it.
       const std::string before = p.form->Spirit1.accessibleDescription();
       p.toolkit.closeWindow("Panel");
       EXPECT_FALSE(p.panel().listening()) << "a closed panel does not listen";
       EXPECT_FALSE(p.toolkit.exitCode()) << "closing the panel does not end the loop";
       EXPECT_EQ(p.form->Spirit1.accessibleDescription(), before);
       p.main().click("Button2");  // "Verbindung?": the main window goes on as before
       EXPECT_EQ(p.form->Button2.caption(), "OK");
       p.open();
       EXPECT_TRUE(p.window().shown());
       EXPECT_TRUE(p.panel().listening());
     }},
    {"ALightLevelSetOnThePanelReachesLabel2OnTheNextTick",
     [](PanelOnHeadless& p) {
       p.main().click("Button7");  // "Timer an": input 2 is a light input, input 1 touch
       p.open();
       PanelForm& panel = p.panel();
       // The arrays count from zero and the names from one: levels[1] is the slider "Level2" of
       // input 2, and inputValue(1) below reads the same input.
       EXPECT_TRUE(panel.levels[1]->enabled());
       EXPECT_EQ(panel.levels[1]->maximum(), 100);
       EXPECT_FALSE(panel.presses[1]->enabled());
       EXPECT_TRUE(panel.presses[0]->enabled()) << "input 1 is touch";
       EXPECT_FALSE(panel.levels[0]->enabled());
       // rfind with position 0 looks for a match at the very start only, so this is a "starts
       // with" check. The rest of the label may change freely.
       EXPECT_EQ(panel.inputLabels[1]->text().rfind("Input 2: light", 0), 0u)
           << panel.inputLabels[1]->text();

       // The slider acts on the brick at once, but the main window learns of it only by polling.
       // No fake time passes between the slide and the two checks, so the label must still be old;
       // the 200 ms wait then lets a tick come.
       p.window().slide("Level2", 100);
       EXPECT_EQ(p.runtime().brick().inputValue(1), 100);
       EXPECT_NE(p.label("Label2"), "100") << "Label2 waits for the main window's tick";
       p.wait(milliseconds(200));
       EXPECT_EQ(p.label("Label2"), "100");
       p.window().slide("Level2", 90);
       p.wait(milliseconds(200));
       EXPECT_EQ(p.label("Label2"), "90");
       EXPECT_THROW(p.window().slide("Level1", 50), std::logic_error)
           << "a touch input has no level to set";
     }},
    {"ATouchInputIsPressedWhileHeldAndStaysPressedByItsToggle",
     [](PanelOnHeadless& p) {
       p.main().click("Button7");
       p.open();
       // Press and release are separate steps so that the value in between can be read: 1 while
       // held, 0 once let go. The toggle below keeps the 1 with no button held, until it is
       // toggled a second time.
       p.window().holdDown("Press1");
       EXPECT_EQ(p.runtime().brick().inputValue(0), 1) << "held down";
       p.window().letGo("Press1");
       EXPECT_EQ(p.runtime().brick().inputValue(0), 0);
       p.window().toggle("Held1");
       EXPECT_TRUE(p.panel().heldToggles[0]->checked());
       EXPECT_EQ(p.runtime().brick().inputValue(0), 1) << "held by the toggle";
       p.wait(milliseconds(200));
       EXPECT_EQ(p.label("Label1"), "1");
       p.window().toggle("Held1");
       EXPECT_EQ(p.runtime().brick().inputValue(0), 0);
     }},
    {"PausedTheBrickStandsStillWhileThePollingGoesOn",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");  // LOOP
       p.main().click("Button6");   // Start Task
       p.main().click("Button7");   // Timer an
       p.open();
       p.wait(seconds(1));
       p.window().toggle("Pause");
       // Read right after the pause. Two seconds of fake time follow, and the brick's clock must
       // still show exactly this value, although the main window keeps calling the brick.
       const auto stood = p.runtime().brick().now();
       p.wait(seconds(2));
       EXPECT_EQ(p.runtime().brick().now(), stood);
       // The main window's polling went on; each call is in the trace, newest first.
       const auto& lines = p.panel().Trace.lines();
       // Must stop the scenario when the trace is empty, because front() on an empty container is
       // undefined.
       ASSERT_FALSE(lines.empty());
       EXPECT_NE(lines.front().find("ReadValue(9, 2) -> "), std::string::npos) << lines.front();
       p.window().toggle("Pause");
       p.wait(seconds(1));
       EXPECT_GT(p.runtime().brick().now(), stood) << "running again";
     }},
    {"EachSpeedRunsTheBrickThatManyTimesFasterAndSaysSo",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");
       p.main().click("Button6");
       p.open();
       // The index is the slider's step and the factor is what that step means. The last row goes
       // from 100x back to 1x, so slowing down is covered as well as speeding up.
       const struct {
         int index;
         int factor;
         const char* shown;
       } speeds[] = {{1, 2, "Speed: 2x"}, {4, 100, "Speed: 100x"}, {0, 1, "Speed: 1x"}};
       // The brick catches up with its clock on every call: "Verbindung?" makes one.
       const auto brickTime = [&] {
         p.main().click("Button2");
         return p.runtime().brick().now();
       };
       for (const auto& speed : speeds) {
         SCOPED_TRACE(speed.shown);
         p.window().slide("Speed", speed.index);
         EXPECT_EQ(p.panel().SpeedLabel.text(), speed.shown);
         // Read after the slider has moved, so no time at the old speed is counted. The clicks
         // take no fake time, so the difference can be compared exactly: 100 ms at 100x must give
         // 10 s of brick time.
         const auto from = brickTime();
         p.wait(milliseconds(100));
         EXPECT_EQ(brickTime() - from, milliseconds(100) * speed.factor);
       }
     }},
    {"AClickOrADragOnTheTimelineTakesTheDebuggedBrickThere",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");
       p.open();
       // Held by a debugger through the control's debugging interface, as the editor holds it.
       auto debugging = brick::SpiritDebugger::of(p.form->Spirit1);
       ASSERT_TRUE(debugging);
       debugging->Begin();
       p.form->Spirit1.RunTask(0);
       debugging->Resume();
       p.wait(milliseconds(3000));
       debugging->Pause();
       p.wait(milliseconds(100));
       const auto begun = std::chrono::milliseconds(debugging->Begun());
       const auto at = p.runtime().brick().now();
       ASSERT_EQ(at - begun, milliseconds(3000));
       EXPECT_EQ(p.window()
                     .description("Timeline")
                     .rfind("Paused by the debugger at " + sim::timeText(at) + ". ", 0),
                 0u)
           << p.window().description("Timeline");
       const view::Rect bounds = p.panel().Timeline.bounds();
       const view::Size size{bounds.width, bounds.height};
       // The timeline follows the newest moment, the paused one, as it follows the clock.
       const TimelineWindow following;
       const auto start = p.runtime().history().start();
       const auto begin = following.begin(at, start);
       const auto end = following.end(at, start);
       const int second = timelineX(begun + milliseconds(1200), begin, end, size);
       p.window().mouse("Timeline", ui::CanvasMouse::press, {second, 40});
       p.window().mouse("Timeline", ui::CanvasMouse::release, {second, 40});
       const auto clicked = timelineTimeAt(second, begin, end, size);
       EXPECT_EQ(p.runtime().brick().now(), clicked);
       const auto pixel = (end - begin) / std::max(1, bounds.width - kTimelineLabelWidth - 4);
       EXPECT_LE(std::chrono::abs(clicked - begun - milliseconds(1200)), pixel);
       // LOOP in its second pass: on A B C from 1 s to 1.5 s.
       EXPECT_TRUE(p.runtime().brick().output(0).on);
       // The cursor dragged to 2.2 s, and the brick with it on the way.
       const int twoPointTwo = timelineX(begun + milliseconds(2200), begin, end, size);
       p.window().mouse("Timeline", ui::CanvasMouse::press, {second, 40});
       p.window().mouse("Timeline", ui::CanvasMouse::drag, {(second + twoPointTwo) / 2, 40});
       p.window().mouse("Timeline", ui::CanvasMouse::drag, {twoPointTwo, 40});
       p.window().mouse("Timeline", ui::CanvasMouse::release, {twoPointTwo, 40});
       EXPECT_EQ(p.runtime().brick().now(), timelineTimeAt(twoPointTwo, begin, end, size));
       EXPECT_EQ(debugging->Frontier(), at.count()) << "the run ahead is kept";
       EXPECT_TRUE(debugging->Paused());
       debugging->End();
     }},
    {"TheTimelineScrollsBackByKeysAndFollowsAgainOnEnd",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");
       p.open();
       p.window().slide("Speed", 4);  // 100x: half a minute of brick time in 0.3 s
       p.main().click("Button6");
       p.wait(milliseconds(300));
       p.window().toggle("Pause");  // the brick stands still from here on
       const auto now = p.runtime().brick().now();
       // The keys below go back eleven seconds in all, so the run must be longer than that for the
       // expected window ends to lie within it.
       ASSERT_GT(now, seconds(20));
       const auto shown = [&] { return p.panel().Timeline.accessibleText(); };
       // Left moves the window's end back by one second and Page Up by ten more. With the brick at
       // 30 s, the ends would read 29 s and then 19 s.
       p.window().key("Timeline", ui::CanvasKey::left);
       EXPECT_NE(shown().find(PanelOnHeadless::windowEnd(now - seconds(1))), std::string::npos)
           << shown();
       p.window().key("Timeline", ui::CanvasKey::pageUp);
       EXPECT_NE(shown().find(PanelOnHeadless::windowEnd(now - seconds(11))), std::string::npos)
           << shown();
       // With the brick paused, the current moment is still the value read above, so End must
       // bring the window back to exactly that time.
       p.window().key("Timeline", ui::CanvasKey::end);
       EXPECT_NE(shown().find(PanelOnHeadless::windowEnd(now)), std::string::npos) << shown();
       // The timeline said where the run stood: B left on after the loop's five seconds.
       EXPECT_NE(shown().find("output B on"), std::string::npos) << shown();
       EXPECT_EQ(p.panel().Note.text().rfind("Task 0 ended at ", 0), 0u) << p.panel().Note.text();
     }},
    {"ScreenReadersReadTheBrickTheProgramAndTheTimeline",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");
       p.main().click("Button6");
       p.open();
       // As a reader asks the window for them.
       const std::string brick = p.window().description("Brick");
       EXPECT_NE(brick.find("program 3 selected, task 0 running"), std::string::npos) << brick;
       const std::string program = p.window().description("Program");
       EXPECT_NE(program.find("repeat 5 times  # pass 1 of 5\n    on A B C\n"), std::string::npos)
           << program;
       // The corner's live clock, as it is drawn, then the stretch shown.
       const std::string live = "Following the clock, live " +
                                kel::sim::timeText(p.runtime().brick().now()) + ". Timeline from ";
       EXPECT_EQ(p.window().description("Timeline").rfind(live, 0), 0u)
           << p.window().description("Timeline");
       p.wait(milliseconds(1100));  // the next pass, and the panel's refresh after it
       EXPECT_NE(p.window().description("Program").find("repeat 5 times  # pass 2 of 5\n"),
                 std::string::npos)
           << "made when asked, they say where the run is now";
     }},
    {"TheProgramMarksEachBlockWithWhatItDidAsTheTaskRuns",
     [](PanelOnHeadless& p) {
       // The panel is opened before any example is downloaded, so it has to pick up each new
       // program while it is already showing.
       p.open();
       // The program view's line that opens the block, as a screen reader reads it.
       const auto line = [&](const char* opens) {
         const std::string text = p.panel().Program.accessibleText();
         const std::size_t at = text.find(opens);
         return at == std::string::npos ? "(no line " + std::string(opens) + ") " + text
                                        : text.substr(at, text.find('\n', at) - at);
       };
       // The waits are matched to the length of a pass, one second in both loops. LOOP is looked
       // at 250 ms, 1250 ms and so on after the start, and at 5250 ms it is done. WHILE is looked
       // at every three seconds, which gives passes 1, 4, 7 and 10, and the end at 12250 ms. The
       // last row leaves input 1 held, so a row added after it would start with the input pressed.
       const struct {
         const char* button;  // the main window's example
         const char* opens;
         std::function<void()> before;  // what a person does before Start Task
         milliseconds wait;             // after the start, then again between the marks
         std::vector<std::string> marks;
       } runs[] = {
           {"Button10",
            "repeat 5 times",
            [] {},
            milliseconds(1000),
            {"pass 1 of 5", "pass 2 of 5", "pass 3 of 5", "pass 4 of 5", "pass 5 of 5",
             "done, 5 passes"}},
           {"Button9",
            "while var 3 < 11",
            [] {},
            milliseconds(3000),
            {"true, pass 1", "true, pass 4", "true, pass 7", "true, pass 10",
             "false after 10 passes"}},
           {"Button11", "if input 1 = 1", [] {}, milliseconds(1000), {"false, took else (test 1)"}},
           {"Button11",
            "if input 1 = 1",
            [&] { p.window().toggle("Held1"); },
            milliseconds(1000),
            {"true, took then (test 1)"}},
       };
       for (const auto& run : runs) {
         SCOPED_TRACE(std::string(run.button) + ": " + run.opens);
         p.main().click(run.button);
         // Gives the panel time to refresh after the download. The exact comparison that follows
         // also shows that the mark of an earlier run of the same example is gone.
         p.wait(milliseconds(100));
         EXPECT_EQ(line(run.opens), run.opens) << "downloaded, not run: no mark";
         // Runs after the download and before the start, so that a held input is already pressed
         // when the task makes its test.
         run.before();
         p.main().click("Button6");  // Start Task
         // Puts every look a quarter of a second into a pass, away from the moment when one pass
         // changes to the next.
         p.wait(milliseconds(250));
         for (const std::string& mark : run.marks) {
           EXPECT_EQ(line(run.opens), std::string(run.opens) + "  # " + mark);
           p.wait(run.wait);
         }
       }
     }},
    {"ResetOnThePanelIsMarkedOnTheTimelineWhereItHappened",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");  // LOOP
       p.main().click("Button6");   // Start Task
       p.open();
       p.wait(milliseconds(1200));
       // Read before the click, and no fake time passes between the two, so the mark must carry
       // this very moment. A reset at 1200 ms has to read " Reset at 1.200 s." at the end of the
       // timeline's text.
       const auto at = std::chrono::duration_cast<milliseconds>(p.runtime().brick().now());
       p.window().click("Reset");
       p.wait(milliseconds(100));
       const std::string shown = p.panel().Timeline.accessibleText();
       const std::string mark = " Reset at " + std::to_string(at.count() / 1000) + "." +
                                std::to_string(1000 + at.count() % 1000).substr(1) + " s.";
       EXPECT_TRUE(shown.ends_with(mark)) << shown;
       EXPECT_NE(shown.find("output A off"), std::string::npos) << shown;
     }},
    {"AfterResetNoNoteSaysAnOutputIsLeftOn",
     [](PanelOnHeadless& p) {
       p.main().click("Button10");  // LOOP: it ends with output B on
       p.main().click("Button6");
       p.open();
       p.wait(seconds(6));
       EXPECT_NE(p.panel().Note.text().find("left output B on"), std::string::npos)
           << p.panel().Note.text();
       EXPECT_NE(p.window().description("Program").find("left output B on"), std::string::npos);
       p.window().click("Reset");
       p.wait(milliseconds(100));
       EXPECT_EQ(p.panel().Note.text(), "");
       EXPECT_EQ(p.window().description("Program").find("left output B on"), std::string::npos)
           << p.window().description("Program");
     }},
    {"TimePassesOnThePanelWhileATaskOnlyWaits",
     [](PanelOnHeadless& p) {
       // A touch sensor nobody presses: the task only waits, and passes its while again and again.
       language::download(
           language::compile("Program 3\ninput 1 is touch\nwhile input 1 = 0\n  nothing\n"),
           p.form->Spirit1);
       p.main().click("Button6");  // Start Task
       p.open();
       // The live clock as the timeline's corner says it, and the while's pass on its line.
       const auto live = [&] {
         const std::string said = p.window().description("Timeline");
         return said.substr(0, said.find(". Timeline"));
       };
       const auto mark = [&] {
         const std::string text = p.window().description("Program");
         const std::size_t at = text.find("while input 1 = 0");
         return text.substr(at, text.find('\n', at) - at);
       };
       const int paintsBefore = p.window().changes("Timeline");
       const int programBefore = p.window().changes("Program");
       std::string clock = live();
       std::string passes = mark();
       for (int frame = 0; frame < 30; ++frame) {
         p.wait(milliseconds(33));
         const std::string now = live();
         EXPECT_NE(now, clock) << "the clock stood at " << now << " in frame " << frame;
         clock = now;
       }
       EXPECT_EQ(live(), "Following the clock, live " +
                             kel::sim::timeText(p.runtime().clock().at(p.toolkit.now())));
       EXPECT_NE(mark(), passes) << "the while's pass count goes on: " << mark();
       EXPECT_GE(p.window().changes("Timeline") - paintsBefore, 30) << "a frame each 33 ms";
       // What the brick moved meanwhile (the passes) comes with the same frames, not between them.
       EXPECT_LE(p.window().changes("Timeline") - paintsBefore, 31) << "one frame each 33 ms";
       EXPECT_LE(p.window().changes("Program") - programBefore, 31);
       // Paused, time stands and so does the panel.
       p.window().toggle("Pause");
       p.wait(milliseconds(100));
       const int paused = p.window().changes("Timeline");
       clock = live();
       p.wait(seconds(1));
       EXPECT_EQ(live(), clock);
       EXPECT_EQ(p.window().changes("Timeline"), paused) << "no repaint while nothing passes";
       p.window().toggle("Pause");
       p.wait(milliseconds(100));
       EXPECT_NE(live(), clock) << "resumed, it goes on";
     }},
    {"ATouchSensorOnAnInputSetUpAsNoneIsPressedAndReadsRaw",
     [](PanelOnHeadless& p) {
       p.open();  // nothing set up: every input is of kind none, in raw mode
       PanelForm& panel = p.panel();
       EXPECT_TRUE(panel.presses[0]->enabled()) << "a pupil who forgot the setup can press it";
       EXPECT_TRUE(panel.heldToggles[0]->enabled());
       EXPECT_TRUE(panel.levels[0]->visible()) << "and still set its raw level";
       EXPECT_EQ(panel.presses[0]->accessibleName(), "Press input 1 (none)");
       p.window().holdDown("Press1");
       EXPECT_EQ(p.runtime().brick().inputValue(0), 0) << "pressed: raw 0";
       p.window().letGo("Press1");
       EXPECT_EQ(p.runtime().brick().inputValue(0), 1023) << "released: raw 1023";
       p.window().toggle("Held1");
       EXPECT_EQ(p.runtime().brick().inputValue(0), 0) << "held by its toggle";
       p.wait(milliseconds(100));
       EXPECT_EQ(panel.inputLabels[0]->text(), "Input 1: none, reads 0");
     }},
    {"EachTaskOfTheProgramStartsAndStopsOnItsOwn",
     [](PanelOnHeadless& p) {
       language::download(language::compile("Program 3\nTask 0\n  on A\n  while var 1 = 0\n"
                                            "    wait 0.10 s\nTask 2\n  on C\n  while var 1 = 0\n"
                                            "    wait 0.10 s\n"),
                          p.form->Spirit1);
       p.open();
       PanelForm& panel = p.panel();
       EXPECT_EQ(panel.TaskNumber.accessibleName(), "Task to run or stop");
       EXPECT_FALSE(panel.StopTask.enabled()) << "task 0 does not run yet";
       p.window().click("RunTask");
       EXPECT_TRUE(p.runtime().brick().taskRunning(0));
       EXPECT_EQ(panel.TaskLabel.text(), "Task 0 runs");
       p.window().slide("TaskNumber", 1);
       EXPECT_EQ(panel.TaskLabel.text(), "Task 1: none");
       EXPECT_FALSE(panel.RunTask.enabled()) << "nothing stored as task 1";
       p.window().slide("TaskNumber", 2);
       EXPECT_EQ(panel.RunTask.accessibleName(), "Run task 2");
       EXPECT_EQ(panel.StopTask.accessibleName(), "Stop task 2");
       EXPECT_EQ(panel.TaskNumber.accessibleValue(), "task 2");
       p.window().click("RunTask");
       p.wait(milliseconds(300));
       EXPECT_TRUE(p.runtime().brick().taskRunning(0));
       EXPECT_TRUE(p.runtime().brick().taskRunning(2));
       p.window().click("StopTask");
       EXPECT_FALSE(p.runtime().brick().taskRunning(2)) << "task 2 stopped";
       EXPECT_TRUE(p.runtime().brick().taskRunning(0)) << "task 0 goes on";
       EXPECT_TRUE(p.runtime().brick().output(2).on) << "its output stays as it left it";
       EXPECT_EQ(panel.TaskLabel.text(), "Task 2 stopped");
       EXPECT_FALSE(panel.StopTask.enabled());
     }},
    {"EachSaveListsItsKindOfFileAndTheNoteSaysWhere",
     [](PanelOnHeadless& p) {
       p.open();
       struct Save {
         const char* button;
         const char* filter;
         const char* pattern;
         const char* suggested;
         const char* note;
       };
       const Save saves[] = {
           {"SaveCsv", "CSV files", "*.csv", "timeline.csv", "Saved the timeline to "},
           {"SaveInputs", "CSV files", "*.csv", "inputs.csv", "Saved the inputs to "},
       };
       const std::filesystem::path folder =
           std::filesystem::temp_directory_path() / ("kel-panel-saves-" + std::to_string(getpid()));
       std::filesystem::create_directories(folder);
       for (const Save& save : saves) {
         SCOPED_TRACE(save.button);
         p.window().click(save.button);
         ASSERT_EQ(p.toolkit.fileDialogs().size(), 1u);
         const ui::FileQuestion& asked = p.toolkit.fileDialogs()[0].question;
         EXPECT_EQ(asked.filterName, save.filter);
         EXPECT_EQ(asked.patterns, std::vector<std::string>{save.pattern});
         EXPECT_EQ(asked.suggestedName, save.suggested);
         const std::string path = (folder / save.suggested).string();
         p.toolkit.answerFile(path);
         EXPECT_TRUE(std::filesystem::exists(path));
         EXPECT_EQ(p.panel().Note.text().rfind(save.note + path, 0), 0u) << p.panel().Note.text();
         p.wait(milliseconds(500));
         EXPECT_EQ(p.panel().Note.text().rfind(save.note + path, 0), 0u) << "it stays";
       }
       std::filesystem::remove_all(folder);
     }},
    {"EveryControlSaysWhatItDoesWhenTheMouseRestsOnIt",
     [](PanelOnHeadless& p) {
       p.open();
       PanelForm& panel = p.panel();
       for (const auto& component : panel.components()) {
         if (component->tabOrder() < 0) continue;  // labels and the timer: nothing to tell
         SCOPED_TRACE(component->name());
         EXPECT_FALSE(component->toolTip().empty());
         EXPECT_EQ(p.window().toolTip(component->name()), component->toolTip())
             << "the window shows what the component says";
       }
       // Only a telling part of each tooltip is checked here, so the rest of the wording can
       // change without breaking the test.
       const struct {
         const char* name;
         const char* says;
       } some[] = {{"Step", "next moment a task is due"},
                   {"Timeline", "+ and - zoom, 0 shows the whole run"},
                   {"Level2", "input 2"},
                   {"Reset", "the programs stay"}};
       for (const auto& tip : some) {
         SCOPED_TRACE(tip.name);
         EXPECT_NE(p.window().toolTip(tip.name).find(tip.says), std::string::npos)
             << p.window().toolTip(tip.name);
       }
       // Changes the text while the window is already open, which shows that later changes are
       // passed on and not just the text set at the start.
       panel.Step.setToolTip("changed");
       EXPECT_EQ(p.window().toolTip("Step"), "changed") << "a new tooltip reaches the window";
     }},
    {"TheTimelineZoomsShowsTheWholeRunScrollsByTheWheelAndSaysWhichWindowItShows",
     [](PanelOnHeadless& p) {
       p.main().click("Button7");  // Timer an: the polling keeps the brick's time going
       p.open();
       p.wait(seconds(40));
       const auto shown = [&] { return p.panel().Timeline.accessibleText(); };
       const auto now = std::chrono::duration_cast<milliseconds>(p.runtime().brick().now());
       ASSERT_GT(now, seconds(39));
       const auto key = [&](ui::CanvasKey k) { p.window().key("Timeline", k); };
       const struct {
         const char* what;
         std::function<void()> act;
         const char* starts;
         milliseconds from;
         milliseconds to;
       } steps[] = {
           {"+: 5 s", [&] { key(ui::CanvasKey::plus); }, "Following the clock, live ",
            now - seconds(5), now},
           {"+ +: 1 s",
            [&] {
              key(ui::CanvasKey::plus);
              key(ui::CanvasKey::plus);
            },
            "Following the clock, live ", now - seconds(1), now},
           {"- - -: 10 s",
            [&] {
              for (int i = 0; i < 3; ++i) key(ui::CanvasKey::minus);
            },
            "Following the clock, live ", now - seconds(10), now},
           {"0: the whole run", [&] { key(ui::CanvasKey::zero); }, "Following the clock, live ",
            milliseconds(0), now},
           {"+ from the whole run: the next shorter span, 30 s", [&] { key(ui::CanvasKey::plus); },
            "Following the clock, live ", now - seconds(30), now},
           {"a notch of the wheel: back by a fifth of the span",
            [&] { p.window().wheel("Timeline", 1, false); }, "Scrolled back. ", now - seconds(36),
            now - seconds(6)},
           {"Ctrl and the wheel: 10 s, the same end",
            [&] { p.window().wheel("Timeline", 1, true); }, "Scrolled back. ", now - seconds(16),
            now - seconds(6)},
       };
       for (const auto& step : steps) {
         SCOPED_TRACE(step.what);
         step.act();
         EXPECT_EQ(shown().rfind(step.starts, 0), 0u) << shown();
         EXPECT_NE(shown().find(PanelOnHeadless::windowEnd(step.to)), std::string::npos) << shown();
         const std::string from = "Timeline from " + std::to_string(step.from.count() / 1000) +
                                  "." + std::to_string(1000 + step.from.count() % 1000).substr(1) +
                                  " s";
         EXPECT_NE(shown().find(from), std::string::npos) << shown();
       }
     }},
    {"StepWithNothingDueSaysSoAndWithATaskRunningStepsToItsNextMoment",
     [](PanelOnHeadless& p) {
       p.open();
       // With no task started there is no next moment to go to, so the panel explains itself in
       // the note. The step that succeeds below must clear that sentence again.
       p.window().click("Step");
       EXPECT_EQ(p.panel().Note.text(), "Step: nothing is due, no task is running.");
       p.main().click("Button10");  // LOOP
       p.main().click("Button6");   // Start Task
       p.wait(milliseconds(100));
       // The task started at brick time zero and has run for 100 ms. The step jumps the remaining
       // 400 ms at once, without any wait on the fake clock.
       p.window().click("Step");
       EXPECT_EQ(p.runtime().brick().now(), milliseconds(500)) << "the loop's next moment";
       EXPECT_EQ(p.panel().Note.text(), "") << "a step that stepped says nothing";
     }},
    {"ThePanelFollowsTheFacesPowerSwitchWithTheLinkClosed",
     [](PanelOnHeadless& p) {
       p.open();
       p.wait(milliseconds(100));
       // Counted before the switch is pressed. Working the switch on the brick's face adds no call
       // to the trace, so the panel has to notice the change by other means than a new call.
       const std::size_t calls = p.runtime().trace().size();
       p.toolkit.site("Spirit1").press({10, 8}, view::MouseButton::left);
       p.toolkit.site("Spirit1").release({10, 8}, view::MouseButton::left);
       p.wait(milliseconds(100));
       EXPECT_EQ(p.panel().Brick.accessibleText().rfind("Brick off, link closed", 0), 0u)
           << p.panel().Brick.accessibleText();
       EXPECT_EQ(p.runtime().trace().size(), calls) << "no call came";
     }},
    {"ItRepaintsOnlyWhenTheBrickChangedAndAtMostThirtyTimesASecond",
     [](PanelOnHeadless& p) {
       p.open();
       p.wait(milliseconds(100));
       // Counted after a short wait, so the painting that comes with opening the panel is not held
       // against the idle brick.
       const int idle = p.window().changes("Brick");
       p.wait(seconds(2));
       EXPECT_EQ(p.window().changes("Brick"), idle) << "an idle brick costs no repaint";
       p.main().click("Button10");
       p.main().click("Button6");
       // At 100x the brick changes far more often than the panel may refresh, so the upper bound
       // below is really put to the test.
       p.window().slide("Speed", 4);
       const int before = p.window().changes("Brick");
       p.wait(seconds(1));
       const int repaints = p.window().changes("Brick") - before;
       EXPECT_GT(repaints, 0);
       // A refresh at most every 33 ms fits 30 times into 1000 ms, and one more may already be due
       // when the second begins, which makes 31.
       EXPECT_LE(repaints, 31);
     }},
    {"ReadersHearEachInputsControlsByNumberAndKindAndTheSpeedAsASpeed",
     [](PanelOnHeadless& p) {
       p.open();
       PanelForm& panel = p.panel();
       struct Row {
         int input;
         const char* press;
         const char* held;
         const char* level;  // empty: no slider shown
       };
       // Checks one input's three controls against a row. An empty level means that the slider
       // must be hidden, and then its name is not looked at.
       const auto check = [&](const Row& want) {
         SCOPED_TRACE(want.press);
         const auto at = static_cast<std::size_t>(want.input);
         EXPECT_EQ(panel.presses[at]->accessibleName(), want.press);
         EXPECT_EQ(panel.presses[at]->caption(), "Press") << "the caption a person sees stays";
         EXPECT_EQ(panel.heldToggles[at]->accessibleName(), want.held);
         EXPECT_EQ(panel.levels[at]->visible(), *want.level != '\0');
         if (*want.level != '\0') {
           EXPECT_EQ(panel.levels[at]->accessibleName(), want.level);
         }
       };
       // Nothing set up yet: every input is of kind none, its level raw.
       for (const Row& want : {
                Row{0, "Press input 1 (none)", "Hold input 1 (none) down",
                    "Raw level of input 1 (none)"},
                Row{1, "Press input 2 (none)", "Hold input 2 (none) down",
                    "Raw level of input 2 (none)"},
                Row{2, "Press input 3 (none)", "Hold input 3 (none) down",
                    "Raw level of input 3 (none)"},
            })
         check(want);
       // A raw level is read out as the bare number the brick holds. Once the input is a light
       // input, the same kind of slider says a percentage, as in "40 %" below.
       EXPECT_EQ(panel.levels[0]->accessibleValue(),
                 std::to_string(p.runtime().brick().state().input(0).rawLevel()));

       p.main().click("Button7");  // "Timer an": input 1 touch, input 2 light
       p.wait(milliseconds(100));
       // Only the two inputs that "Timer an" sets up are checked again. The touch input has lost
       // its slider, and the light input's slider no longer says "Raw".
       for (const Row& want : {
                Row{0, "Press input 1 (touch)", "Hold input 1 (touch) down", ""},
                Row{1, "Press input 2 (light)", "Hold input 2 (light) down",
                    "Light level of input 2"},
            })
         check(want);
       EXPECT_THROW(p.window().slide("Level1", 500), std::logic_error)
           << "a touch input shows no level slider to move";
       p.window().slide("Level2", 40);
       EXPECT_EQ(panel.levels[1]->accessibleValue(), "40 %");

       // Each step of the speed slider says the speed it stands for.
       for (const auto& [step, said] :
            {std::pair{0, "1x"}, std::pair{2, "5x"}, std::pair{4, "100x"}, std::pair{1, "2x"}}) {
         p.window().slide("Speed", step);
         EXPECT_EQ(panel.Speed.accessibleValue(), said) << "step " << step;
       }
       EXPECT_EQ(panel.Speed.accessibleName(), "Speed");
     }},
};

class PanelBehaviour : public testing::TestWithParam<Scenario> {};

// The window is made inside the test body, so each scenario starts with a new fake clock and a
// brick nobody has used.
TEST_P(PanelBehaviour, OnTheFakeClock) {
  PanelOnHeadless panel;
  GetParam().run(panel);
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelBehaviour, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           // Names each test after its scenario instead of its place in the table,
                           // so adding an entry in the middle does not rename the others.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kel::panel
