#pragma once

#include <span>

namespace kel::ui::qt {

// One size of a window icon as bare pixels: `pixels` x `pixels` of 8-bit red, green, blue and
// alpha, not premultiplied, rows top down. Shown as it is, it needs no image decoder and no file.
struct IconPixels {
  int pixels;
  std::span<const unsigned char> rgba;
};

}  // namespace kel::ui::qt
