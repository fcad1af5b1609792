#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/error/error.h"
#include "platform/file/save_fault.h"
#include "platform/file/system_reason.h"
#include "platform/ui/component_classes.h"
#include "platform/ui/timer.h"
#include "platform/ui/win32/win32_peer_classes.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "tests/platform/ui/slow_tick.h"
#include "tests/platform/ui/test_form.h"
#include "tests/support/scratch_folder.h"
#include "tests/win32/loop_script.h"

// The Win32 layer on the layer's own test form, run through the toolkit's real message loop.
namespace {

using std::chrono::milliseconds;
using Step = kel::test::LoopScript::Step;

class Win32Layer : public testing::Test {
 protected:
  Win32Layer() {
    form.show();
    window = dynamic_cast<kel::ui::win32::Win32FormWindow*>(form.window());
  }
  HWND top() const { return window->handle(); }
  HWND child(std::string_view name) const { return window->child(name); }
  std::size_t count(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(form.log.begin(), form.log.end(), entry));
  }
  // Runs the loop with `steps`, then closes the window; the loop must end with 0.
  void run(std::vector<Step> steps) {
    kel::test::LoopScript script(std::move(steps), [this] { PostMessageW(top(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(form.run(), 0);
    EXPECT_TRUE(script.completed()) << "stuck at: " << script.stuckAt();
  }
  static Step press(HWND button, WPARAM key) {
    return {"press " + std::to_string(key), [button, key] {
              SetFocus(button);
              PostMessageW(button, WM_KEYDOWN, key, 0);
              PostMessageW(button, WM_KEYUP, key, 0);
              return true;
            }};
  }

  kel::ui::win32::Win32Toolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  kel::test::ViewControlClass view;
  kel::test::TestForm form{application, view.registry, kel::test::kTestDefinition};
  kel::ui::win32::Win32FormWindow* window = nullptr;
};

TEST_F(Win32Layer, SpaceAndEnterPressTheFocusedButtonAndEscapeDoesNot) {
  ASSERT_NE(window, nullptr);
  const HWND go = child("Go");
  run({press(go, VK_SPACE),
       {"one click", [&] { return count("click") == 1; }},
       press(go, VK_RETURN),
       {"two clicks", [&] { return count("click") == 2; }},
       press(go, VK_ESCAPE),
       press(go, VK_SPACE),
       {"three clicks", [&] { return count("click") == 3; }}});
  EXPECT_EQ(form.log, (std::vector<std::string>{"click", "click", "click"}));
}

TEST_F(Win32Layer, TheTimerTicksFromTheLoopOnlyWhileEnabled) {
  auto& tick = form.component<kel::ui::Timer>("Tick");  // 50 ms
  std::chrono::steady_clock::time_point stopped;
  run({{"nothing while disabled",
        [&] {
          if (!stopped.time_since_epoch().count()) stopped = std::chrono::steady_clock::now();
          if (std::chrono::steady_clock::now() - stopped < milliseconds(150)) return false;
          EXPECT_EQ(count("tick"), 0u);
          tick.setEnabled(true);
          return true;
        }},
       {"three ticks", [&] { return count("tick") >= 3; }},
       {"stop",
        [&] {
          tick.setEnabled(false);
          stopped = std::chrono::steady_clock::now();
          return true;
        }},
       {"no tick after the stop", [&] {
          const auto ticks = count("tick");
          if (std::chrono::steady_clock::now() - stopped < milliseconds(200)) return false;
          return ticks == count("tick");
        }}});
  EXPECT_GE(count("tick"), 3u);
}

// A tick that falls due while a handler runs waits for it, and only one does: WM_TIMER piles up
// no more than Qt's timer does.
TEST_F(Win32Layer, ATickThatFallsDueDuringASlowHandlerWaitsAndOnlyOneDoes) {
  kel::test::SlowTick slow(form);
  auto& tick = form.component<kel::ui::Timer>("Tick");
  tick.setInterval(kel::test::SlowTick::kInterval);
  run({{"start",
        [&] {
          tick.setEnabled(true);
          return true;
        }},
       {"the ticks after the slow one", [&] { return slow.done(); }}});
  tick.setEnabled(false);
  slow.expectAtMostOnePendingTick();
}

// The box is the standard one, the window's own, it comes only after the handler has returned,
// and the window works on while it is open: it stays enabled, a real mouse click on it runs its
// handler, and its timer ticks, all from the box's own loop.
TEST_F(Win32Layer, TheErrorBoxComesAfterTheHandlerAndTheWindowWorksOnUnderIt) {
  auto& tick = form.component<kel::ui::Timer>("Tick");
  HWND box = nullptr;
  std::size_t ticksAtBox = 0;
  run({{"press the failing button",
        [&] {
          SendMessageW(child("Fail"), BM_CLICK, 0, 0);
          // The handler is over and its box still to come.
          EXPECT_EQ(form.log, std::vector<std::string>{"before"});
          EXPECT_TRUE(kel::test::messageBoxes().empty());
          return true;
        }},
       {"the box is up",
        [&] {
          const auto boxes = kel::test::messageBoxes();
          if (boxes.empty()) return false;
          box = boxes.front();
          return true;
        }},
       {"it is the standard error box",
        [&] {
          EXPECT_EQ(kel::test::windowText(box), "Kelmora");
          // Owned by the window it belongs to, which it does not disable.
          EXPECT_EQ(GetWindow(box, GW_OWNER), top());
          std::vector<std::string> texts;
          bool icon = false;
          for (HWND s : kel::test::childrenOfClass(box, L"Static")) {
            texts.push_back(kel::test::windowText(s));
            const LONG style = GetWindowLongW(s, GWL_STYLE);
            if ((style & SS_TYPEMASK) == SS_ICON && SendMessageW(s, STM_GETICON, 0, 0)) icon = true;
          }
          EXPECT_NE(std::find(texts.begin(), texts.end(), "The brick does not answer."),
                    texts.end());
          EXPECT_TRUE(icon);
          const auto buttons = kel::test::childrenOfClass(box, L"Button");
          std::vector<HWND> shown;
          std::copy_if(buttons.begin(), buttons.end(), std::back_inserter(shown), IsWindowVisible);
          EXPECT_EQ(shown.size(), 1u);
          EXPECT_EQ(GetDlgCtrlID(shown.empty() ? nullptr : shown[0]), IDOK);
          EXPECT_TRUE(IsWindowEnabled(top()));
          return true;
        }},
       {"a real click on the window",
        [&] {
          RECT r{};
          GetWindowRect(child("Go"), &r);
          SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
          INPUT clicks[2]{};
          clicks[0].type = clicks[1].type = INPUT_MOUSE;
          clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
          clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
          SendInput(2, clicks, sizeof(INPUT));
          return true;
        }},
       {"runs its handler", [&] { return count("click") == 1; }},
       {"ticks come",
        [&] {
          tick.setEnabled(true);
          ticksAtBox = count("tick");
          return true;
        }},
       {"two ticks under the box", [&] { return count("tick") >= ticksAtBox + 2; }},
       {"OK closes the box",
        [&] {
          tick.setEnabled(false);
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          return true;
        }},
       {"the box is gone", [&] { return kel::test::messageBoxes().empty(); }}});
}

// Two failing ticks make two boxes; each goes on its own OK.
TEST_F(Win32Layer, EachErrorBoxClosesOnItsOwnOk) {
  auto& tick = form.component<kel::ui::Timer>("Tick");
  std::vector<HWND> boxes;
  run({{"two failing ticks",
        [&] {
          form.failTicks = 2;
          tick.setEnabled(true);
          return true;
        }},
       {"two boxes",
        [&] {
          boxes = kel::test::messageBoxes();
          if (boxes.size() < 2) return false;
          tick.setEnabled(false);
          EXPECT_EQ(boxes.size(), 2u);
          return true;
        }},
       {"OK on the lower one",
        [&] {
          PostMessageW(boxes.back(), WM_COMMAND, IDOK, 0);
          return true;
        }},
       {"only the other is left",
        [&] {
          const auto left = kel::test::messageBoxes();
          return left == std::vector<HWND>{boxes.front()};
        }},
       {"OK on that one",
        [&] {
          PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
          return true;
        }},
       {"none left", [&] { return kel::test::messageBoxes().empty(); }}});
}

// The test form's group box comes between its buttons in the tab order and frames the last
// button and the site: they must still lie on it, and Tab must skip it.
TEST_F(Win32Layer, WhatTakesTheFocusLiesOnTheFrameAroundIt) {
  ASSERT_NE(window, nullptr);
  for (const char* name : {"Go", "Fail", "Quit", "Site"}) {
    SCOPED_TRACE(name);
    RECT r{};
    GetWindowRect(child(name), &r);
    MapWindowPoints(nullptr, top(), reinterpret_cast<POINT*>(&r), 2);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(ChildWindowFromPointEx(top(), centre, CWP_SKIPINVISIBLE), child(name));
  }
  std::vector<HWND> chain;
  HWND at = GetNextDlgTabItem(top(), nullptr, FALSE);
  for (int i = 0; i < 5; ++i, at = GetNextDlgTabItem(top(), at, FALSE)) chain.push_back(at);
  EXPECT_EQ(chain, (std::vector<HWND>{child("Go"), child("Fail"), child("Quit"), child("Site"),
                                      child("Go")}));
}

TEST_F(Win32Layer, QuitBeforeTheLoopMakesItReturnAtOnce) {
  toolkit.quit(5);
  EXPECT_EQ(toolkit.run(*form.window()), 5);
}

// What a person reads when the picture cannot be saved: the path and the reason, for a folder
// that is not there as much as for a read-only file or a full disk; and what was there stays.
TEST_F(Win32Layer, APictureThatCannotBeSavedNamesTheReasonAndKeepsTheOldFile) {
  ASSERT_NE(window, nullptr);
  const kel::test::ScratchFolder folder;
  folder.write("old.png", "old");
  folder.write("locked.png", "locked");
  const std::wstring locked = (folder.root() / "locked.png").wstring();
  ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  std::filesystem::create_directory(folder.root() / "folder.png");
  using kel::file::systemReason;
  const struct {
    const char* name;
    std::string path;
    std::optional<kel::file::SaveStep> step;
    int code;
    std::string reason;
  } cases[] = {
      {"no such folder",
       folder.path("gone") + "\\window.png",
       {},
       0,
       systemReason(ERROR_PATH_NOT_FOUND)},
      {"a read-only file", folder.path("locked.png"), {}, 0, "the file is read-only"},
      {"a full disk", folder.path("old.png"), kel::file::SaveStep::write, ERROR_DISK_FULL,
       systemReason(ERROR_DISK_FULL)},
      {"a folder", folder.path("folder.png"), {}, 0, "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<kel::file::ScopedSaveFault> fault;
    if (c.step) fault.emplace(*c.step, c.code, 64);
    try {
      window->saveImage(c.path);
      ADD_FAILURE() << "saved";
    } catch (const kel::Error& error) {
      EXPECT_EQ(std::string(error.what()),
                "The window could not be saved as a picture to " + c.path + ": " + c.reason + ".");
    }
  }
  EXPECT_EQ(folder.read("old.png"), "old");
  EXPECT_EQ(folder.read("locked.png"), "locked");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"folder.png", "locked.png", "old.png"}));
  window->saveImage(folder.path("old.png"));
  EXPECT_EQ(folder.read("old.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8))
      << "and with room it saves";
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

// A kind without a registration here would make every window holding one fail to open.
TEST(Win32PeerClasses, EveryKindOfComponentHasOneNativePart) {
  const auto peers = kel::ui::win32::win32PeerClasses();
  for (const kel::ui::ComponentClass& kind : kel::ui::kComponentClasses) {
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_EQ(std::count_if(peers.begin(), peers.end(),
                            [&](const auto& peer) { return peer.kind == kind.kind; }),
              1);
  }
}

}  // namespace
