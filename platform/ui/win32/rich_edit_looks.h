#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <richole.h>
#include <tom.h>

#include <string_view>
#include <vector>

#include "platform/com/win32/native/native_ptr.h"
#include "platform/ui/text_editor.h"

namespace kel::ui::win32 {

// The colours and marks a rich edit control shows on each line of its text editor, kept line by
// line so that only what changed is formatted again. Formatting a rich edit's characters costs
// about a tenth of a millisecond a piece, so only the lines in view are formatted, as they come
// into view: a key costs the lines it changed, whatever the length of the text. The formats go
// through the control's text object model, which leaves the selection (and a person's place in
// it) alone.
class RichEditLooks {
 public:
  RichEditLooks(HWND edit, const TextEditor& editor);

  // The whole text is new, or its colours are: no line shows what it should any more.
  void forgetAll() { shown_.clear(); }
  // Lines changed as the editor says: those lines show nothing known any more, and those after
  // them moved with their looks.
  void linesChanged(LinesChanged change);
  // Formats the lines in view that do not show what they should; the text is the editor's.
  void showLinesInView();

 private:
  // A part of a line in its own look, in UTF-16 units from the line's start.
  struct Run {
    LONG from = 0;
    LONG to = 0;
    COLORREF colour = 0;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const Run&, const Run&) = default;
  };
  struct Look {
    bool known = false;
    std::vector<Run> runs;
    bool paused = false;  // the line a paused run is about to run, shaded behind its text
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look wanted(int line, std::string_view text) const;
  void format(LONG start, LONG length, const Look& look);

  HWND edit_;
  const TextEditor* editor_;
  com::win32::NativePtr<ITextDocument> document_;
  com::win32::NativePtr<ITextRange> range_;
  bool wave_ = true;  // the control draws a wavy underline (Wine's draws a straight one only)
  std::vector<Look> shown_;
};

}  // namespace kel::ui::win32
