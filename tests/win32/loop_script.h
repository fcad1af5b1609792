#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kel::test {

// Steps a test takes from inside the GUI thread's message loop, whichever loop that is at the
// time (the toolkit's, or an open message box's), the way a person acts on a running window.
// Each step is looked at every few milliseconds until it says it is done; after the last one, or
// once the time limit is over, `finish` runs (closing the window, say) and no step runs again.
// One step at a time: a step that makes a loop run does not see itself again meanwhile.
class LoopScript {
 public:
  struct Step {
    std::string name;
    std::function<bool()> done;
  };

  LoopScript(std::vector<Step> steps, std::function<void()> finish,
             std::chrono::milliseconds limit = std::chrono::seconds(10));
  ~LoopScript();
  LoopScript(const LoopScript&) = delete;
  LoopScript& operator=(const LoopScript&) = delete;

  bool completed() const noexcept { return next_ == steps_.size(); }
  // The step the script was waiting for when time ran out, or "" once complete.
  std::string stuckAt() const { return completed() ? std::string() : steps_[next_].name; }

 private:
  static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD);
  void look();
  void end();

  std::vector<Step> steps_;
  std::function<void()> finish_;
  std::chrono::steady_clock::time_point deadline_;
  std::size_t next_ = 0;
  UINT_PTR timer_ = 0;
  bool looking_ = false;
  bool ended_ = false;
};

// The visible message boxes of the calling thread, the topmost first.
std::vector<HWND> messageBoxes();
// A window's text.
std::string windowText(HWND window);
// Picks `path` in the open file dialog titled `title` and presses its Save (or Open) button;
// false while no such dialog is shown.
bool answerSaveDialog(const wchar_t* title, const std::wstring& path);
// The child windows of `parent` whose class is `className`.
std::vector<HWND> childrenOfClass(HWND parent, const wchar_t* className);

}  // namespace kel::test
