#include "platform/ui/error_boxes.h"

#include <algorithm>
#include <ostream>

#include "platform/text/translate.h"

namespace kel::ui {

using text::trn;

namespace {

// A failure is one line on the stream, whatever line breaks its text has.
std::string oneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

}  // namespace

ErrorBoxes::ErrorBoxes(ErrorBoxWindows& windows, std::string title, ErrorOutput errors,
                       std::size_t limit)
    : windows_(&windows), title_(std::move(title)), errors_(errors), limit_(limit) {
  windows_->setErrorBoxListener(this);
}

ErrorBoxes::~ErrorBoxes() {
  windows_->setErrorBoxListener(nullptr);
}

void ErrorBoxes::report(std::string_view text, WindowPeer* window) {
  if (open_.size() < limit_) {
    Box box{nextId_++, window, freeSlot(window), std::string(text), 0};
    windows_->showError(box.id, window, box.slot, title_, box.text);
    open_.push_back(std::move(box));
    return;
  }
  // The line first: should the box's new text fail, the failure is still on record.
  errors_.stream() << title_ << ": " << oneLine(text) << '\n' << std::flush;
  if (open_.empty()) return;  // a limit of 0: the lines are all there is
  Box& newest = open_.back();
  ++newest.more;
  // TRANSLATORS: an error box's text (%1$s), and how many errors came after it and opened no box.
  const std::string_view more = trn("%1$s (and %2$s more)", "%1$s (and %2$s more)", newest.more);
  windows_->setErrorText(newest.id, text::format(more, newest.text, newest.more));
}

void ErrorBoxes::errorBoxClosed(ErrorBoxId id) noexcept {
  std::erase_if(open_, [id](const Box& box) { return box.id == id; });
}

// The lowest place no open box of the window has: a new box fills the gap a closed one left in
// the cascade instead of landing on the newest.
int ErrorBoxes::freeSlot(const WindowPeer* window) const {
  int slot = 0;
  while (std::ranges::any_of(
      open_, [window, slot](const Box& box) { return box.window == window && box.slot == slot; }))
    ++slot;
  return slot;
}

}  // namespace kel::ui
