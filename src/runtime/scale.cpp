/*
 * Maps pictures between sizes with integer arithmetic, widened to 64 bits before each
 * multiplication. FitRect() picks a centred target rectangle, ShrinkInto() averages source pixels
 * into the part of its target that a change touches, and StretchFrom() samples single pixels.
 */
#include "runtime/scale.h"

#include <algorithm>
#include <cstdint>

namespace rt {

port::Rect FitRect(int width, int height, int areaWidth, int areaHeight) {
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  int w = areaWidth;
  // Full width first; if that is too tall, full height instead. 640x480 in 800x500 gives h = 600,
  // so h becomes 500, w = 666 and the left margin 67.
  int h = static_cast<int>(static_cast<std::int64_t>(areaWidth) * height / width);
  if (h > areaHeight) {
    h = areaHeight;
    w = static_cast<int>(static_cast<std::int64_t>(areaHeight) * width / height);
  }
  // A very flat or narrow picture can round down to 0: 1000x1 in 100x100 gives h = 0.
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

namespace {
// The source span [first, last) under destination pixel d, when n source pixels map onto m.
void SourceSpan(int d, int n, int m, int& first, int& last) {
  // The start rounds down and the end rounds up, so neighbouring spans may share a pixel: n = 5
  // onto m = 2 gives [0, 3) and [2, 5).
  first = static_cast<int>(static_cast<std::int64_t>(d) * n / m);
  last = static_cast<int>((static_cast<std::int64_t>(d + 1) * n + m - 1) / m);
  last = std::max(last, first + 1);
}
}  // namespace

port::Rect ShrinkInto(Surface& dst, port::Rect onto, const Surface& src, port::Rect rect) {
  const int sw = src.Width(), sh = src.Height();
  if (src.Empty() || onto.Empty()) return {};
  // Clip the changed part to the source.
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.w, sw), y1 = std::min(rect.y + rect.h, sh);
  if (x0 >= x1 || y0 >= y1) return {};
  // Every destination pixel whose source span meets the changed part.
  const int dx0 = static_cast<int>(static_cast<std::int64_t>(x0) * onto.w / sw);
  const int dy0 = static_cast<int>(static_cast<std::int64_t>(y0) * onto.h / sh);
  // The end rounds up to match SourceSpan(): with sw = 5 and onto.w = 2, a change in source column
  // 2 alone redraws columns 0 and 1, as both average it.
  const int dx1 = std::min<int>(onto.w, static_cast<int>((static_cast<std::int64_t>(x1) * onto.w + sw - 1) / sw));
  const int dy1 = std::min<int>(onto.h, static_cast<int>((static_cast<std::int64_t>(y1) * onto.h + sh - 1) / sh));
  for (int dy = dy0; dy < dy1; ++dy) {
    const int ty = onto.y + dy;
    if (ty < 0 || ty >= dst.Height()) continue;
    int syFirst, syLast;
    SourceSpan(dy, sh, onto.h, syFirst, syLast);
    syLast = std::min(syLast, sh);
    Pixel* out = dst.Row(ty);
    for (int dx = dx0; dx < dx1; ++dx) {
      const int tx = onto.x + dx;
      if (tx < 0 || tx >= dst.Width()) continue;
      int sxFirst, sxLast;
      SourceSpan(dx, sw, onto.w, sxFirst, sxLast);
      sxLast = std::min(sxLast, sw);
      std::uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int sy = syFirst; sy < syLast; ++sy) {
        const Pixel* in = src.Row(sy);
        for (int sx = sxFirst; sx < sxLast; ++sx) {
          r += (in[sx] >> 16) & 255;
          g += (in[sx] >> 8) & 255;
          b += in[sx] & 255;
          ++n;
        }
      }
      // Adding n / 2 rounds to nearest; n is at least 1 because a span holds at least one pixel.
      out[tx] = Rgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                    static_cast<int>((b + n / 2) / n));
    }
  }
  return {onto.x + dx0, onto.y + dy0, dx1 - dx0, dy1 - dy0};
}

void StretchFrom(Surface& dst, const Surface& src, port::Rect area) {
  if (dst.Empty() || area.Empty()) return;
  for (int y = 0; y < dst.Height(); ++y) {
    // Rounds down: 2 area rows onto 4 destination rows read 0, 0, 1, 1.
    const int sy = area.y + static_cast<int>(static_cast<std::int64_t>(y) * area.h / dst.Height());
    Pixel* out = dst.Row(y);
    for (int x = 0; x < dst.Width(); ++x) {
      const int sx = area.x + static_cast<int>(static_cast<std::int64_t>(x) * area.w / dst.Width());
      out[x] = sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height() ? src.At(sx, sy) : kBlack;
    }
  }
}

}  // namespace rt
