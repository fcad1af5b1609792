#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error/error_output.h"

namespace kel::ui {

class WindowPeer;

using ErrorBoxId = std::uint64_t;

// Hears that a person closed an error box.
class ErrorBoxListener {
 public:
  virtual void errorBoxClosed(ErrorBoxId id) noexcept = 0;

 protected:
  ~ErrorBoxListener() = default;
};

// The native error boxes as a toolkit shows them. The toolkit decides nothing: which boxes
// open, and what they say, is ErrorBoxes' business.
class ErrorBoxWindows {
 public:
  // The standard error message box: `title`, the error icon, `text`, one OK button. It belongs
  // to `window`, the window whose event failed: it appears once the current event has returned,
  // beside that window in cascade place `slot` (see placeErrorBox), as that window's child, and
  // does not block it: further events are handled while it is open. Without a window it goes
  // where the system puts it. Each box closes on its own OK, and the listener then hears its id.
  virtual void showError(ErrorBoxId id, WindowPeer* window, int slot, std::string_view title,
                         std::string_view text) = 0;
  // New text for the box `id`, open or still to come; nothing once it is closed.
  virtual void setErrorText(ErrorBoxId id, std::string_view text) = 0;
  // Who hears of closed boxes; null for nobody.
  virtual void setErrorBoxListener(ErrorBoxListener* listener) noexcept = 0;

 protected:
  ~ErrorBoxWindows() = default;
};

// The open error boxes of a program and their bound. Each failure opens a box, stacked in the
// cascade beside the window it came from, until `limit` are open; a failure beyond that opens none
// but adds to the count that the newest box shows ("... (and 137 more)"), and goes to `errors` as
// one line, so that nothing is lost while the screen and the memory stay bounded. Every closed
// box makes room again.
class ErrorBoxes final : private ErrorBoxListener {
 public:
  static constexpr std::size_t kLimit = 50;

  // `title` names the program, as the boxes' title and the start of each line on `errors`.
  // Listens to `windows` until destroyed.
  ErrorBoxes(ErrorBoxWindows& windows, std::string title, ErrorOutput errors,
             std::size_t limit = kLimit);
  ~ErrorBoxes();
  ErrorBoxes(const ErrorBoxes&) = delete;
  ErrorBoxes& operator=(const ErrorBoxes&) = delete;

  const std::string& title() const noexcept { return title_; }
  // A failure of an event of `window` (null: of no window), whose box then stands beside it.
  void report(std::string_view text, WindowPeer* window = nullptr);
  std::size_t open() const noexcept { return open_.size(); }
  // The failures counted on the newest box; 0 when there is none or it counts none.
  std::size_t more() const noexcept { return open_.empty() ? 0 : open_.back().more; }

 private:
  struct Box {
    ErrorBoxId id;
    const WindowPeer* window;  // only compared: each window has a cascade of its own
    int slot;
    std::string text;
    std::size_t more;
  };

  void errorBoxClosed(ErrorBoxId id) noexcept override;
  int freeSlot(const WindowPeer* window) const;

  ErrorBoxWindows* windows_;
  std::string title_;
  ErrorOutput errors_;
  std::size_t limit_;
  std::vector<Box> open_;  // oldest first
  ErrorBoxId nextId_ = 1;
};

}  // namespace kel::ui
