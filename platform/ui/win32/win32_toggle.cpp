#include "platform/ui/win32/win32_toggle.h"

#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

TogglePeer::TogglePeer(Toggle& toggle, const ChildContext& context, int id)
    : ChildPeer(toggle, context, id, L"BUTTON", BS_AUTOCHECKBOX | tabStop(toggle)),
      toggle_(&toggle) {
  changed();
  toggle_->setPeer(this);
}

TogglePeer::~TogglePeer() {
  toggle_->setPeer(nullptr);
}

void TogglePeer::changed() {
  show(toggle_->caption());
  SendMessageW(handle(), BM_SETCHECK, toggle_->checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TogglePeer::command(WORD code) {
  if (code != BN_CLICKED) return;
  const bool checked = SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (checked != toggle_->checked()) toggle_->toggled(checked, events());
}

}  // namespace kel::ui::win32
