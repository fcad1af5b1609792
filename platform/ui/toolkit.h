#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/error_boxes.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_metrics.h"

namespace kel::ui {

class Form;

// A form's window as the toolkit built it, with a native part for every component. Destroying
// it takes the native parts away and detaches them from the components, which stay.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void show() = 0;
  // The form's caption changed: the title bar shows it from now on.
  virtual void captionChanged() = 0;
  // Saves what the window shows now as a PNG file, whole or not at all (see file::saveFile); a
  // failure throws kel::Error naming the path and the reason. A layer that cannot says so the
  // same way.
  virtual void saveImage(const std::string& path);

  // Where the window stands, frame included, in screen coordinates, and the work area of the
  // screen it is on.
  virtual view::Rect frame() const = 0;
  virtual view::Rect screenArea() const = 0;
  // Moves and sizes the window, frame included. It stays on its screen: moved in where it sticks
  // out, its top-left corner on the screen when it is larger.
  virtual void setFrame(view::Rect frame) = 0;
  // The outer size of this window were its inside `inside` large.
  virtual view::Size outerSize(view::Size inside) const = 0;
  // Where a point of the window's inside is on the screen.
  virtual view::Point toScreen(view::Point inside) const = 0;
  // Closes the window as its close box does, asking its form first (see Form::setCloseQuery).
  virtual void requestClose() = 0;
  // The form's minimum size changed (a layer that reads it whenever the window is sized needs
  // nothing more).
  virtual void minimumSizeChanged() {}
};

// What a file dialog asks: its title, the folder it starts in (empty: the system's choice), the
// name it suggests (saving only) and the one kind of file it lists (a name for people and the
// patterns, "Brick programs" and {"*.brick", "*.txt"}); every file can be chosen as well.
struct FileQuestion {
  std::string title;
  std::string folder;
  std::string suggestedName;
  std::string filterName;
  std::vector<std::string> patterns;
};

enum class FileAction { open, save };

// The seam between the window layer and a GUI toolkit (or the headless stand-in). Everything
// the layer needs of a toolkit is here; nothing else of a toolkit reaches the program. Its error
// boxes are ErrorBoxWindows.
class Toolkit : public TextMetrics, public ErrorBoxWindows {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~Toolkit() = default;

  // The time the toolkit's timers and control sites go by, for a handler that needs the same.
  virtual Clock::time_point now() const { return Clock::now(); }

  // Builds the window of `form` and its components in creation order (later ones above earlier
  // ones) and hands every event of it to `events`.
  virtual std::unique_ptr<WindowPeer> realise(Form& form, EventDispatcher& events) = 0;
  // Runs the message loop until `mainWindow` is closed (result 0) or quit() is called (its code).
  virtual int run(WindowPeer& mainWindow) = 0;
  // Leaves the message loop at once with `exitCode`: no window is closed, no close event runs.
  // Before run() it makes run() return at once.
  virtual void quit(int exitCode) = 0;
  // The standard error box (see ErrorBoxWindows::showError) for a failure before the message
  // loop runs: shown where there is a display, and returns once it is closed.
  virtual void showFatalError(std::string_view title, std::string_view text) = 0;
  // Asks where to save a file for `window` (the window that asks), without blocking the loop:
  // once a person has picked a path, `chosen` runs with it from the loop; nothing runs when they
  // cancel. A layer that cannot ask throws kel::Error saying so.
  virtual void askSavePath(WindowPeer* window, std::string_view title,
                           std::string_view suggestedName, std::function<void(std::string)> chosen);
  // The same for a file to open or to save as `question` describes it. Saving over a file that
  // exists is confirmed in the dialog.
  virtual void askFile(WindowPeer* window, FileAction action, const FileQuestion& question,
                       std::function<void(std::string)> chosen);
  // Asks `text` for `window` with one button per answer, without blocking the loop; `answered`
  // then runs from the loop with the index of the answer given. Closing the box (Esc) gives the
  // last answer, so the last one must be the one that changes nothing ("Cancel").
  virtual void ask(WindowPeer* window, std::string_view title, std::string_view text,
                   std::vector<std::string> answers, std::function<void(std::size_t)> answered);
  // Puts `utf8` on the system's clipboard as text. A layer without a clipboard throws kel::Error
  // saying so.
  virtual void copyText(std::string_view utf8);
  // The work area of every screen; none where the layer knows of no screen.
  virtual std::vector<view::Rect> screenAreas() const { return {}; }
  // What the program keeps between runs, in the platform's usual place for a user's settings;
  // none for a key never saved. A layer without such a place keeps nothing.
  virtual std::optional<std::string> setting(std::string_view key) const;
  virtual void saveSetting(std::string_view key, std::string_view value);
};

}  // namespace kel::ui
