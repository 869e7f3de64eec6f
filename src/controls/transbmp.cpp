/*
 * Paints a picture control into a surface of its own and hands the result to the host. The setters
 * that change something end in Paint, at once and not queued, and skip it when nothing changed.
 * Paint corrects the size, replaces the transparent colour in a copy of the picture, draws it at
 * its own size or stretched, adds the design frame and publishes the canvas.
 */
#include "controls/transbmp.h"

namespace controls {

void StretchDraw(rt::Surface& dst, const rt::Surface& src) {
  // Also keeps the divisions by the target's size below from dividing by zero.
  if (dst.Empty() || src.Empty()) return;
  const long long dw = dst.Width(), dh = dst.Height(), sw = src.Width(), sh = src.Height();
  for (int y = 0; y < dst.Height(); ++y) {
    // Rounds down, so the index stays below the source height: 2 rows stretched to 5 are taken as
    // 0, 0, 0, 1, 1. The long long operands keep the product from overflowing.
    const rt::Pixel* from = src.Row(static_cast<int>(y * sh / dh));
    rt::Pixel* to = dst.Row(y);
    for (int x = 0; x < dst.Width(); ++x) to[x] = from[x * sw / dw];
  }
}

TTransBitmap::TTransBitmap(rt::TForm& form, rt::TControl* parent, std::string name)
    : rt::TControl(form, parent, port::WidgetKind::Image, std::move(name)) {
  // The base method sets the size without painting, which leaves the single Paint below.
  rt::TControl::SetBounds(0, 0, kNewSide, kNewSide);
  Paint();
}

void TTransBitmap::SetBitMap(const rt::Surface* picture) {
  picture_ = picture != nullptr ? *picture : rt::Surface();
  const int w = picture_.Width() > 0 ? picture_.Width() : kNewSide;
  const int h = picture_.Height() > 0 ? picture_.Height() : kNewSide;
  // Must be worked out before SetBounds, which changes the size compared here.
  const bool resized = w != Width() || h != Height();
  SetBounds(Left(), Top(), w, h);
  // A change of size repaints; a picture of the same size must be painted too, or the host
  // keeps showing the old one.
  if (!resized) Invalidate();
}

void TTransBitmap::SetTransparentColor(rt::TColor color) {
  if (color == transparentColor_) return;
  transparentColor_ = color;
  Invalidate();
}

void TTransBitmap::SetStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  Invalidate();
}

void TTransBitmap::SetColor(rt::TColor color) {
  // The same colour still has to go through while ParentColor is on, since setting it turns that
  // off.
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  Invalidate();
}

void TTransBitmap::SetParentColor(bool parentColor) {
  if (parentColor == parentColor_) return;
  parentColor_ = parentColor;
  Invalidate();
}

rt::Pixel TTransBitmap::EffectivePixel() const {
  return parentColor_ ? rt::ParentPixel(Parent()) : rt::ColorToPixel(color_);
}

void TTransBitmap::SetDesignTime(bool designTime) {
  if (designTime == designTime_) return;
  designTime_ = designTime;
  Invalidate();
}

void TTransBitmap::SetBounds(int left, int top, int width, int height) {
  const bool resized = width != Width() || height != Height();
  rt::TControl::SetBounds(left, top, width, height);
  if (resized) Invalidate();
}

void TTransBitmap::Paint() {
  ++paints_;
  // An unstretched control goes back to its picture's size, whatever size it was given. This calls
  // the base SetBounds because the class's own would start Paint again from within Paint. It comes
  // before the canvas is made, so that the canvas gets the corrected size.
  if (picture_.Height() > 0 && !stretch_ &&
      (Width() != picture_.Width() || Height() != picture_.Height()))
    rt::TControl::SetBounds(Left(), Top(), picture_.Width(), picture_.Height());

  rt::Surface canvas(Width(), Height(), rt::kWhite);
  if (picture_.Height() > 0) {
    const rt::Surface* source = &picture_;
    rt::Surface replaced;
    if (transparentColor_ >= 0) {
      // Built afresh for every paint, never cached.
      replaced = picture_;
      const rt::Pixel key = rt::ColorToPixel(transparentColor_);
      // Only the copy is recoloured: picture_ keeps its transparent pixels, so a later change of
      // colour can find them again.
      const rt::Pixel brush = EffectivePixel();
      for (int y = 0; y < replaced.Height(); ++y) {
        rt::Pixel* row = replaced.Row(y);
        for (int x = 0; x < replaced.Width(); ++x)
          if (row[x] == key) row[x] = brush;
      }
      source = &replaced;
    }
    if (stretch_)
      StretchDraw(canvas, *source);
    else
      rt::Copy(canvas, 0, 0, *source, 0, 0, source->Width(), source->Height());
  }

  if (designTime_) {
    // A dashed pen (18 on, 6 off) around the area, the inside left as painted.
    const rt::Pixel pen = rt::ColorToPixel(PenColor);
    const int w = canvas.Width(), h = canvas.Height();
    int step = 0;
    auto dot = [&](int x, int y) {
      // The count runs on round the corners: steps 0 to 17 draw, 18 to 23 skip, 24 draws again.
      if (step++ % 24 < 18) canvas.Set(x, y, pen);
    };
    if (w > 0 && h > 0) {
      // Each side starts one pixel past the last corner, so a 4 x 3 frame takes 4 + 2 + 3 + 1 = 10
      // steps and no corner counts twice.
      for (int x = 0; x < w; ++x) dot(x, 0);
      for (int y = 1; y < h; ++y) dot(w - 1, y);
      for (int x = w - 2; x >= 0; --x) dot(x, h - 1);
      for (int y = h - 2; y > 0; --y) dot(0, y);
    }
  }

  // The view is taken from the member, as the local canvas ends with this call.
  canvas_ = std::move(canvas);
  Mutable().image = canvas_.View();
  Mutable().colour = EffectivePixel();
  Changed();
}

}  // namespace controls
