#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/ui/text_editor.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// The system's multi-line edit control, with the line numbers in a window of our own beside it.
// Tab and Shift+Tab leave the edit control, as they leave every other control of a form, so a
// keyboard user is never caught in the text (indentation is typed as spaces); Enter starts a
// new line. Entering by Tab keeps the cursor where it was rather than selecting everything.
// Accessibility clients read the text as its value and name it by the editor's name.
class TextEditorPeer final : public ChildPeer {
 public:
  TextEditorPeer(TextEditor& editor, const ChildContext& context, int id);
  ~TextEditorPeer() override;
  void changed() override;
  void command(WORD code) override;

  HWND margin() const noexcept { return margin_; }

 private:
  static LRESULT CALLBACK paintOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR self);
  TextPosition position() const;
  void paintMargin(HDC dc) const;
  void place();

  TextEditor* editor_;
  FontCache* fonts_;
  HWND margin_ = nullptr;
  std::uint64_t textSeen_ = 0;
  std::uint64_t cursorSeen_ = 0;
  int firstLineShown_ = -1;
  bool reading_ = false;
};

}  // namespace kel::ui::win32
