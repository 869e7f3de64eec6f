// A timer of the message loop: fires OnTimer every Interval milliseconds while enabled. Enabling
// it, or changing its interval, starts the period anew. It fires from inside the message loop,
// also while its own handler waits in a nested loop.
#pragma once

#include <cstdint>
#include <functional>

namespace rt {

class TTimer {
 public:
  TTimer(int interval = 1000, bool enabled = true);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;

  // The message loop's side.
  bool Armed() const { return enabled_ && interval_ > 0 && OnTimer != nullptr; }
  std::int64_t Due() const { return due_; }
  void Fired(std::int64_t now) { due_ = now + interval_; }

 private:
  void Restart();
  int interval_;
  bool enabled_;
  std::int64_t due_ = 0;
};

}  // namespace rt
