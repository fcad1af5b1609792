/*
 * Checks GdiPainter by painting on a small white bitmap in memory and reading its pixels back, so
 * no window is needed. Picture builds the bitmap and runs the given paint function once in its
 * constructor; afterwards at() reads one pixel and inked() counts the painted ones in and out of
 * an area. Shapes are compared with exact points and totals, while text gets only bounds, since
 * its glyphs depend on the font.
 */
#include "platform/ui/win32/gdi_painter.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/ui/win32/font_cache.h"

// The painting interface on GDI, pixel by pixel, on an off-screen picture.
namespace {

using kel::view::Color;
using kel::view::Point;
using kel::view::Rect;

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr Color kInk{200, 30, 40};
constexpr COLORREF kInkRef = RGB(200, 30, 40);

// A white picture, painted on by `paint`, then read back.
class Picture {
 public:
  explicit Picture(const std::function<void(kel::view::Painter&)>& paint) {
    const HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Compatible with the screen, not with dc_: a new memory DC holds a 1x1 monochrome bitmap, and
    // a match for that would lose the colours.
    bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
    ReleaseDC(nullptr, screen);
    before_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    kel::ui::win32::GdiPainter painter(dc_, fonts_, kel::ui::Font{"MS Sans Serif", 11});
    paint(painter);
  }
  ~Picture() {
    // A bitmap can't be deleted while a DC has it selected, so the old one goes back first.
    SelectObject(dc_, before_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
  // Inked pixels inside and outside `area`.
  std::pair<int, int> inked(Rect area) const {
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Anything but pure paper counts, so the blended edge pixels of smoothed text are ink too.
        if (at(x, y) == kPaper) continue;
        (area.contains({x, y}) ? inside : outside) += 1;
      }
    }
    return {inside, outside};
  }

 private:
  kel::ui::win32::FontCache fonts_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ before_;
};

TEST(GdiPainter, ShapesCoverExactlyTheirPixels) {
  struct Case {
    const char* name;
    std::function<void(kel::view::Painter&)> paint;
    std::vector<Point> inked;
    std::vector<Point> clear;
    int count;  // inked pixels in all
  };
  const Case cases[] = {
      {"fill",
       [](auto& p) {
         // Columns 2 to 5 and rows 3 to 7, so 4 * 5 = 20 pixels; column 6 and row 8 stay clear.
         p.fillRect({2, 3, 4, 5}, kInk);
       },
       {{2, 3}, {5, 7}},
       {{6, 3}, {2, 8}},
       20},
      {"frame inside its area",
       [](auto& p) {
         // The same 20 pixels less the inner 2 * 3 leave 14.
         p.frameRect({2, 3, 4, 5}, kInk);
       },
       {{2, 3}, {5, 3}, {2, 7}, {5, 7}},
       {{3, 4}, {6, 3}, {2, 8}},
       14},
      {"empty areas paint nothing",
       [](auto& p) {
         p.fillRect({2, 3, 0, 5}, kInk);
         p.frameRect({2, 3, 4, -1}, kInk);
       },
       {},
       {{2, 3}},
       0},
      {"a line has both ends",
       [](auto& p) {
         // GDI's own LineTo leaves out the end point; columns 1 to 10 with both ends make 10
         // pixels, not 9.
         p.line({1, 1}, {10, 1}, kInk);
       },
       {{1, 1}, {10, 1}},
       {{0, 1}, {11, 1}},
       10},
      {"a vertical line",
       [](auto& p) {
         p.line({4, 2}, {4, 6}, kInk);
       },
       {{4, 2}, {4, 6}},
       {{4, 7}},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture(c.paint);
    for (const Point p : c.inked) EXPECT_EQ(picture.at(p.x, p.y), kInkRef) << p.x << "," << p.y;
    for (const Point p : c.clear) EXPECT_EQ(picture.at(p.x, p.y), kPaper) << p.x << "," << p.y;
    // The total catches stray ink that the listed points would miss.
    EXPECT_EQ(picture.inked({0, 0, kWidth, kHeight}).first, c.count);
  }
}

// Text stays in its area, on the side it is aligned to, and small heights stay small.
TEST(GdiPainter, TextLandsInItsAreaOnItsSide) {
  const Rect area{2, 4, 36, 12};
  struct Case {
    kel::view::TextAlign align;
    int from, to;  // the columns the ink must lie in
  };
  // The area's 36 columns, 2 to 37, split into thirds of 12; `to` is exclusive.
  const Case cases[] = {{kel::view::TextAlign::left, 2, 14},
                        {kel::view::TextAlign::center, 14, 26},
                        {kel::view::TextAlign::right, 26, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    const Picture picture([&](auto& p) { p.text(area, "10", kInk, 8, c.align); });
    const auto [inside, outside] = picture.inked(area);
    EXPECT_GT(inside, 4);
    EXPECT_EQ(outside, 0);
    // Equal counts mean that no ink lies in the other two thirds.
    EXPECT_EQ(picture.inked({c.from, area.top, c.to - c.from, 12}).first, inside);
  }
  // Eight pixels high means about eight: a font with only larger sizes would spill over.
  const Picture tall([&](auto& p) {
    p.text({0, 0, 40, 30}, "1023", kInk, 8, kel::view::TextAlign::left);
  });
  int top = kHeight, bottom = -1, right = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (tall.at(x, y) != kPaper) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        right = std::max(right, x);
      }
  EXPECT_LE(bottom - top + 1, 8);
  EXPECT_LE(right + 1, 24);  // four digits of about 5 pixels each
}

}  // namespace
