#include "platform/ui/win32/window_picture.h"

#include <cstdint>
#include <span>

#include "platform/error/error.h"
#include "platform/file/save_file.h"
#include "platform/text/translate.h"
#include "platform/ui/win32/gdi_handles.h"
#include "platform/ui/win32/png_file.h"
#include "platform/win32/wide_text.h"

namespace kel::ui::win32 {

namespace {

constexpr UINT kPrintFlags = PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN;

// A memory DC for a bitmap, restored and deleted when it goes.
class BitmapDc {
 public:
  BitmapDc(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_) previous_ = SelectObject(dc_, bitmap);
  }
  ~BitmapDc() {
    if (!dc_) return;
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;
  HDC get() const noexcept { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// The visible children of `parent` from the bottom of the stacking order up, each painted at its
// place in the parent's inside. Each paints into a picture of its own first, whose origin is its
// own: the system's controls clip to their rectangle taken as device pixels, and would paint
// nothing into a device context whose origin was moved to their place.
void printChildren(HWND parent, HDC dc) {
  const HWND first = GetWindow(parent, GW_CHILD);
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child;
       child = GetWindow(child, GW_HWNDPREV)) {
    // Its own flag, not IsWindowVisible: a window being closed is hidden, but still has a face.
    if ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width <= 0 || height <= 0) continue;
    const MemoryCanvas own(dc, width, height);
    // What a part leaves unpainted shows the window's colour, as on the screen.
    const RECT all{0, 0, width, height};
    FillRect(own.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(own.get()), kPrintFlags);
    BitBlt(dc, place.left, place.top, width, height, own.get(), 0, 0, SRCCOPY);
  }
}

}  // namespace

void saveWindowPicture(HWND window, const std::string& path) {
  RECT inside{};
  GetClientRect(window, &inside);
  const int width = inside.right;
  const int height = inside.bottom;
  // TRANSLATORS: %2$s says why, as the system or the program says it ("the file is read-only").
  const auto fail = [&path](const std::string& why) {
    return kel::Error(
        Message("The window could not be saved as a picture to %1$s: %2$s.", path, why));
  };
  if (width <= 0 || height <= 0) throw fail(std::string(text::tr("it has no inside to show")));
  // Top-down rows of blue, green, red, each padded to four bytes: what the encoder takes.
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 24;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const GdiObject<HBITMAP> picture(
      CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  const std::string noPicture(text::tr("no picture of its size could be made"));
  if (!picture.get() || !bits) throw fail(noPicture);
  {
    const BitmapDc dc(picture.get());
    if (!dc.get()) throw fail(noPicture);
    FillRect(dc.get(), &inside, GetSysColorBrush(COLOR_BTNFACE));
    printChildren(window, dc.get());
    GdiFlush();
  }
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::span<const std::uint8_t> pixels(static_cast<const std::uint8_t*>(bits),
                                             static_cast<std::size_t>(stride) * height);
  try {
    writePngBgr24(widen(path), width, height, stride, pixels);
  } catch (const file::SaveError& error) {
    throw fail(text::said(error));
  }
}

}  // namespace kel::ui::win32
