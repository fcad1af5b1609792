#pragma once

#include <memory>

#include "brick_dll/brick_panel.h"
#include "platform/com/win32/server/control_face.h"
#include "platform/ui/win32/view_face.h"

namespace kel::brick_dll {

// The brick's face in a container (ViewFace) together with the panel it opens: the panel lives
// exactly as long as the face, which its control lets go before the brick itself.
class BrickFace final : public com::win32::ControlFace {
 public:
  BrickFace(std::unique_ptr<ui::win32::ViewFace> face, sim::PanelAccess& access)
      : face_(std::move(face)), panel_(access, [this] { return face_->window(); }) {}

  void setListener(Listener* listener) noexcept override { face_->setListener(listener); }
  HWND open(HWND parent, const RECT& place) override { return face_->open(parent, place); }
  void place(const RECT& place, const RECT& clip) noexcept override { face_->place(place, clip); }
  void close() noexcept override { face_->close(); }
  HWND window() const noexcept override { return face_->window(); }
  void openControl() noexcept override { face_->openControl(); }
  void draw(HDC dc, const RECT& bounds) override { face_->draw(dc, bounds); }
  void detach() noexcept override { face_->detach(); }

 private:
  std::unique_ptr<ui::win32::ViewFace> face_;
  BrickPanel panel_;  // goes first: its windows before the face's
};

}  // namespace kel::brick_dll
