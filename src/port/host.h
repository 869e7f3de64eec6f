// The host port: everything the program needs from a real platform, and nothing else.
// Plain data and pure interfaces; the runtime holds all behaviour, a host only carries it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace port {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

// A read-only view of 32-bit pixels, 0xFFRRGGBB, rows top-down.
struct ImageView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // in pixels
};

// A decoded PCM clip; the samples stay owned by the caller while the clip can play.
struct PcmView {
  const std::uint8_t* data = nullptr;
  std::size_t bytes = 0;
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
};

// One monitor of the desktop.
struct Monitor {
  Rect rect;             // device pixels, in the desktop's one coordinate space
  bool primary = false;  // where the program's dialogs appear
};

using WindowId = int;  // 0 is no window
// A window of another program, by the platform's own handle (an X11 window id, an HWND); 0 is none.
using NativeWindow = std::uint64_t;
using WidgetId = int;  // 0 is no widget (the window's client area as parent)

enum WindowStyle : unsigned {
  kStyleBorderless = 1u << 0,
  kStyleStayOnTop = 1u << 1,
  kStyleFullScreen = 1u << 2,  // covers the whole desktop; see SetScreenSaverRunning
  kStyleDialog = 1u << 3,      // fixed-size dialog frame
  kStyleCentred = 1u << 4,
  kStyleHiddenCursor = 1u << 5,
};

struct WindowSpec {
  std::string caption;
  int left = 0;
  int top = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  unsigned style = 0;
  // When set, the window plays inside this window of another program and fills its client area:
  // the host draws into it directly or into a child window of it, never a window of its own on the
  // desktop. Such a window takes no input, is never activated, and never reports activation. The
  // host reports every change of the parent's client size (EventSink::OnResize) and the parent
  // going away (EventSink::OnCloseRequest, after which every call on the window does nothing).
  NativeWindow parent = 0;
};

enum class WidgetKind {
  Label,
  Button,       // push button; an optional glyph (two images side by side: enabled, greyed)
  CheckBox,
  Edit,
  UpDown,
  CheckListBox,
  PageControl,
  TabSheet,     // a page of its parent PageControl; its caption is the tab's text
  GroupBox,
  Panel,        // raised bevel of bevelWidth pixels
  Image,        // shows `image` at its own size
};

// The kinds that take the keyboard focus (and so a Tab stop); labels, groups, panels, pages and
// images never do.
inline bool TakesFocus(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Button:
    case WidgetKind::CheckBox:
    case WidgetKind::Edit:
    case WidgetKind::UpDown:
    case WidgetKind::CheckListBox:
    case WidgetKind::PageControl:
      return true;
    default:
      return false;
  }
}

enum class TextAlign { Left, Centre, Right };

// The whole visible state of one widget. The runtime owns it and sends it again after every change.
struct WidgetState {
  std::string caption;  // '&' marks the keyboard shortcut letter
  std::string text;     // edit text
  Rect bounds;          // relative to the parent's client area
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  TextAlign align = TextAlign::Left;
  bool wordWrap = false;
  bool isDefault = false;  // Enter presses it
  bool isCancel = false;   // Esc presses it
  int maxLength = 0;       // 0: no limit
  bool password = false;   // show every character as '*'
  int position = 0;        // up-down
  int minimum = 0;
  int maximum = 100;
  std::vector<std::string> items;  // check-list box
  std::vector<bool> itemChecks;
  int itemIndex = -1;   // the caret item
  int topIndex = 0;     // first visible item
  int itemHeight = 0;
  int activePage = 0;   // page control
  int bevelWidth = 0;   // panel
  ImageView image;      // image, or a button's glyph
  std::uint32_t colour = 0;  // background colour where it matters (panel, image)
};

enum class MessageKind { Warning, Error };

// The outcome of a file operation. On failure `reason` holds the system's own words for it
// ("Permission denied"), fit to show the user after the program's message.
enum class FileStatus {
  kOk,
  kMissing,  // no such file, or a directory on its path is missing
  kFailed,
};
struct FileResult {
  FileStatus status = FileStatus::kOk;
  std::string reason;
};

// Shift state bits of input events.
enum ShiftBits : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

