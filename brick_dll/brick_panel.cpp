#include "brick_dll/brick_panel.h"

#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/win32/guest_keys.h"
#include "platform/ui/win32/native_beside.h"
#include "platform/ui/win32/win32_toolkit.h"

namespace kel::brick_dll {

// What the DLL's windows need in a loop that is not theirs: a toolkit, the application object
// their events go through (whose error boxes stand beside the panel), and the keys for their
// forms. One for every brick of the thread, for as long as one of them has opened its panel.
struct BrickPanel::WindowLayer {
  ui::win32::Win32Toolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  ui::win32::GuestKeys keys;

  static std::shared_ptr<WindowLayer> shared() {
    static std::weak_ptr<WindowLayer> made;  // the GUI thread's only
    std::shared_ptr<WindowLayer> layer = made.lock();
    if (!layer) {
      layer = std::make_shared<WindowLayer>();
      made = layer;
    }
    return layer;
  }
};

BrickPanel::BrickPanel(sim::PanelAccess& access, std::function<HWND()> shownIn)
    : access_(access), shownIn_(std::move(shownIn)), model_(access.runtime()) {
  access_.setPanelOpener(this);
}

BrickPanel::~BrickPanel() {
  access_.setPanelOpener(nullptr);
  // The panel goes before the model it shows, and the window layer after both.
  form_.reset();
}

void BrickPanel::openPanel(sim::BrickRuntime&) {
  if (!windows_) windows_ = WindowLayer::shared();
  if (!form_) form_ = std::make_unique<panel::PanelForm>(windows_->application, model_);
  // Beside the container's window, clear of its buttons, as beside the program's own.
  form_->openBeside(ui::win32::besideWindow(shownIn_()));
}

}  // namespace kel::brick_dll
