#include "platform/ui/text_editor.h"

#include <algorithm>

namespace kel::ui {

namespace {

int linesOf(std::string_view text) {
  return lineCount(text);
}

}  // namespace

void TextEditor::setText(std::string text) {
  linesChanged_ = {1, linesOf(text_), linesOf(text)};
  ++changeRevision_;
  text_ = std::move(text);
  ++textRevision_;
  selection_ = {};
  focusOnSelect_ = false;
  ++selectionRevision_;
  history_.clear();
  changed();
}

void TextEditor::select(TextSelection selection, bool focus) {
  selection_ = selection;
  focusOnSelect_ = focus;
  ++selectionRevision_;
  history_.seal();
  changed();
}

void TextEditor::replace(TextEdit edit) {
  apply(edit, true);
}

void TextEditor::apply(const TextEdit& edit, bool record) {
  const TextPosition from = std::min(edit.from, edit.to);
  const TextPosition to = std::max(edit.from, edit.to);
  const std::size_t start = offsetOf(text_, from);
  const std::size_t end = std::max(start, offsetOf(text_, to));
  if (start == end && edit.text.empty()) {
    // Nothing to change (Shift+Tab on a line without indentation): no step, only the selection.
    if (edit.after != selection_) select(edit.after, false);
    return;
  }
  if (record) {
    history_.record(
        TextStep{start, text_.substr(start, end - start), edit.text, selection_, edit.after},
        false);
  }
  // Told as the places of the text before it, where the peer's text still is.
  lastEdit_ = TextEdit{positionOf(text_, start), positionOf(text_, end), edit.text, edit.after};
  linesChanged_ = {lastEdit_.from.line, lastEdit_.to.line - lastEdit_.from.line + 1,
                   linesOf(edit.text)};
  ++changeRevision_;
  text_.replace(start, end - start, edit.text);
  selection_ = edit.after;
  focusOnSelect_ = false;
  ++editRevision_;
  ++selectionRevision_;
  changed();
}

TextEdit TextEditor::editOf(const TextStep& step, bool undoing) const {
  const std::string& now = undoing ? step.inserted : step.removed;
  return TextEdit{positionOf(text_, step.offset), positionOf(text_, step.offset + now.size()),
                  undoing ? step.removed : step.inserted, undoing ? step.before : step.after};
}

bool TextEditor::undo() {
  if (readOnly_) return false;
  const auto step = history_.undo();
  if (!step) return false;
  apply(editOf(*step, true), false);
  return true;
}

bool TextEditor::redo() {
  if (readOnly_) return false;
  const auto step = history_.redo();
  if (!step) return false;
  apply(editOf(*step, false), false);
  return true;
}

void TextEditor::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  changed();
}

void TextEditor::setColours(TextColours colours) {
  if (colours_ == colours) return;
  colours_ = colours;
  ++styleRevision_;
  changed();
}

void TextEditor::setColouring(Colouring colouring) {
  colouring_ = std::move(colouring);
  ++styleRevision_;
  changed();
}

std::vector<TextSpan> TextEditor::spansOf(std::string_view line) const {
  return colouring_ ? colouring_(line) : std::vector<TextSpan>{};
}

void TextEditor::setMarks(std::vector<TextMark> marks) {
  std::stable_sort(marks.begin(), marks.end(),
                   [](const TextMark& a, const TextMark& b) { return a.at < b.at; });
  if (marks == marks_) return;
  marks_ = std::move(marks);
  ++marksRevision_;
  changed();
}

void TextEditor::setBreakpoints(std::vector<LineFlag> breakpoints) {
  std::ranges::sort(breakpoints, {}, &LineFlag::line);
  if (breakpoints == breakpoints_) return;
  breakpoints_ = std::move(breakpoints);
  ++marksRevision_;
  changed();
}

void TextEditor::setPausedLine(int line) {
  if (line == pausedLine_) return;
  pausedLine_ = line;
  ++marksRevision_;
  changed();
}

void TextEditor::setAccessibleDescription(std::string description) {
  if (description == description_) return;
  description_ = std::move(description);
  changed();
}

void TextEditor::marginClicked(int line, EventDispatcher& events) {
  if (!onMarginClick_) return;
  events.deliver([this, line] { onMarginClick_(line); });
}

std::span<const TextMark> TextEditor::marksOn(int line) const {
  const auto first =
      std::ranges::lower_bound(marks_, line, {}, [](const TextMark& mark) { return mark.at.line; });
  const auto last = std::ranges::upper_bound(first, marks_.end(), line, {},
                                             [](const TextMark& mark) { return mark.at.line; });
  return {first, last};
}

std::string TextEditor::markText(TextPosition at) const {
  std::string text;
  for (const TextMark& mark : marksOn(at.line)) {
    // A mark at a line's end (a line cut short) covers the place just after it too.
    if (at.column < mark.at.column || at.column > mark.at.column + std::max(mark.length, 1))
      continue;
    if (!text.empty()) text += '\n';
    text += mark.message;
  }
  return text;
}

std::string TextEditor::lineMarkText(int line) const {
  std::string text;
  for (const TextMark& mark : marksOn(line)) {
    if (!text.empty()) text += '\n';
    text += mark.message;
  }
  return text;
}

void TextEditor::changedTo(std::string text, TextSelection selection, EventDispatcher& events) {
  const TextDifference difference = differenceOf(text_, text);
  if (difference.removed == 0 && difference.inserted == 0) return selected(selection, events);
  const std::string removed = text_.substr(difference.offset, difference.removed);
  const std::string inserted = text.substr(difference.offset, difference.inserted);
  linesChanged_ = {positionOf(text_, difference.offset).line, linesOf(removed), linesOf(inserted)};
  ++changeRevision_;
  history_.record(TextStep{difference.offset, removed, inserted, selection_, selection}, true);
  text_ = std::move(text);
  selection_ = selection;
  events.deliver(onChange_);
}

void TextEditor::selected(TextSelection selection, EventDispatcher& events) {
  if (selection == selection_) return;
  selection_ = selection;
  history_.seal();
  events.deliver(onChange_);
}

bool TextEditor::pressed(EditKey key, EventDispatcher& events) {
  if (key == EditKey::undo || key == EditKey::redo) {
    if (key == EditKey::undo ? undo() : redo()) events.deliver(onChange_);
    // Taken either way: the toolkit's own history is not the text's.
    return true;
  }
  if (readOnly_ || !keyFilter_) return false;
  std::optional<TextEdit> edit;
  events.deliver([&] { edit = keyFilter_(key, text_, selection_); });
  if (!edit) return false;
  apply(*edit, true);
  events.deliver(onChange_);
  return true;
}

void TextEditor::dropped(std::string path, EventDispatcher& events) {
  if (!onDrop_) return;
  events.deliver([this, path = std::move(path)] { onDrop_(path); });
}

}  // namespace kel::ui
