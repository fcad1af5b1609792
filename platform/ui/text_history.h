#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/text_places.h"

namespace kel::ui {

// One change of a text, in bytes: at `offset`, `removed` gave way to `inserted`. The selections
// are what the text showed before and after it, so that undoing and redoing put them back.
struct TextStep {
  std::size_t offset = 0;
  std::string removed;
  std::string inserted;
  TextSelection before;
  TextSelection after;
};

// Where two texts differ: the bytes before `offset` and the last `kept` bytes are the same in
// both, cut at whole characters.
struct TextDifference {
  std::size_t offset = 0;
  std::size_t removed = 0;   // bytes of the old text between the two
  std::size_t inserted = 0;  // bytes of the new text between the two
};
TextDifference differenceOf(std::string_view before, std::string_view after);

// What Undo and Redo go back and forth through: the steps of a text, newest last. A person's
// typing is one step a word: characters typed one after the other join the step before, and so
// do characters taken away one after the other, until a line ends or a word begins. It keeps at
// most kMaxBytes of text in its steps, forgetting the oldest first.
class TextHistory {
 public:
  static constexpr std::size_t kMaxBytes = 16u << 20;

  // A change a person typed (`typing`: it may join the step before) or the program made.
  void record(TextStep step, bool typing);
  // The step to take back (its inverse applied) or to take again, if any; the history moves.
  std::optional<TextStep> undo();
  std::optional<TextStep> redo();
  bool canUndo() const noexcept { return done_ > 0; }
  bool canRedo() const noexcept { return done_ < steps_.size(); }
  // Steps end here: the next change is a step of its own (the caret moved away, say).
  void seal() noexcept { joinable_ = false; }
  void clear();

 private:
  bool joins(const TextStep& step) const;

  std::deque<TextStep> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are in the text
  std::size_t bytes_ = 0;
  bool joinable_ = false;
};

}  // namespace kel::ui
