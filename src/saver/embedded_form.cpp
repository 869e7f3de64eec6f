#include "saver/embedded_form.h"

#include <algorithm>
#include <vector>

#include "runtime/application.h"
#include "runtime/host_access.h"
#include "runtime/scale.h"

namespace saver {

TFormEmbedded* FormEmbedded = nullptr;

TFormEmbedded::TFormEmbedded(port::NativeWindow parent) : parent_(parent) {
  Name = "FormEmbedded";
  Style = port::kStyleBorderless;
  ParentWindow = parent;
  Goodbye = [] {};  // the owner ends the show; nothing plays after it asked
  // The window's size changes only between scenes, so a scene keeps the screen it started on.
  RunScene = [this, play = RunScene](int scene) {
    play(scene);
    ApplyPendingSize();
  };
}

void TFormEmbedded::ChooseLayout(int windowWidth, int windowHeight) {
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  shrunk_ = windowWidth_ < kVirtualWidth || windowHeight_ < kVirtualHeight;
  if (shrunk_) {
    fit_ = rt::FitRect(kVirtualWidth, kVirtualHeight, windowWidth_, windowHeight_);
    shown_ = rt::Surface(windowWidth_, windowHeight_, rt::kBlack);
    screenWidth_ = kVirtualWidth;
    screenHeight_ = kVirtualHeight;
  } else {
    fit_ = {};
    shown_ = rt::Surface();
    screenWidth_ = windowWidth_;
    screenHeight_ = windowHeight_;
  }
  // The window is the show's one monitor, at its own pixels.
  const port::Rect whole{0, 0, screenWidth_, screenHeight_};
  Screen = rt::ScreenLayout{{port::Monitor{whole, true}}, whole, 0, 1};
  UseMonitor(0);
  ClientWidth = screenWidth_;
  ClientHeight = screenHeight_;
  const bool wasOn = SoundOn;
  SoundOn = soundSetting_ && !shrunk_;
  if (wasOn && !SoundOn) StopAllSound();
}

void TFormEmbedded::TakeSnapshot() {
  port::Host& host = rt::Host();
  int w = 0, h = 0;
  if (!host.NativeWindowSize(parent_, w, h)) w = h = 0;
  soundSetting_ = SoundOn;
  ChooseLayout(w, h);
  Desktop = rt::Surface(screenWidth_, screenHeight_, rt::kBlack);
  std::vector<std::uint32_t> pixels;
  int cw = 0, ch = 0;
  if (!host.CaptureNativeWindow(parent_, pixels, cw, ch) || cw <= 0 || ch <= 0 ||
      pixels.size() < static_cast<std::size_t>(cw) * ch)
    return;  // nothing to read: the show starts on black
  rt::Surface content(cw, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      content.Set(x, y, pixels[static_cast<std::size_t>(y) * cw + x] | 0xFF000000u);
  if (shrunk_)
    rt::StretchFrom(Desktop, content, fit_);  // the part of the window the screen will cover
  else
    rt::Copy(Desktop, 0, 0, content, 0, 0, cw, ch);
}

void TFormEmbedded::FormCloseQuery(bool& canClose) {
  // The owner closed the window or the program is asked to end: a running scene stops at its
  // next frame, and nothing is asked.
  ExitRequestedFlag = true;
  canClose = true;
}

void TFormEmbedded::FormResize(int clientWidth, int clientHeight) {
  pending_ = true;
  pendingWidth_ = clientWidth;
  pendingHeight_ = clientHeight;
  const bool wasShrunk = shrunk_;
  const bool shrinks = clientWidth < kVirtualWidth || clientHeight < kVirtualHeight;
  // A shrunk screen keeps its size whatever the window's, so it follows at once, even mid-scene.
  if (!BusyFlag || (wasShrunk && shrinks)) ApplyPendingSize();
}

void TFormEmbedded::ApplyPendingSize() {
  if (!pending_) return;
  pending_ = false;
  if (pendingWidth_ == windowWidth_ && pendingHeight_ == windowHeight_) return;
  ChooseLayout(pendingWidth_, pendingHeight_);
  rt::Surface& canvas = Canvas();
  if (canvas.Width() != screenWidth_ || canvas.Height() != screenHeight_) {
    canvas = rt::Surface(screenWidth_, screenHeight_, rt::kBlack);
    Repaint();
    return;
  }
  // The same screen in a window of another size: shown again as it is, a scene's sprite included.
  Present({0, 0, canvas.Width(), canvas.Height()});
}

void TFormEmbedded::BindSurface() {
  if (!HandleAllocated()) return;
  const port::ImageView view = shrunk_ ? shown_.View() : Canvas().View();
  if (view.pixels == bound_.pixels && view.width == bound_.width && view.height == bound_.height)
    return;
  bound_ = view;
  rt::Host().SetWindowSurface(Handle(), view);
}

void TFormEmbedded::WMEraseBkgnd() {
  TFormMain::WMEraseBkgnd();
  BindSurface();
  if (shrunk_) {
    shown_.Fill(rt::kBlack);
    rt::ShrinkInto(shown_, fit_, Canvas(), {0, 0, Canvas().Width(), Canvas().Height()});
  }
}

void TFormEmbedded::Present(port::Rect rect) {
  if (!HandleAllocated()) return;
  BindSurface();
  if (!shrunk_) {
    TForm::Present(rect);
    return;
  }
  const port::Rect changed = rt::ShrinkInto(shown_, fit_, Canvas(), rect);
  if (rect.x <= 0 && rect.y <= 0 && rect.w >= Canvas().Width() && rect.h >= Canvas().Height())
    TForm::Present({0, 0, shown_.Width(), shown_.Height()});  // the black bars too
  else if (!changed.Empty())
    TForm::Present(changed);
}

}  // namespace saver
