#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/ui/text_field.h"
#include "platform/ui/win32/win32_components.h"

namespace kel::ui::win32 {

// The system's single-line edit control. Enter in it, which the dialog manager hands the form
// as IDOK, is the component's own event.
class TextFieldPeer final : public ChildPeer {
 public:
  TextFieldPeer(TextField& field, const ChildContext& context, int id);
  void changed() override;
  void command(WORD code) override;
  void enter() const { field_->entered(events()); }

 private:
  TextField* field_;
  std::uint64_t textSeen_ = 0;
  std::uint64_t focusSeen_ = 0;
  bool reading_ = false;
};

}  // namespace kel::ui::win32
