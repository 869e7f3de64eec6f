// Fitting one picture into a smaller window: the show's virtual screen inside a small window.
#pragma once

#include "port/host.h"
#include "runtime/surface.h"

namespace rt {

// The largest rectangle of the proportions width:height inside an area of areaWidth x areaHeight,
// centred in it.
port::Rect FitRect(int width, int height, int areaWidth, int areaHeight);

// `src` as a whole maps onto `onto` of `dst`, which is no larger than it in either direction.
// Shrinks the part `rect` of `src` into `dst`, each destination pixel the average of the source
// pixels under it, and returns the rectangle of `dst` that changed.
port::Rect ShrinkInto(Surface& dst, port::Rect onto, const Surface& src, port::Rect rect);

// Fills all of `dst` from `area` of `src`, nearest pixel; source pixels outside `src` read black.
void StretchFrom(Surface& dst, const Surface& src, port::Rect area);

}  // namespace rt
