// A host for tests: a virtual clock, scripted input at given times, and a record of what the
// program showed, played and sounded. Nothing here touches a real display or sound device.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "port/host.h"

namespace fake {

struct Presented {
  std::int64_t timeMs;
  port::WindowId window;
  port::Rect rect;
};

struct Sound {
  std::int64_t timeMs;
  bool stop;  // a stop-all call; otherwise a clip started
  const std::uint8_t* data;
  std::size_t bytes;
  bool loop;
};

struct Message {
  port::MessageKind kind;
  std::string caption;
  std::string text;
};

struct Window {
  port::WindowSpec definition;
  bool visible = false;
  bool modal = false;
  port::ImageView surface;
  std::vector<std::uint32_t> shown;  // what the screen shows of a surface window
};

struct Widget {
  port::WindowId window;
  port::WidgetId parent;
  port::WidgetKind kind;
  port::WidgetState state;
};

class FakeHost : public port::Host {
 public:
  explicit FakeHost(int screenWidth = 640, int screenHeight = 480);

  // Scripting.
  using Action = std::function<void(port::EventSink&)>;
  void At(std::int64_t timeMs, Action action);  // runs when the clock reaches timeMs
  void AddResource(std::string type, int id, std::vector<std::uint8_t> bytes);
  void SetSettingsDirectory(std::string dir) { settingsDir_ = std::move(dir); }
  void SetScreenDepth(int bits) { depth_ = bits; }
  void SetCursor(port::Point p) { cursor_ = p; }
  void SetDesktop(std::vector<std::uint32_t> pixels) { desktop_ = std::move(pixels); }
  void SetDesktopReadable(bool readable) { desktopReadable_ = readable; }
  void SetInstanceLockHeld(bool held) { lockHeldElsewhere_ = held; }
  // Several monitors (device pixels, one coordinate space) and a desktop scale. The desktop
  // becomes the gradient over their bounding rectangle; the primary's size is the screen's.
  void SetMonitors(std::vector<port::Monitor> monitors);
  void SetScale(double scale) { scale_ = scale; }
  port::Rect DesktopBounds() const { return bounds_; }
  // Windows of other programs: their client size and content (empty: unreadable).
  void AddNativeWindow(port::NativeWindow id, int width, int height,
                       std::vector<std::uint32_t> pixels = {});
  // The owner resizes or destroys one; the embedded windows inside it hear of it.
  void ResizeNativeWindow(port::NativeWindow id, int width, int height);
  void DestroyNativeWindow(port::NativeWindow id);
  port::NativeWindow frameworkWindow = 0;
  // Called instead of showing a message box (the default just records it).
  std::function<void(const Message&)> onMessage;

  // Record.
  std::vector<Presented> presents;
  std::vector<Sound> sounds;
  std::vector<Message> messages;
  int beeps = 0;
  int desktopRedraws = 0;
  bool screenSaverRunning = false;
  bool cursorVisible = true;
  bool terminationWatched = false;
  std::vector<std::string> instanceLocks;
  std::map<port::WindowId, Window> windows;
  std::map<port::WidgetId, Widget> widgets;
  port::WindowId activeWindow = 0;
  std::int64_t longestSleepMs = 0;  // the longest single wait, to show nothing spins
  long processCalls = 0;

  // What the screen shows of a surface window (presented pixels only).
  const std::vector<std::uint32_t>& Shown(port::WindowId window) { return windows[window].shown; }
  // The widget of a window whose caption (or items) match, 0 when none.
  port::WidgetId FindWidget(port::WindowId window, const std::string& caption) const;
  port::EventSink& Sink() { return *sink_; }

  // port::Host
  void SetSink(port::EventSink* sink) override { sink_ = sink; }
  std::int64_t NowMs() override { return now_; }
  void ProcessEvents(std::int64_t deadlineMs) override;
  int ScreenWidth() override { return width_; }
  int ScreenHeight() override { return height_; }
  int ScreenDepth() override { return depth_; }
  port::Point CursorPos() override { return cursor_; }
  bool CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) override;
  std::vector<port::Monitor> Monitors() override;
  double ScaleFactor() override { return scale_; }
  void RedrawDesktop() override;
  port::WindowId CreateWindow(const port::WindowSpec& definition) override;
  void DestroyWindow(port::WindowId window) override;
  void ShowWindow(port::WindowId window, bool visible) override;
  void ActivateWindow(port::WindowId window) override;
  void SetModal(port::WindowId window, bool modal) override;
  void SetWindowSurface(port::WindowId window, port::ImageView surface) override;
  void Present(port::WindowId window, port::Rect rect) override;
  void SetCursorVisible(bool visible) override { cursorVisible = visible; }
  port::WidgetId CreateWidget(port::WindowId window, port::WidgetId parent, port::WidgetKind kind,
                              const port::WidgetState& state) override;
  void UpdateWidget(port::WidgetId widget, const port::WidgetState& state) override;
  void FocusWidget(port::WidgetId widget) override { focusedWidget = widget; }
  void MessageBox(port::MessageKind kind, const std::string& caption,
                  const std::string& text) override;
  void Beep() override { ++beeps; }
  void PlaySound(const port::PcmView& clip, bool loop) override;
  void StopSound() override;
  bool AcquireInstanceLock(const std::string& name) override;
  std::string SettingsDirectory() override { return settingsDir_; }
  bool RandomBytes(std::uint8_t* out, std::size_t count) override;
  bool Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                    std::uint64_t iterations, std::span<std::uint8_t> key) override;
  void SetScreenSaverRunning(bool running) override { screenSaverRunning = running; }
  // Real files: the store's tests need what the system does with them.
  port::FileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                 std::string& bytes) override;
  port::FileResult ReplaceWholeFile(const std::string& path, std::string_view bytes) override;
  std::span<const std::uint8_t> FindResource(std::string_view type, int id) override;
  bool NativeWindowSize(port::NativeWindow window, int& width, int& height) override;
  bool CaptureNativeWindow(port::NativeWindow window, std::vector<std::uint32_t>& pixels,
                           int& width, int& height) override;
  port::NativeWindow FrameworkWindow() override { return frameworkWindow; }
  void WatchTermination() override { terminationWatched = true; }

  port::WidgetId focusedWidget = 0;

 private:
  struct Scheduled {
    std::int64_t timeMs;
    long order;
    Action action;
  };
  void Activate(port::WindowId window);
  std::vector<port::WindowId> WindowsInside(port::NativeWindow id) const;

  port::EventSink* sink_ = nullptr;
  std::int64_t now_ = 0;
  int width_, height_;
  std::vector<port::Monitor> monitors_;  // empty: the one screen
  port::Rect bounds_;
  double scale_ = 1.0;
  void PaintDesktop();
  int depth_ = 32;
  port::Point cursor_{};
  std::vector<std::uint32_t> desktop_;
  bool desktopReadable_ = true;
  bool lockHeldElsewhere_ = false;
  std::string settingsDir_ = "/nonexistent/";
  std::vector<Scheduled> script_;
  long order_ = 0;
  port::WindowId nextWindow_ = 1;
  port::WidgetId nextWidget_ = 1;
  std::vector<port::WindowId> stack_;  // shown windows, topmost last
  std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> resources_;
  struct NativeWindowState {
    int width, height;
    std::vector<std::uint32_t> pixels;
  };
  std::map<port::NativeWindow, NativeWindowState> native_;
};

}  // namespace fake