// Events go from the host to the runtime through this sink, synchronously, from inside
// Host::ProcessEvents. Handlers may re-enter ProcessEvents (modal loops do).
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnMouseMove(WindowId window, int x, int y) = 0;
  virtual void OnMouseDown(WindowId window, int button, int x, int y) = 0;
  // Every key, a lone modifier included; `key` is a host-neutral code, never relied on.
  virtual void OnKeyDown(WindowId window, int key, unsigned shift) = 0;
  virtual void OnCloseRequest(WindowId window) = 0;
  virtual void OnActivate(WindowId window, bool active) = 0;
  virtual void OnExpose(WindowId window) = 0;
  // A character typed into an edit. Return false to discard it; `ch` may be replaced.
  virtual bool OnChar(WidgetId widget, char& ch) = 0;
  virtual void OnClick(WidgetId widget) = 0;  // buttons, and check boxes after a toggle
  virtual void OnCheck(WidgetId widget, bool checked) = 0;
  virtual void OnTextChanged(WidgetId widget, const std::string& text) = 0;
  virtual void OnUpDown(WidgetId widget, int delta) = 0;
  virtual void OnItemCheck(WidgetId widget, int index, bool checked) = 0;
  virtual void OnItemIndex(WidgetId widget, int index) = 0;
  virtual void OnPageChange(WidgetId widget, int page) = 0;
  virtual void OnFocus(WidgetId widget) = 0;
  // The client area of an embedded window's parent has a new size.
  virtual void OnResize(WindowId window, int clientWidth, int clientHeight) {}
  // The system asks the program to end (after Host::WatchTermination).
  virtual void OnTerminate() {}
};

class Host {
 public:
  virtual ~Host() = default;

  virtual void SetSink(EventSink* sink) = 0;

  // Time: a monotonic clock in milliseconds, and the one blocking call. ProcessEvents delivers
  // pending events; when none is pending it sleeps until one arrives or `deadlineMs` passes.
  // A deadline at or before now never sleeps.
  virtual std::int64_t NowMs() = 0;
  virtual void ProcessEvents(std::int64_t deadlineMs) = 0;

