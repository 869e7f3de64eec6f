/*
 * Turns the host's monitor list and scale factor into a layout that holds at least one monitor,
 * with one marked primary. Monitors are gathered first, then the primary is settled, and the
 * desktop is computed from the result.
 */
#include "runtime/screen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rt {

int WholeScale(double factor) {
  // NaN and infinities are caught before lround(), which has no defined result for them; 1.5 gives
  // 2, and 16 is the cap.
  if (!std::isfinite(factor) || factor < 1.5) return 1;
  return static_cast<int>(std::min(std::lround(factor), 16L));
}

ScreenLayout ReadScreenLayout(port::Host& host) {
  ScreenLayout layout;
  int primary = -1;
  for (const port::Monitor& m : host.Monitors()) {
    if (m.rect.Empty()) continue;
    // The size before push_back is the index this monitor is about to get; skipped empty ones do
    // not count.
    if (m.primary && primary < 0) primary = static_cast<int>(layout.monitors.size());
    layout.monitors.push_back({m.rect, false});
  }
  if (layout.monitors.empty()) {
    layout.monitors.push_back(
        {{0, 0, std::max(host.ScreenWidth(), 1), std::max(host.ScreenHeight(), 1)}, true});
    primary = 0;
  }
  layout.primary = std::max(primary, 0);
  layout.monitors[layout.primary].primary = true;

  long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
  for (const port::Monitor& m : layout.monitors) {
    left = std::min<long long>(left, m.rect.x);
    top = std::min<long long>(top, m.rect.y);
    right = std::max<long long>(right, static_cast<long long>(m.rect.x) + m.rect.w);
    bottom = std::max<long long>(bottom, static_cast<long long>(m.rect.y) + m.rect.h);
  }
  auto fit = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  };
  layout.desktop = {fit(left), fit(top), fit(right - left), fit(bottom - top)};
  layout.scale = WholeScale(host.ScaleFactor());
  return layout;
}

}  // namespace rt
