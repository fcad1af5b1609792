#include "platform/ui/headless/headless_toolkit.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/command.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/screen_placement.h"

namespace kel::ui::headless {

// The window as the form owns it; it leaves the toolkit's list when the form lets it go.
// Its events pass through here, so that none arrives once the loop has ended.
class Realised final : public WindowPeer, private EventDispatcher {
 public:
  Realised(HeadlessToolkit& toolkit, Form& form, EventDispatcher& events)
      : toolkit_(&toolkit),
        events_(&events),
        window_(form, toolkit.clock_, *this, toolkit.screen_) {
    toolkit_->windows_.push_back(this);
  }
  ~Realised() override { std::erase(toolkit_->windows_, this); }
  void show() override {
    // Shown again while it is open, it comes to the front (see HeadlessToolkit::window).
    if (window_.shown()) toolkit_->bringToFront(*this);
    window_.show();
  }
  void captionChanged() override { window_.captionChanged(); }

  view::Rect frame() const override { return window_.frame(); }
  view::Rect screenArea() const override { return window_.screenArea(); }
  void setFrame(view::Rect frame) override { window_.setFrame(frame); }
  view::Size outerSize(view::Size inside) const override { return window_.outerSize(inside); }
  view::Point toScreen(view::Point inside) const override { return window_.toScreen(inside); }

  HeadlessWindow& window() noexcept { return window_; }
  // As a toolkit's window does on its close box: asks its form, goes away, runs the form's close
  // event, then tells the toolkit.
  void requestClose() override { close(); }
  void close() {
    // A window that is not shown is left alone, and its form is not asked.
    if (!window_.shown() || !window_.form().mayClose()) return;
    window_.close();
    deliver(window_.form().onClose());
    // Comes last because for the main window it sets exitCode_, and deliver drops handlers from
    // then on. Called any earlier, it would swallow the form's own close event.
    toolkit_->closed(*this);
  }

 private:
  // The exit code is read anew for each event, so when one handler calls quit, the next is already
  // dropped.
  void deliver(const Handler& handler) noexcept override {
    if (!toolkit_->exitCode_) events_->deliver(handler);
  }
  void serve(const Handler& work) noexcept override {
    if (!toolkit_->exitCode_) events_->serve(work);
  }

  // Declared before window_, whose constructor gets this object as its dispatcher: both pointers
  // are set before a peer can deliver through it, and remain while window_ is destroyed.
  HeadlessToolkit* toolkit_;
  EventDispatcher* events_;
  HeadlessWindow window_;
};

HeadlessToolkit::HeadlessToolkit(Clock::time_point start) : clock_(start) {}

std::optional<std::string> HeadlessToolkit::setting(std::string_view key) const {
  const auto found = settings_.find(key);
  if (found == settings_.end()) return std::nullopt;
  return found->second;
}

void HeadlessToolkit::saveSetting(std::string_view key, std::string_view value) {
  settings_.insert_or_assign(std::string(key), std::string(value));
}

std::unique_ptr<WindowPeer> HeadlessToolkit::realise(Form& form, EventDispatcher& events) {
  return std::make_unique<Realised>(*this, form, events);
}

int HeadlessToolkit::run(WindowPeer& mainWindow) {
  // With an exit code already set, by a quit before the loop began, the session is skipped and
  // that code is returned.
  if (!exitCode_) {
    if (!session_) throw std::logic_error("headless: the message loop runs without a session");
    // Moved out before the call, so that a session serves one run and may itself call setSession
    // without replacing the function that is running.
    const auto session = std::move(session_);
    mainWindow_ = &mainWindow;
    session(*this);
    mainWindow_ = nullptr;
  }
  if (!exitCode_) throw std::logic_error("headless: the session ended with the loop running");
  return *exitCode_;
}

void HeadlessToolkit::quit(int exitCode) {
  // The first code wins. After quit(3), closing the main window calls quit(0), and the loop still
  // ends with 3.
  if (!exitCode_) exitCode_ = exitCode;
}

void HeadlessToolkit::showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                                std::string_view text) {
  auto* owner = dynamic_cast<Realised*>(window);
  const view::Rect beside = owner ? owner->frame() : view::Rect{};
  const std::optional<view::Rect> keepClear =
      owner ? errorBoxesKeepClear(owner->window().form()) : std::nullopt;
  const view::Point at = placeErrorBox(slot, beside, kErrorBoxSize, screen_, keepClear);
  errorBoxes_.push_back({std::string(title), std::string(text),
                         view::Rect{at.x, at.y, kErrorBoxSize.width, kErrorBoxSize.height}, true,
                         id, window});
}

