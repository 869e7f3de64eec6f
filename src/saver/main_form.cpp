/*
 * Plays a full-screen show from one repeating timer. FormCreate loads settings, sounds and the
 * desktop picture, FormShow seeds the generators and reads the enabled scenes, and a launch tick
 * then plays one scene to its end inside the timer handler. Pause goes on handling messages
 * meanwhile, so input can reach RequestExit during a scene, and a nested tick starts nothing while
 * BusyFlag is up. ExitRequestedFlag ends the waits; the goodbye falls to the tick that ran the
 * scene or, with none running, to FormCloseQuery.
 */
#include "saver/main_form.h"

#include <chrono>
#include <cstdlib>
#include <limits>

#include "animation/compositor.h"
#include "animation/scenes.h"
#include "runtime/application.h"
#include "runtime/host_access.h"
#include "runtime/resources.h"
#include "runtime/wave.h"
#include "util/settings.h"

namespace saver {

TFormMain* FormMain = nullptr;

namespace {
// DELAY x 12 in 32 bits, without overflow for any stored DELAY.
std::int32_t TicksFor(std::int32_t minutes) {
  // The product is taken in 64 bits and clamped: 178956971 minutes give 2147483652, which becomes
  // 2147483647, a limit TickCount can reach but not pass.
  const std::int64_t ticks = static_cast<std::int64_t>(minutes) * kTicksPerMinute;
  if (ticks > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (ticks < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(ticks);
}
}  // namespace

TFormMain::TFormMain() {
  Name = "FormMain";
  Caption = "FormMain";
  Style = port::kStyleBorderless | port::kStyleFullScreen | port::kStyleStayOnTop |
          port::kStyleHiddenCursor;
  StoredVisible = true;
  HasCanvas = true;
  TimerLaunch.OnTimer = [this] { TimerLaunchTimer(); };
  TimerWait.OnTimer = [this] { TimerWaitTimer(); };
  compositor_ = std::make_unique<anim::Compositor>(
      Canvas(), [this](port::Rect r) { Present(r); });
  RunScene = [this](int scene) { anim::PlayScene(scene, *this); };
  Goodbye = [this] { anim::SceneSnibbetGreeting(*this, true); };
}

TFormMain::~TFormMain() {
  if (FormMain == this) FormMain = nullptr;
}

void TFormMain::FormCreate() {
  BlankEnabled = utils::GetBlank();
  Blanked = BlankEnabled && utils::GetDelay() == 0;
  TickCount = 0;
  BlankAfterTicks = TicksFor(utils::GetDelay());
  SoundOn = utils::GetSound();
  CurrentScene = 0;
  // Clip i is resource 100 + i, so 101 to 121 fill slots 1 to 21. A slot points into the
  // resource's bytes and holds no copy.
  for (int i = 1; i <= kClipCount; ++i) {
    // A missing or unreadable clip stays empty and plays nothing.
    if (auto pcm = rt::ParseWave(rt::FindResource(rt::kWaveType, 100 + i))) WavRes[i] = *pcm;
  }
  TakeSnapshot();
}

void TFormMain::TakeSnapshot() {
  port::Host& host = rt::Host();
  Screen = rt::ReadScreenLayout(host);
  UseMonitor(Screen.primary);
  // The snapshot covers the whole virtual desktop, in device pixels.
  const int desktopWidth = Screen.desktop.w, desktopHeight = Screen.desktop.h;
  // Starts black, so a failed or smaller capture leaves black where no pixel arrives.
  Desktop = rt::Surface(desktopWidth, desktopHeight, rt::kBlack);
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  if (host.CaptureDesktop(pixels, w, h) && w > 0 && h > 0 &&
      pixels.size() >= static_cast<std::size_t>(w) * h) {
    for (int y = 0; y < std::min(h, desktopHeight); ++y)
      for (int x = 0; x < std::min(w, desktopWidth); ++x)
        Desktop.Set(x, y, pixels[static_cast<std::size_t>(y) * w + x] | 0xFF000000u);
  }
}

void TFormMain::UseMonitor(int index) {
  if (index < 0 || index >= static_cast<int>(Screen.monitors.size())) index = Screen.primary;
  SceneMonitor = index;
  const port::Rect& m = Screen.monitors[index].rect;
  const int k = Screen.scale;
  // Scenes work in show pixels: a 3840 by 2160 monitor at scale 2 gives 1920 by 1080.
  screenWidth_ = m.w / k;
  screenHeight_ = m.h / k;
  // One monitor filling the window at scale 1 is the plain path.
  const bool whole = k == 1 && m.x == Screen.desktop.x && m.y == Screen.desktop.y &&
                     m.w == Screen.desktop.w && m.h == Screen.desktop.h;
  // Offsets count from the desktop's corner: when the desktop starts at -1920, a monitor at 0 lies
  // 1920 pixels in.
  if (whole)
    compositor_->SetScale(1);
  else
    compositor_->SetScale(k, m.x - Screen.desktop.x, m.y - Screen.desktop.y, screenWidth_,
                          screenHeight_);
}

int TFormMain::DrawMonitor() {
  const int n = static_cast<int>(Screen.monitors.size());
  if (n < 2) return Screen.primary;
  monitorSeed_ = monitorSeed_ * 1664525u + 1013904223u;
  // The seed's place in the 32-bit range picks the index: with two monitors, 0x80000000 and above
  // give 1, the rest 0.
  return static_cast<int>(
      (static_cast<std::uint64_t>(monitorSeed_) * static_cast<std::uint32_t>(n)) >> 32);
}

void TFormMain::FormShow() {
  Left = 0;
  Top = 0;
  if (FixedSeed) {
    randSeed_ = *FixedSeed;
  } else {
    randSeed_ = static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
  }
  monitorSeed_ = randSeed_ ^ 0x9E3779B9u;
  LastCursor = rt::Host().CursorPos();
  std::array<bool, anim::kSceneCount> flags{};
  utils::ReadScenes(flags);
  for (int n = 1; n <= anim::kSceneCount; ++n) SceneEnabled[n] = flags[n - 1];
  HoldScreen(true);
}

void TFormMain::HoldScreen(bool hold) {
  if (hold) {
    rt::Host().SetCursorVisible(false);
    rt::Host().SetScreenSaverRunning(true);
  } else {
    rt::Host().SetCursorVisible(true);
  }
}

void TFormMain::FormDestroy() {
  HoldScreen(false);
  rt::Host().StopSound();
  WavRes = {};
  Desktop = rt::Surface();
  rt::Host().SetScreenSaverRunning(false);
}

void TFormMain::WMEraseBkgnd() {
  rt::Surface& canvas = Canvas();
  if (Blanked || Desktop.Empty())
    canvas.Fill(rt::kBlack);
  else
    rt::Copy(canvas, 0, 0, Desktop, 0, 0, Desktop.Width(), Desktop.Height());
}

void TFormMain::TimerLaunchTimer() {
  // Busy ticks count too, so the blanking delay includes the time scenes take. Stopping at the
  // maximum avoids overflow.
  if (TickCount < std::numeric_limits<std::int32_t>::max()) ++TickCount;
  if (BusyFlag) return;
  if (!CountsAsActive()) return;
  // A DELAY of 5 gives 60 ticks, so the first idle tick from the 61st on turns the background
  // black.
  if (BlankEnabled && TickCount > BlankAfterTicks) {
    Blanked = true;
    Repaint();
  }
  // A hand-edited file may enable no scene: then the tick runs none.
  bool any = false;
  for (int n = 1; n <= anim::kSceneCount; ++n) any = any || SceneEnabled[n];
  // Without this return the draw below would never end.
  if (!any) return;
  do {
    // Gives 0 to 19; 0 and disabled scenes are drawn again, which favours none of the enabled
    // ones.
    CurrentScene = Random(20);
  } while (CurrentScene < 1 || CurrentScene > anim::kSceneCount || !SceneEnabled[CurrentScene]);
  UseMonitor(DrawMonitor());
  RunScene(CurrentScene);
  if (ExitRequestedFlag) {
    // Lowered before the goodbye, because a Pause with the flag still up returns at once.
    ExitRequestedFlag = false;
    if (utils::GetBye()) {
      UseMonitor(Screen.primary);
      Goodbye();
    }
  }
}

int TFormMain::Random(int n) {
  // One generator per show: a 32-bit linear congruence, scaled into 0..n-1.
  randSeed_ = randSeed_ * 0x08088405u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(randSeed_) * static_cast<std::uint32_t>(n)) >> 32);
}

void TFormMain::Pause(int ms) {
  // Cleared before the timer starts, so an earlier timeout cannot end this wait.
  WaitElapsed = false;
  TimerWait.SetInterval(ms);
  TimerWait.SetEnabled(true);
  while (!WaitElapsed && !ExitRequestedFlag) rt::Application().HandleMessage();
  TimerWait.SetEnabled(false);
}

void TFormMain::PlayWave(int index, bool loop) {
  if (!SoundOn || index < 1 || index > kClipCount || WavRes[index].data == nullptr) return;
  rt::Host().PlaySound(WavRes[index], loop);
}

void TFormMain::PlayClip(int index) { PlayWave(index, false); }
void TFormMain::LoopClip(int index) { PlayWave(index, true); }
void TFormMain::StopAllSound() { rt::Host().StopSound(); }

// Ending the show.

void TFormMain::RequestExit() {
  // Closing lets the first request through and drops repeats until FormCloseQuery lowers it.
  if (Closing) return;
  Closing = true;
  ExitRequestedFlag = true;
  Close();
}

void TFormMain::FormMouseMove(unsigned shift, int x, int y) {
  // The window's client pixels and the cursor's desktop pixels meet in one space: the window's
  // corner is the virtual desktop's. The threshold is in show pixels.
  const long long screenX = static_cast<long long>(x) + Screen.desktop.x;
  const long long screenY = static_cast<long long>(y) + Screen.desktop.y;
  // At scale 2 the limit is 40 device pixels, and a step of exactly 40 does not count.
  const long long threshold = static_cast<long long>(kExitThreshold) * Screen.scale;
  if (Active() && std::abs(screenX - LastCursor.x) > threshold)
    RequestExit();
  else if (std::abs(screenY - LastCursor.y) > threshold)
    RequestExit();
  // Reset on each move, so distance is taken between neighbouring events and a slow drift does not
  // add up.
  LastCursor = rt::Host().CursorPos();
}

void TFormMain::FormMouseDown(int button, unsigned shift, int x, int y) { RequestExit(); }

void TFormMain::FormKeyDown(int key, unsigned shift) { RequestExit(); }

void TFormMain::FormCloseQuery(bool& canClose) {
  if (utils::GetUsePassword() && !utils::CheckPassword("")) {
    // The request is withdrawn while the prompt is open. Only mrOk raises it again; after another
    // answer Closing stays down, so later input can ask anew.
    ExitRequestedFlag = false;
    Closing = false;
    rt::Host().SetCursorVisible(true);
    const int result = PromptForPassword ? PromptForPassword() : rt::mrCancel;
    canClose = result == rt::mrOk;
    ExitRequestedFlag = canClose;
    Closing = canClose;
    rt::Host().SetCursorVisible(false);
  }
  // While a scene runs, the flag stays up for TimerLaunchTimer, which handles the goodbye once the
  // scene returns.
  if (!BusyFlag && ExitRequestedFlag) {
    ExitRequestedFlag = false;
    if (utils::GetBye()) {
      UseMonitor(Screen.primary);
      Goodbye();
    }
  }
}

}  // namespace saver
