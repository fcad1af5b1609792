#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/headless/fake_clock.h"
#include "platform/ui/headless/headless_window.h"
#include "platform/ui/text_editor.h"
#include "platform/ui/toolkit.h"

namespace kel::ui::headless {

class Realised;

// An error box as a person sees it: what it says, where it is, whether it is still open.
struct ErrorBox {
  std::string title;
  std::string text;
  view::Rect bounds{};
  bool open = true;
  ErrorBoxId id = 0;
  WindowPeer* window = nullptr;  // the window it belongs to
  // Two boxes are alike when they say the same.
  friend bool operator==(const ErrorBox& a, const ErrorBox& b) {
    return a.title == b.title && a.text == b.text;
  }
};

// A file dialog or a question box that is open, waiting for its answer.
struct FileDialog {
  FileAction action = FileAction::open;
  FileQuestion question;
  std::function<void(std::string)> chosen;
};
struct QuestionBox {
  std::string title;
  std::string text;
  std::vector<std::string> answers;
  std::function<void(std::size_t)> answered;
};

// The window layer without a screen, for tests: a person's clicks are calls, time is a fake
// clock that moves only when advanced, error boxes and the exit are recorded instead of shown
// or done. Events are still delivered one at a time through the application.
class HeadlessToolkit final : public Toolkit {
 public:
  using Clock = FakeClock::Clock;
  static constexpr view::Size kErrorBoxSize{300, 120};

  // Starts well away from the clock's epoch, so that "before the start" is a valid time.
  explicit HeadlessToolkit(Clock::time_point start = Clock::time_point(std::chrono::hours(24)));

  // --- the toolkit ---
  std::unique_ptr<WindowPeer> realise(Form& form, EventDispatcher& events) override;
  // Runs the session (see setSession) as the message loop, then returns as a loop would.
  int run(WindowPeer& mainWindow) override;
  void quit(int exitCode) override;
  // A box is recorded at once, placed with placeErrorBox on screen() beside the window it
  // belongs to, where that window is (without one, beside an empty rectangle at the screen's
  // origin), clear of what its form's boxes keep clear of; every box is kErrorBoxSize.
  void showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                 std::string_view text) override;
  void setErrorText(ErrorBoxId id, std::string_view text) override;
  void setErrorBoxListener(ErrorBoxListener* listener) noexcept override { listener_ = listener; }
  void showFatalError(std::string_view title, std::string_view text) override;
  // What was copied last, for clipboard() to read.
  void copyText(std::string_view utf8) override { clipboard_ = utf8; }
  const std::string& clipboard() const noexcept { return clipboard_; }
  // Kept for the toolkit's life, as a platform keeps them between runs.
  std::optional<std::string> setting(std::string_view key) const override;
  void saveSetting(std::string_view key, std::string_view value) override;
  // Every character is half the font's height wide (rounded up); a line is 3 px taller than
  // the font.
  view::Size measureText(const Font& font, std::string_view utf8) const override;
  // Both wait, recorded, until a test answers them (answerFile, cancelFile, answer).
  void askFile(WindowPeer* window, FileAction action, const FileQuestion& question,
               std::function<void(std::string)> chosen) override;
  void ask(WindowPeer* window, std::string_view title, std::string_view text,
           std::vector<std::string> answers, std::function<void(std::size_t)> answered) override;