// Only open boxes are matched: a closed one keeps its last text, and an id that no open box has
// changes nothing.
void HeadlessToolkit::setErrorText(ErrorBoxId id, std::string_view text) {
  for (ErrorBox& box : errorBoxes_)
    if (box.id == id && box.open) box.text = text;
}

void HeadlessToolkit::closeErrorBox(std::size_t index) {
  if (index >= errorBoxes_.size() || !errorBoxes_[index].open)
    throw std::logic_error("headless: error box " + std::to_string(index) + " is not open");
  // The box is marked but stays in the vector, so the indexes of the others do not shift. The mark
  // comes before the listener's call, which therefore no longer finds the box counted by
  // openErrorBoxes.
  errorBoxes_[index].open = false;
  if (listener_) listener_->errorBoxClosed(errorBoxes_[index].id);
}

std::size_t HeadlessToolkit::openErrorBoxes() const {
  return static_cast<std::size_t>(
      std::ranges::count_if(errorBoxes_, [](const ErrorBox& box) { return box.open; }));
}

// Kept in a list of their own, so fatal errors do not count in openErrorBoxes and cannot be closed
// with closeErrorBox.
void HeadlessToolkit::showFatalError(std::string_view title, std::string_view text) {
  fatalErrors_.push_back({std::string(title), std::string(text)});
}

view::Size HeadlessToolkit::measureText(const Font& font, std::string_view utf8) const {
  // Counts code points rather than bytes. A two-byte character such as C3 A9 counts once: A9 & C0
  // is 80, so its second byte is passed over.
  const auto characters = std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
  });
  // The added 1 rounds the half up. At 13 px a character is (13 + 1) / 2 = 7 px wide, so ten
  // characters measure 70 by 16.
  return view::Size{static_cast<int>(characters) * ((font.pixelHeight + 1) / 2),
                    font.pixelHeight + 3};
}

// Erasing first keeps the window from being listed twice; the others keep their order. This
// invalidates iterators into windows_, so a loop over that list must end after calling it, as
// switchTo does.
void HeadlessToolkit::bringToFront(Realised& window) {
  std::erase(windows_, &window);
  windows_.insert(windows_.begin(), &window);
}

void HeadlessToolkit::switchTo(std::string_view formName) {
  for (Realised* realised : windows_) {
    if (realised->window().shown() && realised->window().form().name() == formName)
      return bringToFront(*realised);
  }
  throw std::logic_error("headless: no window " + std::string(formName) + " is shown");
}

// Closed windows stay in windows_ while their form owns them, so the search passes over entries
// that are not shown.
Realised& HeadlessToolkit::shown() const {
  for (Realised* realised : windows_)
    if (realised->window().shown()) return *realised;
  throw std::logic_error("headless: no window is shown");
}

Realised& HeadlessToolkit::shown(std::string_view formName) const {
  for (Realised* realised : windows_)
    if (realised->window().shown() && realised->window().form().name() == formName)
      return *realised;
  throw std::logic_error("headless: the window " + std::string(formName) + " is not shown");
}

HeadlessWindow& HeadlessToolkit::window() const {
  return shown().window();
}

HeadlessWindow& HeadlessToolkit::window(std::string_view formName) const {
  return shown(formName).window();
}

void HeadlessToolkit::click(std::string_view name) {
  window().click(name);
}

void HeadlessToolkit::type(std::string_view name, std::string text, TextPosition cursor) {
  window().type(name, std::move(text), cursor);
}

void HeadlessToolkit::moveCursor(std::string_view name, TextPosition cursor) {
  window().moveCursor(name, cursor);
}

void HeadlessToolkit::activate(std::string_view name, std::size_t index) {
  window().activate(name, index);
}

