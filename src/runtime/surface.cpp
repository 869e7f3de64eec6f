/*
 * Allocates and fills pixel surfaces and copies rectangles between them. Copy() leaves the bounds
 * to ClipCopy(), which trims a request against both surfaces, and then moves the remaining rows
 * one by one.
 */
#include "runtime/surface.h"

#include <algorithm>
#include <cstring>

namespace rt {

// Negative sizes become 0; pixels_ reads width_ and height_, so those must stay declared before
// it.
Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Surface::Fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

void Surface::FillRect(port::Rect r, Pixel p) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(r.x) + r.w, width_);
  const long long y1 = std::min<long long>(static_cast<long long>(r.y) + r.h, height_);
  for (int y = y0; y < y1; ++y) std::fill(Row(y) + x0, Row(y) + x1, p);
}

CopyRegion ClipCopy(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int sx, int sy,
                    int dx, int dy, int w, int h) {
  // 64-bit arithmetic: positions and sizes come from scene paths and may be far off-surface.
  long long lsx = sx, lsy = sy, ldx = dx, ldy = dy, lw = w, lh = h;
  auto clipStart = [](long long& s, long long& d, long long& len) {
    // Source and destination move together by the larger overhang: s = -3, d = -5, len = 10
    // becomes s = 2, d = 0, len = 5.
    const long long shift = std::max(0LL - s, 0LL - d);
    if (shift > 0) {
      s += shift;
      d += shift;
      len -= shift;
    }
  };
  clipStart(lsx, ldx, lw);
  clipStart(lsy, ldy, lh);
  lw = std::min({lw, srcWidth - lsx, dstWidth - ldx});
  lh = std::min({lh, srcHeight - lsy, dstHeight - ldy});
  if (lw <= 0 || lh <= 0) return {};
  return {static_cast<int>(lsx), static_cast<int>(lsy), static_cast<int>(ldx),
          static_cast<int>(ldy), static_cast<int>(lw), static_cast<int>(lh)};
}

void Copy(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h) {
  const CopyRegion c =
      ClipCopy(src.Width(), src.Height(), dst.Width(), dst.Height(), sx, sy, dx, dy, w, h);
  if (c.Empty()) return;
  if (&dst == &src) {
    // Within one surface a downward move copies the last row first, or source rows would be
    // overwritten before they are read; memmove covers overlap inside a row.
    for (int y = (c.dy > c.sy ? c.h - 1 : 0); y >= 0 && y < c.h; y += (c.dy > c.sy ? -1 : 1))
      std::memmove(dst.Row(c.dy + y) + c.dx, src.Row(c.sy + y) + c.sx, c.w * sizeof(Pixel));
    return;
  }
  for (int y = 0; y < c.h; ++y)
    std::memcpy(dst.Row(c.dy + y) + c.dx, src.Row(c.sy + y) + c.sx, c.w * sizeof(Pixel));
}

}  // namespace rt
