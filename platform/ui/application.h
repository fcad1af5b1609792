#pragma once

#include <iosfwd>
#include <optional>
#include <set>
#include <string>

#include "platform/ui/error_boxes.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/toolkit.h"

namespace kel::ui {

// The application object: runs the message loop, delivers every event and reports an error
// that escapes a handler with the standard error message box, then goes on. Error boxes are
// bounded (see ErrorBoxes): a failure that opens no box goes to `errors` as one line.
class Application final : public EventDispatcher {
 public:
  // `title` is the application's name, the title of its error boxes; without `errors`, the
  // lines go to standard error.
  Application(Toolkit& toolkit, std::string title);
  Application(Toolkit& toolkit, std::string title, ErrorOutput errors);

  const std::string& title() const noexcept { return errorBoxes_.title(); }
  const ErrorBoxes& errorBoxes() const noexcept { return errorBoxes_; }
  Toolkit& toolkit() const noexcept { return *toolkit_; }

  // Runs `handler` to its end. An error escaping it is shown in the error box after it has
  // unwound; a terminate() inside it ends the loop. Once terminated, no event is delivered.
  void deliver(const Handler& handler) noexcept override { deliver(handler, nullptr); }
  // The same for a site's work for its control, except that an error with a text already
  // reported once is not reported again.
  void serve(const Handler& work) noexcept override { serve(work, nullptr); }
  // The same for an event of `window`: its error box stands beside that window (see
  // ErrorBoxWindows::showError), whatever other window the program has.
  void deliver(const Handler& handler, WindowPeer* window) noexcept;
  void serve(const Handler& work, WindowPeer* window) noexcept;

  // Ends the program at once with `exitCode`, from inside a handler: the rest of the handler
  // does not run, no further event is delivered and no window gets a close event; the forms
  // are still destroyed in order as the program returns from its entry point.
  [[noreturn]] void terminate(int exitCode);
  std::optional<int> exitCode() const noexcept { return exitCode_; }

  // Runs the message loop until `mainWindow` closes or the program terminates. Returns the exit
  // code; terminated already, it returns that code at once. Form::run() is how a program calls it.
  int run(WindowPeer& mainWindow);

 private:
  // Runs `work`; returns the text of the error that escaped it, if one did.
  std::optional<std::string> run(const Handler& work) noexcept;
  void report(const std::string& text, WindowPeer* window) noexcept;

  Toolkit* toolkit_;  // not owned: outlives the application
  ErrorBoxes errorBoxes_;
  std::optional<int> exitCode_;
  std::set<std::string> servedFailures_;  // texts of site failures reported so far
};

}  // namespace kel::ui
