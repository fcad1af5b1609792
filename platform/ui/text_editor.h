#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/event_dispatcher.h"
#include "platform/ui/text_history.h"
#include "platform/ui/text_places.h"
#include "platform/view/geometry.h"

namespace kel::ui {

// `length` characters of a line from `column` on, shown in a colour of their own.
struct TextSpan {
  int column = 1;
  int length = 0;
  view::Color colour;
  bool bold = false;
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// A place of the text a person should look at (a fault): `length` characters from `at` are
// underlined with a wave in `colour`, their line has a mark in that colour in the margin, and the
// mouse resting on either shows `message`.
struct TextMark {
  TextPosition at;
  int length = 1;
  view::Color colour;
  std::string message;
  friend bool operator==(const TextMark&, const TextMark&) = default;
};

// A breakpoint as the margin shows it beside its line: a dot, hollow for one that stops only
// where its condition holds.
struct LineFlag {
  int line = 1;
  bool conditional = false;
  friend bool operator==(const LineFlag&, const LineFlag&) = default;
};

// What the text is shown in, whatever the desktop's colours are, so that the spans' colours keep
// the contrast they were chosen for.
struct TextColours {
  view::Color text{0, 0, 0};
  view::Color background{255, 255, 255};
  view::Color currentLine{232, 240, 254};  // behind the caret's line
  view::Color pausedLine{255, 236, 150};   // behind the line a paused run is about to run
  friend bool operator==(const TextColours&, const TextColours&) = default;
};

// The keys an editor offers its program before it acts on them itself.
enum class EditKey { tab, backtab, enter, backspace, undo, redo };

// A change the program makes to the text as a person would, undone as one step: the text from
// `from` to `to` (places in the text before the change) gives way to `text`, then `after` is
// selected.
struct TextEdit {
  TextPosition from;
  TextPosition to;
  std::string text;
  TextSelection after;
  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// The lines the last change touched: from `first` on, `removed` lines of the text before it gave
// way to `inserted` lines (a change within one line is 1 and 1).
struct LinesChanged {
  int first = 1;
  int removed = 1;
  int inserted = 1;
};

// A multi-line text that a person edits, shown with its line numbers. The text is UTF-8 with
// "\n" between lines, whatever the toolkit uses. Its change event comes when a person changes the
// text or moves the caret; the program's own setText, select and replace raise no event.
//
// Undo and Redo are the editor's own, the same on every toolkit: every change, a person's or the
// program's, is a step of its history (a person's typing a step a word), and Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z go back and forth through it. setText starts a new history.
class TextEditor final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::textEditor;
  using Colouring = std::function<std::vector<TextSpan>(std::string_view line)>;
  // What a key does instead of the toolkit's own: an edit, or nothing for the toolkit's.
  using KeyFilter =
      std::function<std::optional<TextEdit>(EditKey, std::string_view text, TextSelection)>;
  using DropHandler = std::function<void(const std::string& path)>;

  explicit TextEditor(std::string name) : Component(std::move(name), kKind) {}

  const std::string& text() const noexcept { return text_; }
  void setText(std::string text);
  TextPosition cursor() const noexcept { return selection_.caret; }
  TextSelection selection() const noexcept { return selection_; }
  // Moves the caret (and the view with it) and gives the text the focus.
  void setCursor(TextPosition at) { select({at, at}); }
  // Selects, brings the selection into view and, unless told otherwise, gives the text the focus.
  void select(TextSelection selection, bool focus = true);
  // A change as a person's, one step of the history.
  void replace(TextEdit edit);
  // Ctrl+Z and Ctrl+Y; false when there is nothing to undo or redo.
  bool undo();
  bool redo();
  bool canUndo() const noexcept { return history_.canUndo(); }
  bool canRedo() const noexcept { return history_.canRedo(); }

  // A read-only text can be read, selected and copied, not changed.
  bool readOnly() const noexcept { return readOnly_; }
  void setReadOnly(bool readOnly);
  const TextColours& colours() const noexcept { return colours_; }
  void setColours(TextColours colours);
  // What colours each line's parts; none: every line in the text colour.
  void setColouring(Colouring colouring);
  std::vector<TextSpan> spansOf(std::string_view line) const;
  // The marks, in the order of their places.
  const std::vector<TextMark>& marks() const noexcept { return marks_; }
  void setMarks(std::vector<TextMark> marks);
  // The marks of line `line`, and the words the mouse resting on `at` (or, with no column, on
  // the line's mark in the margin) shows: the messages of the marks there, one a line.
  std::span<const TextMark> marksOn(int line) const;
  std::string markText(TextPosition at) const;
  std::string lineMarkText(int line) const;
  // The breakpoints the margin shows, in the order of their lines.
  const std::vector<LineFlag>& breakpoints() const noexcept { return breakpoints_; }
  void setBreakpoints(std::vector<LineFlag> breakpoints);
  // The line a paused run is about to run: marked behind its text and by an arrow in the margin;
  // 0: none.
  int pausedLine() const noexcept { return pausedLine_; }
  void setPausedLine(int line);
  // What a screen reader hears of the text besides its name and content (its breakpoints, the
  // line a run paused at); empty: nothing.
  const std::string& accessibleDescription() const noexcept { return description_; }
  void setAccessibleDescription(std::string description);

