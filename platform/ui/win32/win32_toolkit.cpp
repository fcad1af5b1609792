#include "platform/ui/win32/win32_toolkit.h"

#include <windows.h>

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/com/errors.h"
#include "platform/text/translate.h"
#include "platform/ui/form.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/win32/font_cache.h"
#include "platform/ui/win32/win32_commands.h"
#include "platform/ui/win32/win32_error_box.h"
#include "platform/ui/win32/win32_save_dialog.h"
#include "platform/ui/win32/win32_window.h"
#include "platform/ui/win32/window_classes.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr UINT kShowError = WM_APP + 1;
// Serves save and open dialogs alike; the queued request says which one to show.
constexpr UINT kAskSavePath = WM_APP + 2;
constexpr UINT kBoxStyle = MB_OK | MB_ICONERROR;

constexpr UINT kAsk = WM_APP + 3;

// The callback gets a path only when one was chosen. After a cancel or a failed dialog it is not
// called.
struct PendingQuestion {
  FileDialogRequest request;
  std::function<void(std::string)> chosen;
};

// Only the number of answers is kept, as the box has its own button words. The owner may close
// while the question waits, so its handle is checked before use.
struct PendingAsk {
  std::wstring title;
  std::wstring text;
  std::size_t answers;
  HWND owner;
  std::function<void(std::size_t)> answered;
};

// The system's message box has fixed buttons: two answers are OK and Cancel, three Yes, No and
// Cancel, so a question is worded to be answered by them.
UINT buttonsFor(std::size_t answers) {
  return answers >= 3 ? MB_YESNOCANCEL : answers == 2 ? MB_OKCANCEL : MB_OK;
}

// Turns the pressed button into an index into the answers. Cancel is the last one: 1 of two
// answers, 2 of three. The count must be at least 1, or the subtraction would wrap around;
// Win32Toolkit::ask returns early on an empty list for that reason.
std::size_t answerOf(int pressed, std::size_t answers) {
  switch (pressed) {
    case IDYES:
    case IDOK:
      return 0;
    case IDNO:
      return 1;
    default:
      return answers - 1;  // Cancel, or the box closed
  }
}

struct PendingBox {
  ErrorBoxId id;
  HWND beside;  // the window it belongs to, or none
  std::optional<view::Rect> keepClear;
  int slot;
  std::wstring title;
  std::wstring text;
};

}  // namespace

struct Win32Toolkit::State final : MessageTarget {
  WindowClasses classes;
  FontCache fonts;
  HWND messages = nullptr;       // message-only: never shown, and the dialog manager never sees it
  std::deque<PendingBox> boxes;  // asked for, still to come
  std::deque<PendingQuestion> questions;  // file dialogs asked for, still to come
  std::deque<PendingAsk> asks;            // question boxes asked for, still to come
  struct ShownBox {
    HWND window;
    HWND beside;
    std::optional<view::Rect> keepClear;
    int slot;
  };
  // Filled and emptied by the callbacks handed to runErrorBox, so setErrorText can find the window
  // of an open box.
  std::map<ErrorBoxId, ShownBox> shownBoxes;  // open: made and not yet closed
  ErrorBoxListener* listener = nullptr;
  // Set only while run is looping; realise's callback compares the closed window with it.
  Win32FormWindow* mainWindow = nullptr;
  bool running = false;
  // The code of a quit that came while no loop was running, kept for the next run.
  std::optional<int> exitBeforeRun;

  void ask() noexcept {
    PendingQuestion question = std::move(questions.front());
    questions.pop_front();
    std::optional<std::wstring> path;
    try {
      path = runFileDialog(question.request);
    } catch (const std::exception& error) {
      MessageBoxW(nullptr, widen(text::said(error)).c_str(), question.request.title.c_str(),
                  kBoxStyle);
      return;
    }
    // The program's own work: it reports its errors through the application itself.
    if (path && question.chosen) question.chosen(narrow(*path));
  }

  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept override {
    if (message == kAskSavePath && !questions.empty()) {
      ask();
      return 0;
    }
    if (message == kAsk && !asks.empty()) {
      PendingAsk asked = std::move(asks.front());
      asks.pop_front();
      const int pressed =
          MessageBoxW(IsWindow(asked.owner) ? asked.owner : nullptr, asked.text.c_str(),
                      asked.title.c_str(), buttonsFor(asked.answers) | MB_ICONQUESTION);
      if (asked.answered) asked.answered(answerOf(pressed, asked.answers));
      return 0;
    }
    if (message != kShowError || boxes.empty()) {
      return DefWindowProcW(window, message, wParam, lParam);
    }
    PendingBox box = std::move(boxes.front());
    boxes.pop_front();
    const ErrorBoxId id = box.id;
    ErrorBoxRequest request{
        std::move(box.title),
        std::move(box.text),
        box.slot,
        box.beside,
        box.keepClear,
        [this, id, beside = box.beside, keepClear = box.keepClear, slot = box.slot](HWND made) {
          shownBoxes[id] = ShownBox{made, beside, keepClear, slot};
        },
        [this, id] {
          shownBoxes.erase(id);
          if (listener) listener->errorBoxClosed(id);
        }};
    runErrorBox(request);
    return 0;
  }
};

Win32Toolkit::Win32Toolkit() : state_(std::make_unique<State>()) {
  // Requests are posted to a window and not to the thread, because the modal loop of a dialog or
  // message box dispatches window messages but loses thread messages.
  state_->messages =
      CreateWindowExW(0, kToolkitClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                      state_->classes.instance(), static_cast<MessageTarget*>(state_.get()));
  if (!state_->messages) com::throwLastError(GetLastError());
}

