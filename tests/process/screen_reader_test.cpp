// What a screen reader gets of the program, asked as a reader asks: over the accessibility bus
// (AT-SPI), of the real program on a display (xcb), which the test drives as a person would, by
// clicks and keys on the display or by a reader's own actions. reader_session.sh gives the run
// its display, a private session bus and the accessibility bus with a screen reader turned on.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/process/atspi_reader.h"

extern char** environ;

namespace {

using kel::reader::Node;
using kel::reader::waitUntil;
using namespace std::chrono_literals;

constexpr auto kAnswer = 3s;  // what a reader would call no answer at all
// Only a bound for a program that never comes: the sanitizers' build on a busy machine takes many
// seconds to reach the bus, and a sound run waits no longer for the bound being long.
constexpr auto kStart = 60s;

// The program as a person starts it, with settings of its own (the panel's place) in a folder of
// the test's.
class RunningProgram {
 public:
  RunningProgram() {
    char folder[] = "/tmp/kelmora-reader-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no scratch folder");
    folder_ = folder;
    std::vector<std::string> settings{"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + folder_,
                                      "XDG_RUNTIME_DIR=" + folder_};
    std::vector<char*> env;
    for (char** at = environ; *at; ++at) {
      const std::string entry(*at);
      if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("XDG_CONFIG_HOME=") ||
          entry.starts_with("XDG_RUNTIME_DIR="))
        continue;
      env.push_back(*at);
    }
    for (std::string& setting : settings) env.push_back(setting.data());
    env.push_back(nullptr);
    char program[] = KEL_PROGRAM;
    char* argv[] = {program, nullptr};
    if (posix_spawn(&pid_, program, nullptr, nullptr, argv, env.data()) != 0)
      throw std::runtime_error("the program did not start");
  }
  ~RunningProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  pid_t pid() const { return pid_; }
  // The exit code once it ended within `limit`, else -1.
  int exitCode(std::chrono::milliseconds limit) {
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, limit);
    if (!ended) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string folder_;
  pid_t pid_ = 0;
};

class ScreenReader : public testing::Test {
 protected:
  void SetUp() override {
    application_ = kel::reader::application(static_cast<unsigned>(program_.pid()), kStart);
    main_ = window("Kelmora");
  }

  // A window of the program by its title, once it is there.
  Node window(const std::string& title) {
    Node found;
    waitUntil(
        [&] {
          for (Node& window : application_.children()) {
            if (window.name() == title) {
              found = std::move(window);
              return true;
            }
          }
          return false;
        },
        kAnswer);
    if (!found) throw std::runtime_error("no window \"" + title + "\"");
    return found;
  }

  // The reading a caption of the main window labels, as the reader follows the relation.
  Node reading(const std::string& caption) {
    const auto labelled =
        kel::reader::find(main_, "label", caption).related(ATSPI_RELATION_LABEL_FOR);
    if (labelled.size() != 1) throw std::runtime_error(caption + " labels no one reading");
    return labelled.front();
  }
  // Whether the reading reaches `want`, as its name and as its text.
  bool reads(const std::string& caption, const std::string& want) {
    return waitUntil(
        [&] {
          const Node shown = reading(caption);
          return shown.name() == want && shown.text() == want;
        },
        kAnswer);
  }

  Node panel() {
    kel::reader::find(main_, "", "Brick").act("Open panel");
    return window("Brick panel");
  }

  RunningProgram program_;
  Node application_;
  Node main_;
};

// What a reader hears of a control: its role, its name, whether Tab reaches it.
struct Heard {
  const char* role;
  const char* name;
  bool focusable = true;
};

void expectHeard(const Node& window, const std::vector<Heard>& parts) {
  for (const Heard& part : parts) {
    SCOPED_TRACE(part.name);
    const Node found = kel::reader::find(window, part.role, part.name);
    EXPECT_EQ(found.has(ATSPI_STATE_FOCUSABLE), part.focusable);
    EXPECT_TRUE(found.has(ATSPI_STATE_SHOWING));
  }
}

