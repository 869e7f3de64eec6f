// TTransBitmap: a window-less control that shows a picture with one colour, the transparent
// colour, painted in the control's own colour, so that the picture's background merges with
// whatever the control sits on. At its own size (the control takes the picture's size) or
// stretched to the control's size.
#pragma once

#include <string>

#include "runtime/controls.h"
#include "runtime/surface.h"

namespace controls {

class TTransBitmap : public rt::TControl {
 public:
  static constexpr int kNewSide = 32;  // a new control, and the side an empty picture gives

  TTransBitmap(rt::TForm& form, rt::TControl* parent, std::string name);

  const rt::Surface& BitMap() const { return picture_; }
  // Takes a copy (nullptr empties the picture) and the picture's size, 0 becoming 32, and shows
  // it, whether or not the size changed.
  void SetBitMap(const rt::Surface* picture);
  rt::TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(rt::TColor color);  // negative: none
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  // The colour that replaces the transparent one: the parent's while ParentColor is on.
  rt::TColor Color() const { return color_; }
  void SetColor(rt::TColor color);  // turns ParentColor off
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);
  rt::Pixel EffectivePixel() const;

  // While the control is edited in a form designer it carries a dashed frame.
  bool DesignTime() const { return designTime_; }
  void SetDesignTime(bool designTime);
  rt::TColor PenColor = rt::clBlack;

  int Left() const { return State().bounds.x; }
  int Top() const { return State().bounds.y; }
  int Width() const { return State().bounds.w; }
  int Height() const { return State().bounds.h; }
  // A change of size repaints.
  void SetBounds(int left, int top, int width, int height);
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  // Schedules a repaint; the runtime has no paint queue for controls, so it paints now.
  void Invalidate() { Paint(); }
  // Paints the control's area afresh and hands it to the host.
  void Paint();
  // What the last paint produced, Width x Height.
  const rt::Surface& Painted() const { return canvas_; }
  int PaintCount() const { return paints_; }

  rt::TNotifyEvent OnClick;
  void HostClick() override {
    if (OnClick) OnClick();
  }

 private:
  rt::Surface picture_;
  rt::TColor transparentColor_ = rt::clNone;
  bool stretch_ = false;
  rt::TColor color_ = rt::clBtnFace;
  bool parentColor_ = true;
  bool designTime_ = false;
  rt::Surface canvas_;
  int paints_ = 0;
};

// Draws `src` scaled to fill `dst` (nearest pixel).
void StretchDraw(rt::Surface& dst, const rt::Surface& src);

}  // namespace controls
