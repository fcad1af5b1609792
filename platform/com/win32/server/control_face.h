#pragma once

#include <windows.h>

#include <string>

namespace kel::com::win32 {

// What a served control needs of whatever shows it: its own window in a container's window
// while it is active in place, and a picture drawn into any device context otherwise. The COM
// side knows only this; the window layer implements it.
class ControlFace {
 public:
  // What the face tells its control.
  class Listener {
   public:
    // The picture changed while no window of the face shows it: the container should draw again.
    virtual void viewChanged() = 0;
    // Something the face did on its own (a click, a wake-up) failed; `text` says what.
    virtual void failedOnItsOwn(const std::string& text) = 0;

   protected:
    ~Listener() = default;
  };

  virtual ~ControlFace() = default;

  // At most one listener, not owned; null detaches it.
  virtual void setListener(Listener* listener) noexcept = 0;
  // Makes and shows the face's window as a child of `parent` at `place` (the parent's client
  // coordinates), and answers it. Throws SystemError when the window cannot be made.
  virtual HWND open(HWND parent, const RECT& place) = 0;
  // Moves the open window; `clip` is the part of the parent it may show in.
  virtual void place(const RECT& place, const RECT& clip) noexcept = 0;
  // Destroys the window, if one is open.
  virtual void close() noexcept = 0;
  virtual HWND window() const noexcept = 0;
  // Someone asked to open the control (the container's open verb): the face opens what its
  // control opens for a person, and reports a failure to the listener.
  virtual void openControl() noexcept = 0;
  // Draws the picture into `dc`, scaled to `bounds`.
  virtual void draw(HDC dc, const RECT& bounds) = 0;
  // The control is going: the face lets go of what it shows.
  virtual void detach() noexcept = 0;
};

}  // namespace kel::com::win32