  // Screen. All positions and sizes of the screen, the cursor, full-screen windows, their input
  // and their surfaces are device pixels (what the display shows, whatever the desktop's scale),
  // in one coordinate space: the one of Monitors(), whose origin need not be a monitor's corner.
  // Dialogs (windows with widgets) keep the platform's own units and place themselves.
  virtual int ScreenWidth() = 0;   // the primary monitor's size
  virtual int ScreenHeight() = 0;
  virtual int ScreenDepth() = 0;  // bits per pixel
  virtual Point CursorPos() = 0;
  // The virtual desktop as it is now: the bounding rectangle of Monitors(), its top-left corner
  // first, `width` x `height` of it; false when it cannot be read.
  virtual bool CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) = 0;
  // Every monitor of the desktop, in device pixels in the one coordinate space; exactly one is
  // primary. The monitors may touch or not and need not start at (0, 0); their bounding
  // rectangle is the virtual desktop. The default is a single monitor, the screen at (0, 0).
  virtual std::vector<Monitor> Monitors() {
    return {Monitor{{0, 0, ScreenWidth(), ScreenHeight()}, true}};
  }
  // The desktop's scale: device pixels per unit of the desktop's own measure (1.0 at 100 %, 2.0
  // at 200 %); where monitors differ, the primary's. The program draws its show at the nearest
  // whole multiple (at least 1).
  virtual double ScaleFactor() { return 1.0; }
  // Repaint every window of the desktop (after a window on top went away).
  virtual void RedrawDesktop() = 0;

  // Windows.
  // A full-screen window (kStyleFullScreen) lies at (left, top) with clientWidth x clientHeight,
  // all in device pixels: the program passes the virtual desktop. Its mouse events carry device
  // pixels from its top-left corner; its surface and Present rectangles are device pixels too.
  virtual WindowId CreateWindow(const WindowSpec& definition) = 0;
  virtual void DestroyWindow(WindowId window) = 0;
  virtual void ShowWindow(WindowId window, bool visible) = 0;
  virtual void ActivateWindow(WindowId window) = 0;
  // While a window is modal, no other window of the program takes input.
  virtual void SetModal(WindowId window, bool modal) = 0;
  // The pixels that a surface window shows; the view stays valid until replaced or destroyed.
  virtual void SetWindowSurface(WindowId window, ImageView surface) = 0;
  // Show `rect` of the window surface on screen now.
  virtual void Present(WindowId window, Rect rect) = 0;
  virtual void SetCursorVisible(bool visible) = 0;

  // Native widgets of a window.
  virtual WidgetId CreateWidget(WindowId window, WidgetId parent, WidgetKind kind,
                                const WidgetState& state) = 0;
  virtual void UpdateWidget(WidgetId widget, const WidgetState& state) = 0;
  virtual void FocusWidget(WidgetId widget) = 0;

  // Platform dialogs and sounds.
  virtual void MessageBox(MessageKind kind, const std::string& caption, const std::string& text) = 0;
  virtual void Beep() = 0;
  virtual void PlaySound(const PcmView& clip, bool loop) = 0;  // asynchronous; cuts off any clip
  virtual void StopSound() = 0;

  // System services.
  // False only when another instance holds the lock; a lock that cannot be made counts as free.
  // The system releases it when the process ends, however it ends.
  virtual bool AcquireInstanceLock(const std::string& name) = 0;
  // The user's settings directory, ending with a separator and created when missing; empty when
  // the system names none (there is then nowhere to keep settings, and nowhere else is used).
  virtual std::string SettingsDirectory() = 0;
  virtual bool RandomBytes(std::uint8_t* out, std::size_t count) = 0;  // cryptographic
  // PBKDF2 with HMAC-SHA-256; false when it cannot be computed (an iteration count out of range).
  virtual bool Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                            std::uint64_t iterations, std::span<std::uint8_t> key) = 0;
  // While a screen saver runs, the host holds the screen for the program's full-screen window,
  // for as long as it is shown: nothing of another program shows above it (re-raised whenever
  // something covers it; the program's other windows stay above it), keyboard and pointer input
  // reach no other program (taken when first possible, taken back whenever lost), and the input
  // focus stays with it or with another window of the program (taken back from anyone else).
  virtual void SetScreenSaverRunning(bool running) = 0;

  // Files, named by full paths in the platform's own form.
  // Reads the whole file into `bytes` without ever blocking: a pipe or device in the file's place
  // fails at once. Fails when the file exists but cannot be read, is not a regular file, or holds
  // more than `maxBytes` bytes. `bytes` is empty unless the read succeeded.
  virtual FileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                   std::string& bytes) = 0;
  // Replaces the file's content with `bytes` atomically: a temporary file beside it, written and
  // flushed to disk, then moved over the old one, so that a crash leaves the old file or the new,
  // never a mix. A symbolic link is followed and its target replaced. An existing file keeps its
  // permissions (and its owner where the platform allows); a new one is readable and writable by
  // its owner alone. A read-only file is refused whoever writes, an administrator included. On
  // failure the file is as it was and no temporary file remains. Never answers kMissing: a
  // missing directory is a failure with its reason.
  virtual FileResult ReplaceWholeFile(const std::string& path, std::string_view bytes) = 0;
  // Windows of other programs, for a show inside one of them (WindowSpec::parent). A host
  // without them answers that there is no such window, and the show does not start.
  // The client size of that window; false when there is no such window.
  virtual bool NativeWindowSize(NativeWindow window, int& width, int& height) { return false; }
  // What the window shows now, at its client size; false when it cannot be read.
  virtual bool CaptureNativeWindow(NativeWindow window, std::vector<std::uint32_t>& pixels,
                                   int& width, int& height) {
    return false;
  }
  // The window a saver framework gives its programs to draw the whole screen on (on X11
  // $XSCREENSAVER_WINDOW when set, else the root window); 0 when the platform has none.
  virtual NativeWindow FrameworkWindow() { return 0; }
  // From now on a termination request of the system (SIGTERM, SIGINT, SIGHUP on POSIX; on Win32 a
  // console close or the end of the session) reaches the sink as OnTerminate from inside
  // ProcessEvents, waking a sleeping wait, instead of ending the process on the spot.
  virtual void WatchTermination() {}

  // Resources carried by the program, by type ("BITMAP", "WAV", ...) and integer id.
  virtual std::span<const std::uint8_t> FindResource(std::string_view type, int id) = 0;
};

}  // namespace port