TEST_F(ScreenReader, TheMainWindowSaysEveryButtonTheBrickAndEachReadingUnderItsCaption) {
  expectHeard(main_, {{"push button", "Verbindung?"},
                      {"push button", "Lineares Prg."},
                      {"push button", "WHILE"},
                      {"push button", "LOOP"},
                      {"push button", "IF-THEN-ELSE"},
                      {"push button", "Start Task"},
                      {"push button", "Timer an"},
                      {"push button", "Timer aus"},
                      {"push button", "Exit"}});
  for (const char* caption : {"Sensor1", "Sensor2", "Sensor3"}) {
    SCOPED_TRACE(caption);
    const Node shown = reading(caption);
    EXPECT_EQ(shown.role(), "label");
    EXPECT_EQ(shown.name(), "0");
    EXPECT_EQ(shown.text(), "0") << "read as text, as the window shows it";
    EXPECT_FALSE(shown.has(ATSPI_STATE_FOCUSABLE));
    const auto back = shown.related(ATSPI_RELATION_LABELLED_BY);
    ASSERT_EQ(back.size(), 1U);
    EXPECT_EQ(back.front().name(), caption);
  }
  const Node brick = kel::reader::find(main_, "", "Brick");
  EXPECT_TRUE(brick.has(ATSPI_STATE_FOCUSABLE));
  EXPECT_NE(brick.description().find("program 0"), std::string::npos) << brick.description();
  const auto actions = brick.actions();
  EXPECT_NE(std::find(actions.begin(), actions.end(), "Open panel"), actions.end());
}

// "Timer an" clicked with the mouse: the readings follow the brick, and the panel's hand
// controls, used as a reader's user uses them, move them.
TEST_F(ScreenReader, TheReadingsFollowTheBrickAsItsInputsChange) {
  kel::reader::find(main_, "push button", "Timer an").click();
  EXPECT_TRUE(reads("Sensor2", "40")) << "a light input at the brick's 40 %";
  EXPECT_TRUE(reads("Sensor1", "0"));
  EXPECT_TRUE(reads("Sensor3", "0"));

  const Node hand = panel();
  kel::reader::find(hand, "check box", "Hold input 1 (touch) down").act("Toggle");
  EXPECT_TRUE(reads("Sensor1", "1")) << "held down, a touch input in boolean mode reads 1";
  const Node level = kel::reader::find(hand, "slider", "Light level of input 2");
  level.setValue(70);
  EXPECT_TRUE(reads("Sensor2", "70"));
  level.focus();
  ASSERT_TRUE(waitUntil([&] { return level.has(ATSPI_STATE_FOCUSED); }, kAnswer));
  kel::reader::pressKey(XK_End);
  EXPECT_TRUE(reads("Sensor2", "100")) << "moved to its end by the keys";
}

TEST_F(ScreenReader, ThePanelSaysItsControlsAndTheSpeedAsASpeed) {
  const Node hand = panel();
  expectHeard(hand, {{"check box", "Pause"},
                     {"push button", "Step"},
                     {"slider", "Speed"},
                     {"push button", "Reset"},
                     {"slider", "Task to run or stop"},
                     {"push button", "Run task 0"},
                     {"push button", "Stop task 0"},
                     {"push button", "Copy"},
                     {"push button", "Save CSV..."},
                     {"push button", "Save PNG..."},
                     {"push button", "Save inputs..."}});
  for (const char* input : {"1", "2", "3"}) {
    const std::string of = std::string("input ") + input + " (none)";
    const Node press = kel::reader::find(hand, "push button", "Press " + of);
    EXPECT_TRUE(press.has(ATSPI_STATE_FOCUSABLE)) << of;
    EXPECT_TRUE(
        kel::reader::find(hand, "check box", "Hold " + of + " down").has(ATSPI_STATE_FOCUSABLE));
    const auto raw = kel::reader::find(hand, "slider", "Raw level of " + of).value();
    ASSERT_TRUE(raw) << of;
    EXPECT_EQ(raw->current, 1023) << "released, a none input reads raw 1023";
    EXPECT_EQ(raw->maximum, 1023);
  }

  const Node speed = kel::reader::find(hand, "slider", "Speed");
  auto value = speed.value();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->current, 1) << "the speed 1x, not its slider's step";
  EXPECT_EQ(value->minimum, 1);
  EXPECT_EQ(value->maximum, 100);
  speed.setValue(10);
  EXPECT_TRUE(waitUntil([&] { return speed.value()->current == 10; }, kAnswer));
  EXPECT_TRUE(waitUntil(
      [&] { return kel::reader::find(hand, "label", "Speed: 10x").text() == "Speed: 10x"; },
      kAnswer));

  for (const char* canvas : {"Brick", "Program", "Timeline"}) {
    const Node part = kel::reader::find(hand, "", canvas);
    EXPECT_TRUE(part.has(ATSPI_STATE_FOCUSABLE)) << canvas;
    EXPECT_FALSE(part.description().empty()) << canvas;
  }
}

