#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/ui/text_editor.h"
#include "platform/ui/win32/rich_edit_looks.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// The system's rich edit control (the plain edit control cannot colour a part of its text), with
// the line numbers in a window of our own beside it. Tab and Shift+Tab, Return and Backspace go
// to the component first (a code editor indents with them); Ctrl+Tab and Ctrl+Shift+Tab leave the
// text, as Tab leaves every other control of a form. Undo and Redo are the component's (the
// control keeps none, so that its formatting never becomes a step); a paste takes plain text
// only. A file dropped on it goes to the component. Entering by Tab keeps the caret where it was
// rather than selecting everything. Accessibility clients read the text as its value and name
// it by the editor's name.
class TextEditorPeer final : public ChildPeer {
 public:
  TextEditorPeer(TextEditor& editor, const ChildContext& context, int id);
  ~TextEditorPeer() override;
  void changed() override;
  void command(WORD code) override;
  // The text with the system's line ends, as its own edit controls give it.
  std::string spokenValue() const override;
  // Its breakpoints and where a run paused, as the editor puts them in words.
  std::string spokenDescription() const override { return editor_->accessibleDescription(); }

  HWND margin() const noexcept { return margin_; }

 private:
  static LRESULT CALLBACK paintOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR self);
  // A key the component may take, before the control sees it; true when it did.
  bool keyDown(WPARAM key);
  LONG charIndex(TextPosition at) const;
  TextPosition positionAt(LONG index) const;
  TextSelection selection() const;
  void takeEdit(const TextEdit& edit);
  void showSelection();
  void showStyle();
  void takeText();
  // Tells the looks which lines the text's changes since they last heard moved or touched.
  void followChanges();
  void placeParts();
  void paintMargin(HDC dc) const;
  void paintFlags(HDC dc, int line, int y, int height) const;
  // The line (from 1) beside the margin's pixel row `y`.
  int lineAtMargin(int y) const;
  void tellTip(HWND window, POINT at);
  void droppedFiles(HDROP drop);

  TextEditor* editor_;
  FontCache* fonts_;
  ToolTips* tips_;
  HWND margin_ = nullptr;
  std::unique_ptr<RichEditLooks> looks_;
  Font shownFont_;
  view::Rect placed_{-1, -1, -1, -1};  // where the parts were last put
  std::uint64_t textSeen_ = 0;
  std::uint64_t editSeen_ = 0;
  std::uint64_t selectionSeen_ = 0;
  std::uint64_t styleSeen_ = 0;
  std::uint64_t changesSeen_ = 0;
  int firstLineShown_ = -1;
  // The characters of keys the component took, which the control must not get: the loop
  // translates a key into its character later, after the keys already waiting.
  std::deque<wchar_t> eaten_;
  bool reading_ = false;
};

}  // namespace kel::ui::win32
