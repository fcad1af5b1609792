#include "platform/ui/text_history.h"

#include <algorithm>

namespace kel::ui {

namespace {

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::size_t sizeOf(const TextStep& step) {
  return step.removed.size() + step.inserted.size();
}

}  // namespace

TextDifference differenceOf(std::string_view before, std::string_view after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = static_cast<std::size_t>(
      std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first -
      before.begin());
  // A character that differs in its later bytes differs as a whole.
  const auto inside = [](std::string_view text, std::size_t at) {
    return at < text.size() && continuation(text[at]);
  };
  while (prefix > 0 && (inside(before, prefix) || inside(after, prefix))) --prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  while (suffix > 0 && continuation(before[before.size() - suffix])) --suffix;
  return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

bool TextHistory::joins(const TextStep& step) const {
  if (!joinable_ || done_ == 0 || done_ != steps_.size()) return false;
  const TextStep& last = steps_.back();
  const bool typed = step.removed.empty() && !step.inserted.empty() && last.removed.empty() &&
                     step.offset == last.offset + last.inserted.size();
  if (typed) {
    if (step.inserted.find('\n') != std::string::npos) return false;
    // A word begins where a letter follows a blank: the words typed are undone one by one.
    return !(blank(last.inserted.back()) && !blank(step.inserted.front()));
  }
  const bool erased = step.inserted.empty() && !step.removed.empty() && last.inserted.empty() &&
                      (step.offset + step.removed.size() == last.offset ||  // Backspace
                       step.offset == last.offset);                         // Delete
  return erased && step.removed.find('\n') == std::string::npos;
}

void TextHistory::record(TextStep step, bool typing) {
  if (typing && joins(step)) {
    TextStep& last = steps_.back();
    bytes_ += sizeOf(step);
    if (!step.inserted.empty()) {
      last.inserted += step.inserted;
    } else if (step.offset < last.offset) {
      last.removed.insert(0, step.removed);
      last.offset = step.offset;
    } else {
      last.removed += step.removed;
    }
    last.after = step.after;
  } else {
    // A new step drops what was undone: there is no going forward to it any more.
    while (steps_.size() > done_) {
      bytes_ -= sizeOf(steps_.back());
      steps_.pop_back();
    }
    bytes_ += sizeOf(step);
    steps_.push_back(std::move(step));
    ++done_;
  }
  joinable_ = typing;
  while (bytes_ > kMaxBytes && steps_.size() > 1) {
    bytes_ -= sizeOf(steps_.front());
    steps_.pop_front();
    --done_;
  }
}

std::optional<TextStep> TextHistory::undo() {
  joinable_ = false;
  if (done_ == 0) return std::nullopt;
  return steps_[--done_];
}

std::optional<TextStep> TextHistory::redo() {
  joinable_ = false;
  if (done_ == steps_.size()) return std::nullopt;
  return steps_[done_++];
}

void TextHistory::clear() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  joinable_ = false;
}

}  // namespace kel::ui
