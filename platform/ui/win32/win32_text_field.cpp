#include "platform/ui/win32/win32_text_field.h"

#include <string>

#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

TextFieldPeer::TextFieldPeer(TextField& field, const ChildContext& context, int id)
    : ChildPeer(field, context, id, L"EDIT", WS_BORDER | ES_AUTOHSCROLL | tabStop(field)),
      field_(&field) {
  focusSeen_ = field.focusRevision();
  changed();
  field_->setPeer(this);
}

void TextFieldPeer::changed() {
  reading_ = true;
  // The window text is what a person typed; it is set only when the program set it.
  if (textSeen_ != field_->textRevision()) {
    textSeen_ = field_->textRevision();
    show(field_->text());
  } else {
    place();
  }
  if (focusSeen_ != field_->focusRevision()) {
    focusSeen_ = field_->focusRevision();
    SetFocus(handle());
    SendMessageW(handle(), EM_SETSEL, 0, -1);
  }
  reading_ = false;
}

void TextFieldPeer::command(WORD code) {
  if (code != EN_CHANGE || reading_) return;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
  field_->edited(narrow(text), events());
}

}  // namespace kel::ui::win32