// The seconds of the live clock a reader hears in the timeline's text ("live 4.250 s"), or -1.
double liveClock(const std::string& timeline) {
  const std::string lead = "Following the clock, live ";
  if (!timeline.starts_with(lead)) return -1;
  return std::strtod(timeline.c_str() + lead.size(), nullptr);
}

TEST_F(ScreenReader, TheTimelineSaysTheLiveClockAsItRuns) {
  kel::reader::find(main_, "push button", "LOOP").click();
  kel::reader::find(main_, "push button", "Start Task").click();
  const Node timeline = kel::reader::find(panel(), "", "Timeline");
  const double first = liveClock(timeline.description());
  EXPECT_GE(first, 0) << timeline.description();
  EXPECT_TRUE(waitUntil([&] { return liveClock(timeline.description()) > first + 0.2; }, kAnswer))
      << timeline.description();
}

TEST_F(ScreenReader, TheEditorSaysItsControlsAndItsText) {
  // Ctrl+E on the main window, as a person opens the editor.
  kel::reader::find(main_, "push button", "Verbindung?").focus();
  kel::reader::pressKey(XK_e, true);
  const Node editor = window("Untitled \u2013 Program editor");
  expectHeard(editor, {{"push button", "Lineares Prg."},
                       {"push button", "WHILE"},
                       {"push button", "LOOP"},
                       {"push button", "IF-THEN-ELSE"},
                       {"push button", "Open..."},
                       {"push button", "Save..."},
                       {"push button", "Help (F1)"},
                       {"push button", "Check"},
                       {"push button", "Download"},
                       {"push button", "Run"},
                       {"push button", "Stop"},
                       {"push button", "Debug"},
                       {"push button", "Continue"},
                       {"push button", "Step"},
                       {"push button", "Step back"},
                       {"push button", "Continue back"},
                       {"push button", "Set the chosen variable"},
                       {"push button", "Set a breakpoint with this condition on the caret's line"},
                       {"", "New value of the chosen variable"},
                       {"", "Condition of a breakpoint on the caret's line"},
                       {"", "Program text"},
                       {"", "Calls of the current line"},
                       {"", "Variables, outputs, inputs and time of the run"},
                       {"", "Faults of the text"}});
  kel::reader::find(editor, "push button", "LOOP").act("Press");
  const Node text = kel::reader::find(editor, "", "Program text");
  EXPECT_TRUE(waitUntil(
      [&] { return text.text().value_or("").find("repeat 5 times") != std::string::npos; },
      kAnswer))
      << text.text().value_or("(no text)");
  // F9 sets a breakpoint on the caret's line (or the next that runs): the text says so beside
  // its name.
  text.focus();
  kel::reader::pressKey(XK_F9);
  EXPECT_TRUE(waitUntil(
      [&] { return text.description().find("Breakpoint on line") != std::string::npos; }, kAnswer))
      << text.description();
  // Ctrl+F shows the find and replace rows, their fields named for what they take.
  text.focus();
  kel::reader::pressKey(XK_f, true);
  EXPECT_TRUE(waitUntil(
      [&] {
        return !kel::reader::findAll(editor, [](const Node& node) {
                  return node.name() == "Find next" && node.has(ATSPI_STATE_SHOWING);
                }).empty();
      },
      kAnswer));
  expectHeard(editor, {{"", "Find"},
                       {"", "Replace with"},
                       {"push button", "Find next"},
                       {"push button", "Replace"},
                       {"push button", "Replace all"},
                       {"push button", "Close"}});
  // F1: the language's reference, its text read as a text is.
  text.focus();
  kel::reader::pressKey(XK_F1);
  const Node help = window("Language reference \u2013 Program editor");
  expectHeard(help, {{"", "Commands of the language"},
                     {"", "Language reference"},
                     {"push button", "Put the example into the text"},
                     {"push button", "Close"}});
  const Node reference = kel::reader::find(help, "", "Language reference");
  EXPECT_NE(reference.text().value_or("").find("repeat N times"), std::string::npos)
      << reference.text().value_or("(no text)");
}

TEST_F(ScreenReader, ExitPressedByAReaderEndsTheProgramWithZero) {
  kel::reader::find(main_, "push button", "Exit").act("Press");
  EXPECT_EQ(program_.exitCode(kAnswer), 0);
}

}  // namespace