  void setKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }
  const Handler& onChange() const noexcept { return onChange_; }
  void setOnChange(Handler handler) { onChange_ = std::move(handler); }
  // A file dropped on the text, by its path; without a handler, files are not taken.
  bool takesFiles() const noexcept { return static_cast<bool>(onDrop_); }
  void setOnDrop(DropHandler handler) { onDrop_ = std::move(handler); }
  // A click in the margin beside a line (on its number), by the line; without a handler the
  // margin takes no clicks.
  using LineHandler = std::function<void(int line)>;
  bool takesMarginClicks() const noexcept { return static_cast<bool>(onMarginClick_); }
  void setOnMarginClick(LineHandler handler) { onMarginClick_ = std::move(handler); }

  // Toolkit side. The revisions count the program's own changes, so that a peer takes the text,
  // the selection, the marks or the colours again only when the program set them, not on every
  // change it reported itself. A program's edit (replace, undo, redo, a key's) is told one at a
  // time: a peer one edit behind applies lastEdit() to what it shows.
  std::uint64_t textRevision() const noexcept { return textRevision_; }
  std::uint64_t editRevision() const noexcept { return editRevision_; }
  std::uint64_t selectionRevision() const noexcept { return selectionRevision_; }
  // The marks' revision moves with the breakpoints and the paused line too: all of them stand in
  // the margin.
  std::uint64_t marksRevision() const noexcept { return marksRevision_; }
  std::uint64_t styleRevision() const noexcept { return styleRevision_; }
  const TextEdit& lastEdit() const noexcept { return lastEdit_; }
  bool focusOnSelect() const noexcept { return focusOnSelect_; }
  // Counts every change of the text, a person's or the program's; linesChanged() says which
  // lines the newest one touched, for a peer that keeps something line by line.
  std::uint64_t changeRevision() const noexcept { return changeRevision_; }
  LinesChanged linesChanged() const noexcept { return linesChanged_; }
  // A person changed the text; the selection (or the caret) is what it is now.
  void changedTo(std::string text, TextSelection selection, EventDispatcher& events);
  void edited(std::string text, TextPosition caret, EventDispatcher& events) {
    changedTo(std::move(text), TextSelection{caret, caret}, events);
  }
  // A person selected, or moved the caret, without changing the text.
  void selected(TextSelection selection, EventDispatcher& events);
  void moved(TextPosition caret, EventDispatcher& events) {
    selected(TextSelection{caret, caret}, events);
  }
  // A person pressed `key`: true when the editor took it (its edit is made, the change event
  // delivered), false when the toolkit should act on it as usual.
  bool pressed(EditKey key, EventDispatcher& events);
  // A person dropped the file `path` on the text.
  void dropped(std::string path, EventDispatcher& events);
  // A person clicked the margin beside line `line`.
  void marginClicked(int line, EventDispatcher& events);

 private:
  // Makes `edit`, a step of the history unless it is one already (an undo's or a redo's).
  void apply(const TextEdit& edit, bool record);
  TextEdit editOf(const TextStep& step, bool undoing) const;

  std::string text_;
  TextSelection selection_;
  TextHistory history_;
  TextEdit lastEdit_;
  LinesChanged linesChanged_;
  bool readOnly_ = false;
  bool focusOnSelect_ = true;
  TextColours colours_;
  Colouring colouring_;
  std::vector<TextMark> marks_;
  std::vector<LineFlag> breakpoints_;
  int pausedLine_ = 0;
  std::string description_;
  std::uint64_t textRevision_ = 0;
  std::uint64_t editRevision_ = 0;
  std::uint64_t selectionRevision_ = 0;
  std::uint64_t marksRevision_ = 0;
  std::uint64_t styleRevision_ = 0;
  std::uint64_t changeRevision_ = 0;
  KeyFilter keyFilter_;
  Handler onChange_;
  DropHandler onDrop_;
  LineHandler onMarginClick_;
};

}  // namespace kel::ui