  // --- what a person does ---
  // Clicks the push button `name` of the shown window. Throws std::logic_error when there is
  // no such button or no window to click on.
  void click(std::string_view name);
  // What a person does with the other components of the shown window (see HeadlessWindow).
  void slide(std::string_view name, int value) { window().slide(name, value); }
  void toggle(std::string_view name) { window().toggle(name); }
  void holdDown(std::string_view name) { window().holdDown(name); }
  void letGo(std::string_view name) { window().letGo(name); }
  void key(std::string_view name, CanvasKey key) { window().key(name, key); }
  int changes(std::string_view name) const { return window().changes(name); }
  // A person clicks into the shown window of the form `formName`, which comes to the front: the
  // calls above and below then go to it. Windows are in front in the order they were first made,
  // and one shown again while open (raised) comes to the front, as does one switched to. Throws
  // std::logic_error when no such window is shown.
  void switchTo(std::string_view formName);
  // A person's changes to the text editor `name` of the shown window: the text typed (with the
  // cursor where it is then), or only the cursor moved.
  void type(std::string_view name, std::string text, TextPosition cursor);
  void moveCursor(std::string_view name, TextPosition cursor);
  void select(std::string_view name, TextSelection selection) { window().select(name, selection); }
  void key(std::string_view name, EditKey key) { window().key(name, key); }
  void typeAtCaret(std::string_view name, std::string_view typed) {
    window().typeAtCaret(name, typed);
  }
  void drop(std::string_view name, std::string path) { window().drop(name, std::move(path)); }
  void typeInto(std::string_view name, std::string text) {
    window().typeInto(name, std::move(text));
  }
  void enter(std::string_view name) { window().enter(name); }
  // The menu a click on a button with one opened in the shown window, and a pick from it.
  std::vector<std::string> openMenu() const { return window().openMenu(); }
  void chooseFromMenu(std::size_t item) { window().chooseFromMenu(item); }
  // A click on, or Enter on, item `index` of the text list `name` of the shown window.
  void activate(std::string_view name, std::size_t index);
  // The shortcut ("Ctrl+E") pressed in the shown window; false when none of its commands has it.
  bool press(std::string_view shortcut);
  // The items of the shown window's context menu, and a click on one by its text (throws
  // std::logic_error when there is none).
  std::vector<std::string> contextMenu() const;
  void chooseFromContextMenu(std::string_view item);
  // The file dialogs and question boxes still open, oldest first, and a person's answer to the
  // oldest one: its callback runs, from the loop, as a toolkit's would.
  const std::vector<FileDialog>& fileDialogs() const noexcept { return fileDialogs_; }
  void answerFile(std::string path);
  void cancelFile();
  const std::vector<QuestionBox>& questions() const noexcept { return questions_; }
  void answer(std::size_t index);
  // The close box of the shown window: its form is asked (see Form::setCloseQuery); if it agrees
  // the window closes, and when it is the main window of the running loop, the loop ends with
  // exit code 0. Throws std::logic_error when no window is shown.
  void closeWindow();
  // The close box of the window of the form named `formName`, the same way.
  void closeWindow(std::string_view formName);
  // OK on the error box errorBoxes()[index]. Throws std::logic_error when it is not open.
  void closeErrorBox(std::size_t index);
  // The work area the window and the boxes are placed on.
  void setScreen(view::Rect screen) noexcept { screen_ = screen; }
  view::Rect screen() const noexcept { return screen_; }
  std::vector<view::Rect> screenAreas() const override { return {screen_}; }
  // What happens while run() runs the loop; without a session run() throws std::logic_error,
  // as does a session after which the loop would still be running.
  void setSession(std::function<void(HeadlessToolkit&)> session) { session_ = std::move(session); }

  // --- time ---
  Clock::time_point now() const noexcept override { return clock_.now(); }
  // Moves time on; timer ticks and control wake-ups due on the way are delivered in order.
  void advance(Clock::duration by) { clock_.advance(by); }
  FakeClock& clock() noexcept { return clock_; }

  // --- what happened ---
  // Every error box shown, in the order they came, closed ones included.
  const std::vector<ErrorBox>& errorBoxes() const noexcept { return errorBoxes_; }
  std::size_t openErrorBoxes() const;
  const std::vector<ErrorBox>& fatalErrors() const noexcept { return fatalErrors_; }
  // The code the loop ended with: quit's, or 0 once the main window was closed.
  std::optional<int> exitCode() const noexcept { return exitCode_; }
  // Whether any window of this toolkit has been closed.
  bool windowClosed() const noexcept { return windowClosed_; }
  // The shown window: of several, the one in front (see switchTo); throws std::logic_error when
  // none is.
  HeadlessWindow& window() const;
  // The shown window of the form named `formName`; throws std::logic_error when it is not shown.
  HeadlessWindow& window(std::string_view formName) const;
  HeadlessSite& site(std::string_view name) const;
  HeadlessTimer& timer(std::string_view name) const;

 private:
  friend class Realised;
  Realised& shown() const;
  void bringToFront(Realised& window);
  void closed(WindowPeer& window);
  Realised& shown(std::string_view formName) const;

  FakeClock clock_;
  std::vector<Realised*> windows_;    // not owned: each window's form owns it
  WindowPeer* mainWindow_ = nullptr;  // while run() runs the session
  std::function<void(HeadlessToolkit&)> session_;
  std::vector<ErrorBox> errorBoxes_;
  ErrorBoxListener* listener_ = nullptr;
  view::Rect screen_{0, 0, 1024, 768};
  std::map<std::string, std::string, std::less<>> settings_;
  std::string clipboard_;
  std::vector<ErrorBox> fatalErrors_;
  std::vector<FileDialog> fileDialogs_;
  std::vector<QuestionBox> questions_;
  std::optional<int> exitCode_;
  bool windowClosed_ = false;
};

}  // namespace kel::ui::headless
