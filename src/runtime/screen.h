// The desktop as the show sees it: its monitors, the virtual desktop around them, the primary one
// and the whole-number scale the show draws at.
#pragma once

#include <vector>

#include "port/host.h"

namespace rt {

struct ScreenLayout {
  std::vector<port::Monitor> monitors;  // never empty; none of them empty
  port::Rect desktop;                   // the bounding rectangle of the monitors
  int primary = 0;                      // index into monitors
  int scale = 1;                        // device pixels per show pixel, at least 1
};

// What the host reports, made safe to use: no monitors (or only empty ones) count as the one
// screen, none or several marked primary make the first marked (or the first) the primary, and the
// scale is the host's rounded to the nearest whole number, at least 1.
ScreenLayout ReadScreenLayout(port::Host& host);

// The scale rounded the same way, on its own.
int WholeScale(double factor);

}  // namespace rt
