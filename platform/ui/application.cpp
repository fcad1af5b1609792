#include "platform/ui/application.h"

#include <exception>

#include "platform/text/translate.h"

namespace kel::ui {

namespace {

// Carries terminate() out of the handler. Deliberately no std::exception, so that nothing
// that reports errors can mistake it for one.
struct TerminationRequest {
  int exitCode;
};

}  // namespace

Application::Application(Toolkit& toolkit, std::string title)
    : Application(toolkit, std::move(title), ErrorOutput()) {}

Application::Application(Toolkit& toolkit, std::string title, ErrorOutput errors)
    : toolkit_(&toolkit), errorBoxes_(toolkit, std::move(title), errors) {}

void Application::deliver(const Handler& handler, WindowPeer* window) noexcept {
  if (auto failure = run(handler)) report(*failure, window);
}

void Application::serve(const Handler& work, WindowPeer* window) noexcept {
  auto failure = run(work);
  // NOTE: a failed insert (out of memory) ends the program through noexcept, as report() does.
  if (failure && servedFailures_.insert(*failure).second) report(*failure, window);
}

std::optional<std::string> Application::run(const Handler& work) noexcept {
  if (!work || exitCode_) return std::nullopt;
  // The one place where errors of the program are caught: nothing may unwind into the
  // toolkit's loop, and every error reaches the person in front of the window.
  try {
    work();
  } catch (const TerminationRequest& request) {
    exitCode_ = request.exitCode;
    toolkit_->quit(request.exitCode);
  } catch (const std::exception& error) {
    return text::said(error);
  } catch (...) {
    return std::string(text::tr("An unknown error occurred."));
  }
  return std::nullopt;
}

void Application::terminate(int exitCode) {
  throw TerminationRequest{exitCode};
}

int Application::run(WindowPeer& mainWindow) {
  if (exitCode_) return *exitCode_;
  const int code = toolkit_->run(mainWindow);
  return exitCode_.value_or(code);
}

// NOTE: a box that cannot even be shown (out of memory) ends the program through noexcept:
// an error nobody sees would be worse.
void Application::report(const std::string& text, WindowPeer* window) noexcept {
  errorBoxes_.report(text, window);
}

}  // namespace kel::ui
