// In-memory drawing surfaces: 32-bit pixels in one format everywhere, and the one clipping rule
// that every copy between two surfaces follows.
#pragma once

#include <cstdint>
#include <vector>

#include "port/host.h"

namespace rt {

using Pixel = std::uint32_t;  // 0xFFRRGGBB

constexpr Pixel Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) |
         static_cast<Pixel>(b & 255);
}
constexpr Pixel kBlack = Rgb(0, 0, 0);
constexpr Pixel kWhite = Rgb(255, 255, 255);

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlack);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) { Row(y)[x] = p; }
  bool operator==(const Surface& other) const = default;

  void Fill(Pixel p);
  void FillRect(port::Rect r, Pixel p);  // clipped to the surface
  port::ImageView View() const { return {pixels_.data(), width_, height_, width_}; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// A w x h copy from (sx, sy) of a source to (dx, dy) of a destination, clipped to both: only
// pixels inside the source are read and only pixels inside the destination are written; a
// destination pixel whose source lies outside keeps its value.
struct CopyRegion {
  int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};
CopyRegion ClipCopy(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int sx, int sy,
                    int dx, int dy, int w, int h);

void Copy(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h);

}  // namespace rt