// The first matching command in component order is invoked, and the search ends there. Commands
// without a shortcut are skipped, so an empty argument matches nothing.
bool HeadlessToolkit::press(std::string_view shortcut) {
  HeadlessWindow& shown = window();
  for (const auto& component : shown.form().components()) {
    const auto* command = dynamic_cast<const Command*>(component.get());
    if (command && !command->shortcut().empty() && command->shortcut() == shortcut) {
      command->invoke(shown.events());
      return true;
    }
  }
  return false;
}

// The menu is not stored. It is built from the form's commands on each call, in component order,
// and leaves out those without a menu text.
std::vector<std::string> HeadlessToolkit::contextMenu() const {
  std::vector<std::string> items;
  for (const auto& component : window().form().components()) {
    const auto* command = dynamic_cast<const Command*>(component.get());
    if (command && !command->menuText().empty()) items.push_back(command->menuText());
  }
  return items;
}

void HeadlessToolkit::chooseFromContextMenu(std::string_view item) {
  HeadlessWindow& shown = window();
  for (const auto& component : shown.form().components()) {
    const auto* command = dynamic_cast<const Command*>(component.get());
    if (command && command->menuText() == item) return command->invoke(shown.events());
  }
  throw std::logic_error("headless: the context menu has no item " + std::string(item));
}

void HeadlessToolkit::askFile(WindowPeer*, FileAction action, const FileQuestion& question,
                              std::function<void(std::string)> chosen) {
  fileDialogs_.push_back({action, question, std::move(chosen)});
}

void HeadlessToolkit::ask(WindowPeer*, std::string_view title, std::string_view text,
                          std::vector<std::string> answers,
                          std::function<void(std::size_t)> answered) {
  questions_.push_back(
      {std::string(title), std::string(text), std::move(answers), std::move(answered)});
}

void HeadlessToolkit::answerFile(std::string path) {
  if (fileDialogs_.empty()) throw std::logic_error("headless: no file dialog is open");
  // Taken off the list before its callback runs, because the callback may ask for another file.
  // Adding to fileDialogs_ could otherwise move the entry whose function is still running.
  FileDialog dialog = std::move(fileDialogs_.front());
  fileDialogs_.erase(fileDialogs_.begin());
  // An empty std::function is skipped, since calling it would throw std::bad_function_call.
  if (dialog.chosen) dialog.chosen(std::move(path));
}

void HeadlessToolkit::cancelFile() {
  if (fileDialogs_.empty()) throw std::logic_error("headless: no file dialog is open");
  // Cancelling drops the callback without calling it, so whoever asked gets no answer.
  fileDialogs_.erase(fileDialogs_.begin());
}

void HeadlessToolkit::answer(std::size_t index) {
  if (questions_.empty()) throw std::logic_error("headless: no question is open");
  // Off the list first, as in answerFile, so that the callback may ask the next question.
  QuestionBox box = std::move(questions_.front());
  questions_.erase(questions_.begin());
  if (index >= box.answers.size()) throw std::logic_error("headless: no such answer");
  if (box.answered) box.answered(index);
}

void HeadlessToolkit::closeWindow() {
  shown().close();
}

void HeadlessToolkit::closeWindow(std::string_view formName) {
  shown(formName).close();
}

void HeadlessToolkit::closed(WindowPeer& window) {
  // Set for every window, main or not. Outside run mainWindow_ is null, so a close then sets no
  // exit code.
  windowClosed_ = true;
  // Only the main window's close ends the loop, as in the toolkits on a screen.
  if (&window == mainWindow_) quit(0);
}

// Searches the front window only. A site in a window behind it is found after switchTo; the same
// holds for timer.
HeadlessSite& HeadlessToolkit::site(std::string_view name) const {
  if (HeadlessSite* found = window().site(name)) return *found;
  throw std::logic_error("headless: no control site " + std::string(name));
}

HeadlessTimer& HeadlessToolkit::timer(std::string_view name) const {
  if (HeadlessTimer* found = window().timer(name)) return *found;
  throw std::logic_error("headless: no timer " + std::string(name));
}

}  // namespace kel::ui::headless
