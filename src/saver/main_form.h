// The saver window: covers the screen with the desktop snapshot (or black once blanking is due),
// runs one enabled scene at random on every idle tick, and ends the show on input.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "animation/scene_host.h"
#include "port/host.h"
#include "runtime/form.h"
#include "runtime/screen.h"
#include "runtime/surface.h"
#include "runtime/timer.h"

namespace anim {
class Compositor;
}

namespace saver {

inline constexpr int kClipCount = 21;
inline constexpr int kTicksPerMinute = 12;  // a tick is 5 seconds
inline constexpr int kLaunchInterval = 5000;
inline constexpr int kExitThreshold = 20;  // pixels between two mouse-move events

class TFormMain : public rt::TForm, public anim::SceneHost {
 public:
  TFormMain();
  ~TFormMain() override;

  // Shows the password prompt modally and returns its modal result; set by the program's entry.
  std::function<int()> PromptForPassword;
  // Runs the goodbye scene; the scenes by default, replaceable by tests.
  std::function<void()> Goodbye;
  // Runs scene n; the scene table by default, replaceable by tests.
  std::function<void(int)> RunScene;

  rt::TTimer TimerLaunch{kLaunchInterval, true};
  rt::TTimer TimerWait{10000, true};

  // Handlers.
  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  void WMEraseBkgnd() override;
  void TimerLaunchTimer();
  void TimerWaitTimer() { WaitElapsed = true; }
  void FormCloseQuery(bool& canClose) override;
  void FormKeyDown(int key, unsigned shift) override;
  void FormMouseDown(int button, unsigned shift, int x, int y) override;
  void FormMouseMove(unsigned shift, int x, int y) override;
  void RequestExit();

  // anim::SceneHost. Width and Height are the scene's monitor's, in show pixels.
  int Width() override { return screenWidth_; }
  int Height() override { return screenHeight_; }
  int Random(int n) override;
  void Pause(int ms) override;
  void PlayClip(int index) override;
  void LoopClip(int index) override;
  void StopAllSound() override;
  bool ExitRequested() override { return ExitRequestedFlag; }
  bool& Busy() override { return BusyFlag; }
  anim::Compositor& Sprites() override { return *compositor_; }

  // When set, every show seeds the generator with it instead of the time of day (tests, tools).
  inline static std::optional<std::uint32_t> FixedSeed;

  // The desktop as the show found it at creation, and the monitor the next scene plays on (an
  // index into Screen.monitors). Scenes play inside one monitor; the goodbye on the primary.
  rt::ScreenLayout Screen;
  int SceneMonitor = 0;
  void UseMonitor(int index);
  // A monitor at random from a generator of the show's own, so the scenes' Random sequence is
  // the same with one monitor or several.
  int DrawMonitor();

  // State, named as the show documents it.
  std::array<bool, 20> SceneEnabled{};  // [1..19]
  std::array<port::PcmView, kClipCount + 1> WavRes{};  // [1..21]; empty data: missing clip
  rt::Surface Desktop;
  port::Point LastCursor;
  bool BusyFlag = false;
  bool SoundOn = false;
  bool ExitRequestedFlag = false;
  bool WaitElapsed = false;
  bool Blanked = false;
  bool BlankEnabled = false;
  bool Closing = false;
  std::int32_t BlankAfterTicks = 0;
  std::int32_t TickCount = 0;
  int CurrentScene = 0;

 protected:
  // The screen's size and the desktop snapshot (FormCreate's last step).
  virtual void TakeSnapshot();
  // Cursor hidden and the system told a screen saver runs (FormShow), undone in FormDestroy.
  virtual void HoldScreen(bool hold);
  // Whether the scheduler may start a scene now.
  virtual bool CountsAsActive() { return Active(); }

  int screenWidth_ = 0;
  int screenHeight_ = 0;

 private:
  void PlayWave(int index, bool loop);

  std::uint32_t randSeed_ = 0;
  std::uint32_t monitorSeed_ = 0;
  std::unique_ptr<anim::Compositor> compositor_;
};

extern TFormMain* FormMain;

}  // namespace saver
