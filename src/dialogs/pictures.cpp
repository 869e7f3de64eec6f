/*
 * Supplies the dialogs' pictures at fixed sizes. Each public function first tries the resource
 * through Load, which refuses one of the wrong size, and otherwise draws a replacement from
 * ellipses and rectangles. Shapes are painted in order and later ones cover earlier ones, so the
 * order of the calls is part of each drawing. The icon and the padlock get a see-through
 * background, while the bear and the OK glyph keep a solid colour for their users to treat as
 * transparent.
 */
#include "dialogs/pictures.h"

#include <optional>

#include "runtime/dib.h"
#include "runtime/resources.h"

namespace dialogs {
namespace {

constexpr rt::Pixel kClear = 0;  // alpha 0: the widget's background shows through

std::optional<rt::Surface> Load(int id, int width, int height) {
  const auto bytes = rt::FindResource(rt::kPictureType, id);
  // A missing resource, one that can't be decoded and one of another size all give no value, so
  // callers need a single test before drawing their own.
  if (bytes.empty()) return std::nullopt;
  std::optional<rt::Surface> s = rt::DecodeBmp(bytes);
  if (s && (s->Width() != width || s->Height() != height)) return std::nullopt;
  return s;
}

// The pictures are drawn on white, their transparent colour: here it becomes see-through.
std::optional<rt::Surface> LoadKeyedOnWhite(int id, int width, int height) {
  // Every pure white pixel is cleared, inside the drawing as well as around it; a nearly white one
  // stays.
  std::optional<rt::Surface> s = Load(id, width, height);
  if (s)
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x)
        if (s->At(x, y) == rt::kWhite) s->Set(x, y, kClear);
  return s;
}

void Ellipse(rt::Surface& s, int cx, int cy, int rx, int ry, rt::Pixel p) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      // Parts outside the surface are skipped, so a shape may overlap the edge.
      if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) continue;
      const long long dx = x - cx, dy = y - cy;
      // The ellipse equation multiplied out to stay in whole numbers. With radii 3 and 4, the
      // offset (0, 4) gives 144 <= 144 and is drawn, while (1, 4) gives 160 and is not.
      if (dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long long>(rx) * rx * ry * ry)
        s.Set(x, y, p);
    }
}

}  // namespace

rt::Surface BrovinPicture() {
  if (auto s = Load(rt::kPictureBrovin, 188, 134)) return *s;
  // A sitting brown bear on white.
  rt::Surface s(188, 134, rt::kWhite);
  const rt::Pixel fur = rt::Rgb(139, 90, 43), light = rt::Rgb(222, 184, 135);
  const rt::Pixel dark = rt::Rgb(40, 24, 10);
  Ellipse(s, 94, 96, 46, 34, fur);     // body
  Ellipse(s, 94, 100, 26, 22, light);  // belly
  Ellipse(s, 62, 124, 16, 9, fur);     // feet
  Ellipse(s, 126, 124, 16, 9, fur);
  Ellipse(s, 70, 18, 11, 11, fur);     // ears
  Ellipse(s, 118, 18, 11, 11, fur);
  Ellipse(s, 94, 42, 32, 28, fur);     // head
  Ellipse(s, 94, 54, 13, 10, light);   // muzzle
  Ellipse(s, 94, 49, 5, 4, dark);      // nose
  Ellipse(s, 82, 36, 3, 4, dark);      // eyes
  Ellipse(s, 106, 36, 3, 4, dark);
  return s;
}

rt::Surface IconPicture() {
  if (auto s = LoadKeyedOnWhite(rt::kPictureIcon, 32, 32)) return *s;
  // A small bear's face.
  rt::Surface s(32, 32, kClear);
  const rt::Pixel fur = rt::Rgb(139, 90, 43), light = rt::Rgb(222, 184, 135);
  Ellipse(s, 7, 7, 5, 5, fur);
  Ellipse(s, 24, 7, 5, 5, fur);
  Ellipse(s, 16, 17, 13, 12, fur);
  Ellipse(s, 16, 22, 6, 5, light);
  Ellipse(s, 16, 20, 2, 2, rt::kBlack);
  Ellipse(s, 11, 14, 1, 2, rt::kBlack);
  Ellipse(s, 21, 14, 1, 2, rt::kBlack);
  return s;
}

rt::Surface PadlockPicture() {
  if (auto s = LoadKeyedOnWhite(rt::kPicturePadlock, 32, 32)) return *s;
  rt::Surface s(32, 32, kClear);
  const rt::Pixel steel = rt::Rgb(96, 96, 96), brass = rt::Rgb(212, 160, 23);
  Ellipse(s, 16, 12, 9, 9, steel);  // shackle
  // Setting clear pixels cuts a hole in the disc and leaves a ring 3 pixels thick. The body drawn
  // next covers the ring's lower part, so only an arch shows.
  Ellipse(s, 16, 12, 6, 6, kClear);
  s.FillRect({4, 14, 24, 16}, brass);  // body
  s.FillRect({4, 14, 24, 1}, rt::Rgb(150, 110, 10));
  Ellipse(s, 16, 20, 2, 2, rt::kBlack);  // keyhole
  s.FillRect({15, 21, 3, 5}, rt::kBlack);
  return s;
}

rt::Surface OkGlyphPicture() {
  if (auto s = Load(rt::kPictureOkGlyph, 36, 18)) return *s;
  // Olive is the transparent colour (the bottom-left pixel), as glyphs have it.
  const rt::Pixel olive = rt::Rgb(128, 128, 0);
  rt::Surface s(36, 18, olive);
  // The left image is the enabled one in green, the right the greyed one, 18 pixels further on.
  for (int image = 0; image < 2; ++image) {
    const rt::Pixel ink = image == 0 ? rt::Rgb(0, 128, 0) : rt::Rgb(128, 128, 128);
    const int ox = image * 18;
    auto thick = [&](int x, int y) { s.FillRect({ox + x, y, 2, 2}, ink); };
    // The tick's short stroke runs down from (3, 8) to (7, 12), where the long one starts and
    // rises to (15, 4). The 2 x 2 dots end at column 16, inside their own image.
    for (int i = 0; i <= 4; ++i) thick(3 + i, 8 + i);
    for (int i = 0; i <= 8; ++i) thick(7 + i, 12 - i);
  }
  return s;
}

}  // namespace dialogs