// Requests still waiting are dropped with State, without calling their callbacks.
Win32Toolkit::~Win32Toolkit() {
  WindowClasses::detach(state_->messages);
  DestroyWindow(state_->messages);
}

std::unique_ptr<WindowPeer> Win32Toolkit::realise(Form& form, EventDispatcher& events) {
  // The callback holds this, so the form windows must be gone before the toolkit is. Closing a
  // form other than the main one leaves the loop running.
  return std::make_unique<Win32FormWindow>(form, events, state_->classes, state_->fonts,
                                           [this](Win32FormWindow& closed) {
                                             if (&closed == state_->mainWindow) quit(0);
                                           });
}

int Win32Toolkit::run(WindowPeer& mainWindow) {
  if (state_->exitBeforeRun) return *std::exchange(state_->exitBeforeRun, std::nullopt);
  auto* main = dynamic_cast<Win32FormWindow*>(&mainWindow);
  if (!main) throw std::logic_error("Win32Toolkit::run: the window is not one of this toolkit's");
  state_->mainWindow = main;
  state_->running = true;
  MSG message{};
  BOOL got = 0;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    // Keys for a form go to it first: its shortcuts, then Tab, Enter and Space as in a dialog.
    if (WindowClasses::takeFormKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  state_->running = false;
  state_->mainWindow = nullptr;
  if (got < 0) com::throwLastError(GetLastError());
  return static_cast<int>(message.wParam);
}

// PostQuitMessage reaches the calling thread's queue, so call this on the thread that runs the
// loop. Of several calls before run, the last code counts.
void Win32Toolkit::quit(int exitCode) {
  if (state_->running) {
    PostQuitMessage(exitCode);
  } else {
    state_->exitBeforeRun = exitCode;
  }
}

void Win32Toolkit::showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                             std::string_view text) {
  const auto* owner = dynamic_cast<Win32FormWindow*>(window);
  state_->boxes.push_back(PendingBox{id, owner ? owner->handle() : nullptr,
                                     owner ? errorBoxesKeepClear(owner->form()) : std::nullopt,
                                     slot, widen(title), widen(text)});
  if (!PostMessageW(state_->messages, kShowError, 0, 0)) {
    state_->boxes.pop_back();
    com::throwLastError(GetLastError());
  }
}

void Win32Toolkit::setErrorText(ErrorBoxId id, std::string_view text) {
  if (const auto shown = state_->shownBoxes.find(id); shown != state_->shownBoxes.end()) {
    setErrorBoxText(shown->second.window, widen(text));
    // Grown by a line, it must still lie beside the window on the screen.
    placeErrorBoxWindow(shown->second.window, shown->second.slot, shown->second.beside,
                        shown->second.keepClear);
    return;
  }
  for (PendingBox& box : state_->boxes)
    if (box.id == id) box.text = widen(text);
}

// The listener is not owned: set null here before it goes, as closing a box calls it.
void Win32Toolkit::setErrorBoxListener(ErrorBoxListener* listener) noexcept {
  state_->listener = listener;
}

// Skips the queue and blocks until the box is closed, so it works with no loop running.
void Win32Toolkit::showFatalError(std::string_view title, std::string_view text) {
  MessageBoxW(nullptr, widen(text).c_str(), widen(title).c_str(), kBoxStyle);
}

void Win32Toolkit::askSavePath(WindowPeer*, std::string_view title, std::string_view suggestedName,
                               std::function<void(std::string)> chosen) {
  state_->questions.push_back(
      PendingQuestion{FileDialogRequest{true, widen(title), L"", widen(suggestedName), L"", {}},
                      std::move(chosen)});
  if (!PostMessageW(state_->messages, kAskSavePath, 0, 0)) {
    state_->questions.pop_back();
    com::throwLastError(GetLastError());
  }
}

// Shares its queue with askSavePath, so file dialogs come up in the order they were asked for. The
// window is not used, as the dialog has no owner.
void Win32Toolkit::askFile(WindowPeer*, FileAction action, const FileQuestion& question,
                           std::function<void(std::string)> chosen) {
  FileDialogRequest request{action == FileAction::save, widen(question.title),
                            widen(question.folder),     widen(question.suggestedName),
                            widen(question.filterName), {}};
  for (const std::string& pattern : question.patterns) request.patterns.push_back(widen(pattern));
  state_->questions.push_back(PendingQuestion{std::move(request), std::move(chosen)});
  if (!PostMessageW(state_->messages, kAskSavePath, 0, 0)) {
    state_->questions.pop_back();
    com::throwLastError(GetLastError());
  }
}

// The callback gets the index of the answer, not its text. With an empty list no box is shown and
// the callback is not called.
void Win32Toolkit::ask(WindowPeer* window, std::string_view title, std::string_view text,
                       std::vector<std::string> answers,
                       std::function<void(std::size_t)> answered) {
  if (answers.empty()) return;
  const auto* owner = dynamic_cast<Win32FormWindow*>(window);
  state_->asks.push_back(PendingAsk{widen(title), widen(text), answers.size(),
                                    owner ? owner->handle() : nullptr, std::move(answered)});
  if (!PostMessageW(state_->messages, kAsk, 0, 0)) {
    state_->asks.pop_back();
    com::throwLastError(GetLastError());
  }
}

view::Size Win32Toolkit::measureText(const Font& font, std::string_view utf8) const {
  return state_->fonts.measure(font, utf8);
}

namespace {

BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    reinterpret_cast<std::vector<view::Rect>*>(data)->push_back(
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  return TRUE;
}

}  // namespace

std::vector<view::Rect> Win32Toolkit::screenAreas() const {
  std::vector<view::Rect> areas;
  EnumDisplayMonitors(nullptr, nullptr, &addWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace kel::ui::win32
