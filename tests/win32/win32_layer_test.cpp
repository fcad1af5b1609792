#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/ui/component_classes.h"
#include "platform/ui/timer.h"
#include "platform/ui/win32/win32_peer_classes.h"
#include "platform/ui/win32/win32_toolkit.h"
#include "platform/ui/win32/win32_window.h"
#include "tests/platform/ui/test_form.h"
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

// The box is the standard one, it comes only after the handler has returned, and the window
// works on while it is open: it stays enabled, a real mouse click on it runs its handler, and
// its timer ticks, all from the box's own loop.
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
          EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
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
