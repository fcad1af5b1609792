#pragma once

#include <memory>

#include "brick/spirit.h"
#include "editor/editor_form.h"
#include "platform/ui/application.h"

namespace kel::editor {

// The program's one editor window: made when it is first asked for, shown again (and brought to
// the front) when asked for again. It works on the main window's brick control and must go
// before that control does.
class EditorWindow {
 public:
  EditorWindow(ui::Application& application, brick::TSpirit& spirit)
      : application_(application), spirit_(spirit) {}

  // The first time beside `owner`, the main window (see EditorForm::open).
  void open(const ui::Form* owner = nullptr) {
    if (!form_) form_ = std::make_unique<EditorForm>(application_, spirit_);
    form_->open(owner);
  }
  EditorForm* form() const noexcept { return form_.get(); }

 private:
  ui::Application& application_;
  brick::TSpirit& spirit_;
  std::unique_ptr<EditorForm> form_;
};

}  // namespace kel::editor
