/*
 * Runs a test's steps from a thread timer, so that whichever message loop is dispatching on the
 * thread moves the script on. The timer calls onTimer, which finds the script by timer id and lets
 * look() try the steps in order until one is not done. The free functions help steps to find and
 * answer the windows they wait for.
 */
#include "tests/win32/loop_script.h"

// After windows.h, which it needs.
#include <dlgs.h>

#include <map>

#include "platform/win32/wide_text.h"

namespace kel::test {

namespace {

// Thread timers call back without a pointer of ours: the running scripts by timer id.
std::map<UINT_PTR, LoopScript*>& scripts() {
  static std::map<UINT_PTR, LoopScript*> running;
  return running;
}

BOOL CALLBACK collectBox(HWND window, LPARAM list) {
  wchar_t name[16];
  if (GetClassNameW(window, name, 16) && lstrcmpW(name, L"#32770") == 0 &&
      IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  }
  return TRUE;
}

}  // namespace

LoopScript::LoopScript(std::vector<Step> steps, std::function<void()> finish,
                       std::chrono::milliseconds limit)
    : steps_(std::move(steps)),
      finish_(std::move(finish)),
      deadline_(std::chrono::steady_clock::now() + limit) {
  // Without a window the id passed is ignored and SetTimer returns a new one, which becomes the
  // key in the map.
  timer_ = SetTimer(nullptr, 0, 10, &LoopScript::onTimer);
  scripts()[timer_] = this;
}

LoopScript::~LoopScript() {
  KillTimer(nullptr, timer_);
  scripts().erase(timer_);
}

void CALLBACK LoopScript::onTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // KillTimer leaves a WM_TIMER already queued in place, so a tick may still name a script that is
  // gone.
  const auto found = scripts().find(id);
  if (found != scripts().end()) found->second->look();
}

void LoopScript::look() {
  // A step that opens a message box runs a nested loop, whose ticks come back here before the step
  // has returned.
  if (looking_ || ended_) return;
  looking_ = true;
  while (next_ < steps_.size() && steps_[next_].done()) ++next_;
  looking_ = false;
  if (completed() || std::chrono::steady_clock::now() > deadline_) end();
}

void LoopScript::end() {
  // Set before finish_ runs, as finish_ may dispatch messages too.
  ended_ = true;
  KillTimer(nullptr, timer_);
  if (finish_) finish_();
}

std::vector<HWND> messageBoxes() {
  std::vector<HWND> boxes;
  EnumThreadWindows(GetCurrentThreadId(), &collectBox, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

bool answerSaveDialog(const wchar_t* title, const std::wstring& path) {
  const HWND dialog = FindWindowW(L"#32770", title);
  if (!dialog || !IsWindowVisible(dialog)) return false;
  // The file name field is edt1 or cmb13 depending on the dialog's style; setting the text fails
  // where the control doesn't exist.
  if (!SetDlgItemTextW(dialog, edt1, path.c_str())) SetDlgItemTextW(dialog, cmb13, path.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return true;
}

std::string windowText(HWND window) {
  wchar_t text[256];
  const int length = GetWindowTextW(window, text, 256);
  return narrow(std::wstring_view(text, static_cast<std::size_t>(length)));
}

std::vector<HWND> childrenOfClass(HWND parent, const wchar_t* className) {
  std::vector<HWND> found;
  for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child;
       child = FindWindowExW(parent, child, className, nullptr)) {
    found.push_back(child);
  }
  return found;
}

}  // namespace kel::test
