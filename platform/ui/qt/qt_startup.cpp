#include "platform/ui/qt/qt_startup.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text/translate.h"

namespace kel::ui::qt {

namespace {

using text::format;
using text::tr;

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};

// What the message handler needs while QApplication is being made; handlers are plain
// functions, so it is reachable from here for that time. Only the GUI thread touches it.
struct Startup {
  std::string programName;
  std::string requestedPlatform;  // "-platform" or QT_QPA_PLATFORM, without its options
  std::string display;            // "-display" or DISPLAY
  std::vector<HeldMessage> held;
};

Startup* startup = nullptr;

std::string argument(int argc, char** argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return argv[i + 1];
  return {};
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The one line, from what Qt said before it gave up.
std::string failureLine(const Startup& s) {
  const std::string& platform = s.requestedPlatform;
  for (const HeldMessage& message : s.held) {
    if (message.text.contains(QLatin1String("Could not find the Qt platform plugin"))) {
      return format(tr("%1$s: cannot open the display: there is no window system \"%2$s\"."),
                    s.programName, platform);
    }
  }
  if (platform.empty() || platform == "xcb") {
    if (s.display.empty()) {
      return format(tr("%1$s: cannot open a display: DISPLAY is not set."), s.programName);
    }
    return format(tr("%1$s: cannot open the display %2$s."), s.programName, s.display);
  }
  if (platform.starts_with("wayland")) {
    const std::string name = environment("WAYLAND_DISPLAY");
    return format(tr("%1$s: cannot open the display %2$s."), s.programName,
                  name.empty() ? std::string("wayland-0") : name);
  }
  return format(tr("%1$s: cannot open the display: the window system \"%2$s\" did not start."),
                s.programName, platform);
}

[[noreturn]] void endWith(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
  // Qt is half made: no destructor of it may run now.
  std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) endWith(failureLine(*startup));
  startup->held.push_back(
      {type, QString::fromUtf8(context.category ? context.category : ""), text});
}

// Ends the program when the display takes longer than its limit to answer; a display that
// accepts the connection and then says nothing would otherwise leave it hanging, windowless.
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds limit, std::string line)
      : thread_([this, limit, line = std::move(line)] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) endWith(line);
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

std::string withoutOptions(std::string platform) {
  if (const auto colon = platform.find(':'); colon != std::string::npos) platform.resize(colon);
  return platform;
}

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, std::string_view programName,
                                               std::chrono::milliseconds answerLimit) {
  Startup s;
  s.programName = programName;
  s.requestedPlatform = argument(argc, argv, "-platform");
  if (s.requestedPlatform.empty()) s.requestedPlatform = environment("QT_QPA_PLATFORM");
  s.requestedPlatform = withoutOptions(s.requestedPlatform);
  s.display = argument(argc, argv, "-display");
  if (s.display.empty()) s.display = environment("DISPLAY");

  startup = &s;
  const QtMessageHandler previous = qInstallMessageHandler(&holdMessage);
  std::unique_ptr<QApplication> application;
  {
    const Watchdog watchdog(
        answerLimit,
        s.display.empty()
            ? format(tr("%1$s: the display does not answer."), programName)
            : format(tr("%1$s: the display %2$s does not answer."), programName, s.display));
    application = std::make_unique<QApplication>(argc, argv);
  }
  qInstallMessageHandler(previous);
  startup = nullptr;
  // It started: what Qt said meanwhile goes where it would have gone.
  for (const HeldMessage& message : s.held) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(message.type, context, message.text);
  }
  return application;
}

}  // namespace kel::ui::qt
