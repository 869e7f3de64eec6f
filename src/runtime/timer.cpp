/*
 * Registers each timer with the application for its lifetime and works out when it is next due.
 */
#include "runtime/timer.h"

#include "runtime/application.h"
#include "runtime/host_access.h"

namespace rt {

TTimer::TTimer(int interval, bool enabled) : interval_(interval), enabled_(enabled) {
  Application().AddTimer(this);
  Restart();
}

TTimer::~TTimer() { Application().RemoveTimer(this); }

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void TTimer::Restart() {
  // A disabled timer keeps its old due time; enabling it comes through here again.
  if (enabled_) due_ = Host().NowMs() + interval_;
}

}  // namespace rt
