#pragma once

#include <windows.h>

#include <utility>

// Owners for the GDI handles the layer makes, so that none outlives its use.
namespace kel::ui::win32 {

// A font, brush or bitmap, deleted when this goes.
template <class H>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(H handle) : handle_(handle) {}
  ~GdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  H get() const noexcept { return handle_; }

 private:
  H handle_ = nullptr;
};

// An object selected into a device context for a scope; the previous one comes back after.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, previous_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The screen's device context, for measuring text.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const noexcept { return dc_; }

 private:
  HDC dc_;
};

// An off-screen picture of `width` x `height` compatible with `like`, to paint into without
// flicker and then copy out in one piece.
class MemoryCanvas {
 public:
  MemoryCanvas(HDC like, int width, int height)
      : dc_(CreateCompatibleDC(like)),
        bitmap_(CreateCompatibleBitmap(like, width, height)),
        selected_(dc_, bitmap_.get()) {}
  ~MemoryCanvas() = default;  // the bitmap is unselected before the DC goes
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
  HDC get() const noexcept { return dc_.dc; }

 private:
  struct OwnedDc {
    explicit OwnedDc(HDC handle) : dc(handle) {}
    ~OwnedDc() { DeleteDC(dc); }
    OwnedDc(const OwnedDc&) = delete;
    OwnedDc& operator=(const OwnedDc&) = delete;
    operator HDC() const noexcept { return dc; }  // NOLINT(google-explicit-constructor)
    HDC dc;
  };
  OwnedDc dc_;
  GdiObject<HBITMAP> bitmap_;
  Selected selected_;  // declared last: undone first
};

}  // namespace kel::ui::win32
