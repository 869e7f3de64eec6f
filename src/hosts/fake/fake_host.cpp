/*
 * Simulates a machine whose clock moves only inside ProcessEvents. Tests queue actions with At;
 * each ProcessEvents call runs the earliest one that is due or else advances the clock to the
 * deadline. Calls from the program change the simulated windows and widgets and are recorded in
 * public members for tests to inspect, while events go back to it through the sink. File access,
 * random bytes and key derivation use the real shared implementations.
 */
#include "hosts/fake/fake_host.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "hosts/common/crypto_openssl.h"
#include "hosts/common/embedded_resources.h"
#include "hosts/common/posix_services.h"
#include "runtime/surface.h"

namespace fake {

FakeHost::FakeHost(int screenWidth, int screenHeight)
    : width_(screenWidth), height_(screenHeight), bounds_{0, 0, screenWidth, screenHeight} {
  PaintDesktop();
}

void FakeHost::PaintDesktop() {
  // A recognisable desktop: a gradient, so a misplaced copy shows in comparisons.
  desktop_.resize(static_cast<std::size_t>(bounds_.w) * bounds_.h);
  // Pixel (2, 1) becomes Rgb(14, 5, 3). Repainting also discards a picture given to SetDesktop.
  for (int y = 0; y < bounds_.h; ++y)
    for (int x = 0; x < bounds_.w; ++x)
      desktop_[static_cast<std::size_t>(y) * bounds_.w + x] = rt::Rgb(x * 7, y * 5, (x ^ y) & 255);
}

void FakeHost::SetMonitors(std::vector<port::Monitor> monitors) {
  monitors_ = std::move(monitors);
  // The first monitor sets all four edges, so the origin is not drawn into the bounds when no
  // monitor covers it. Monitors at (0, 0) of 640 x 480 and at (-800, 0) of 800 x 600 give left
  // -800, right 640 and bottom 600: a desktop of 1440 x 600.
  int left = 0, top = 0, right = 0, bottom = 0;
  for (std::size_t i = 0; i < monitors_.size(); ++i) {
    const port::Rect& r = monitors_[i].rect;
    if (i == 0 || r.x < left) left = r.x;
    if (i == 0 || r.y < top) top = r.y;
    if (i == 0 || r.x + r.w > right) right = r.x + r.w;
    if (i == 0 || r.y + r.h > bottom) bottom = r.y + r.h;
    // Without a primary monitor the screen keeps its former size.
    if (monitors_[i].primary) {
      width_ = r.w;
      height_ = r.h;
    }
  }
  bounds_ = monitors_.empty() ? port::Rect{0, 0, width_, height_}
                              : port::Rect{left, top, right - left, bottom - top};
  PaintDesktop();
}

std::vector<port::Monitor> FakeHost::Monitors() {
  if (monitors_.empty()) return port::Host::Monitors();
  return monitors_;
}

// The running number keeps actions set for the same time in the order they were added.
void FakeHost::At(std::int64_t timeMs, Action action) {
  script_.push_back({timeMs, order_++, std::move(action)});
}

void FakeHost::AddResource(std::string type, int id, std::vector<std::uint8_t> bytes) {
  resources_[{std::move(type), id}] = std::move(bytes);
}

// Runs at most one action per call, so the program regains control between two inputs even when
// both are due.
void FakeHost::ProcessEvents(std::int64_t deadlineMs) {
  ++processCalls;
  auto next = std::min_element(script_.begin(), script_.end(), [](const auto& a, const auto& b) {
    return a.timeMs != b.timeMs ? a.timeMs < b.timeMs : a.order < b.order;
  });
  // An overdue action runs even when the deadline has passed: with the clock at 100, an action for
  // 80 and a deadline of 50, it runs and the clock stays at 100.
  if (next != script_.end() && next->timeMs <= std::max(now_, deadlineMs)) {
    if (next->timeMs > now_) {
      longestSleepMs = std::max(longestSleepMs, next->timeMs - now_);
      now_ = next->timeMs;
    }
    // Taken out of the script before it runs, because the action may call At and so move the
    // vector's elements. Without a sink it is dropped.
    Action action = std::move(next->action);
    script_.erase(next);
    if (sink_ != nullptr) action(*sink_);
    return;
  }
  // Nothing could ever end this wait, so the test fails at once instead of the clock jumping to
  // the end of time.
  if (deadlineMs == std::numeric_limits<std::int64_t>::max())
    throw std::logic_error("the program would wait forever: no timer and no scripted input");
  if (deadlineMs > now_) {
    longestSleepMs = std::max(longestSleepMs, deadlineMs - now_);
    now_ = deadlineMs;
  }
}

// On refusal the caller's variables are left untouched.
bool FakeHost::CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) {
  if (!desktopReadable_) return false;
  pixels = desktop_;
  width = bounds_.w;
  height = bounds_.h;
  return true;
}

// Goes through the shown top-level windows from bottom to top. Embedded windows are not in the
// stack and get no expose.
void FakeHost::RedrawDesktop() {
  ++desktopRedraws;
  for (port::WindowId w : stack_)
    if (sink_ != nullptr) sink_->OnExpose(w);
}

// Ids start at 1, because 0 stands for no window.
port::WindowId FakeHost::CreateWindow(const port::WindowSpec& definition) {
  const port::WindowId id = nextWindow_++;
  windows[id].definition = definition;
  return id;
}

void FakeHost::DestroyWindow(port::WindowId window) {
  // Hidden while its record still exists, so that activation passes to the next window as in an
  // ordinary hide.
  ShowWindow(window, false);
  windows.erase(window);
  std::erase_if(widgets, [window](const auto& w) { return w.second.window == window; });
}

void FakeHost::ShowWindow(port::WindowId window, bool visible) {
  auto it = windows.find(window);
  // Showing a shown window again changes nothing: it is neither raised nor activated.
  if (it == windows.end() || it->second.visible == visible) return;
  it->second.visible = visible;
  if (it->second.definition.parent != 0) return;  // inside another program: never active
  std::erase(stack_, window);
  if (visible) {
    stack_.push_back(window);
    Activate(window);
  } else if (activeWindow == window) {
    // The topmost window left becomes active, or none. Hiding a window that is not active leaves
    // activation alone.
    Activate(stack_.empty() ? 0 : stack_.back());
  }
}

void FakeHost::ActivateWindow(port::WindowId window) { Activate(window); }

void FakeHost::Activate(port::WindowId window) {
  if (activeWindow == window) return;
  const port::WindowId previous = activeWindow;
  // Stored before the sink is told, so handlers see the new state, and a nested request for the
  // same window stops at the test above. The old window hears first, then the new one.
  activeWindow = window;
  if (sink_ == nullptr) return;
  if (previous != 0) sink_->OnActivate(previous, false);
  if (window != 0) sink_->OnActivate(window, true);
}

void FakeHost::SetModal(port::WindowId window, bool modal) { windows[window].modal = modal; }

void FakeHost::SetWindowSurface(port::WindowId window, port::ImageView surface) {
  Window& w = windows[window];
  // Only the view is kept: Present reads the pixels through it later, so they must stay valid
  // until the surface is replaced or the window destroyed. The shown copy starts as zeros, which
  // makes areas not yet presented visible to a test.
  w.surface = surface;
  w.shown.assign(static_cast<std::size_t>(surface.width) * surface.height, 0);
}

void FakeHost::Present(port::WindowId window, port::Rect rect) {
  // The rectangle is recorded as asked for, before clipping.
  presents.push_back({now_, window, rect});
  Window& w = windows[window];
  const port::ImageView& s = w.surface;
  // Source and destination have the same size and position; they differ only in row length. With
  // width 100 and stride 104, pixel (3, 2) is read at index 211 and written at 203.
  const rt::CopyRegion c = rt::ClipCopy(s.width, s.height, s.width, s.height, rect.x, rect.y,
                                        rect.x, rect.y, rect.w, rect.h);
  for (int y = 0; y < c.h; ++y)
    std::copy_n(s.pixels + static_cast<std::size_t>(c.sy + y) * s.stride + c.sx, c.w,
                w.shown.begin() + static_cast<std::ptrdiff_t>(c.dy + y) * s.width + c.dx);
}

port::WidgetId FakeHost::CreateWidget(port::WindowId window, port::WidgetId parent,
                                      port::WidgetKind kind, const port::WidgetState& state) {
  const port::WidgetId id = nextWidget_++;
  widgets[id] = {window, parent, kind, state};
  return id;
}

void FakeHost::UpdateWidget(port::WidgetId widget, const port::WidgetState& state) {
  auto it = widgets.find(widget);
  // An unknown or already removed widget is ignored.
  if (it != widgets.end()) it->second.state = state;
}

port::WidgetId FakeHost::FindWidget(port::WindowId window, const std::string& caption) const {
  // The map is ordered by id, so among widgets with equal captions the one created first is found.
  for (const auto& [id, w] : widgets)
    if (w.window == window && w.state.caption == caption) return id;
  return 0;
}

void FakeHost::MessageBox(port::MessageKind kind, const std::string& caption,
                          const std::string& text) {
  // Recorded before the hook runs, so the hook already finds the message in the list.
  messages.push_back({kind, caption, text});
  if (onMessage) onMessage(messages.back());
}

void FakeHost::PlaySound(const port::PcmView& clip, bool loop) {
  // Keeps the address of the clip, not its samples: tests can tell clips apart by it, but may read
  // through it only while the clip exists.
  sounds.push_back({now_, false, clip.data, clip.bytes, loop});
}

void FakeHost::StopSound() { sounds.push_back({now_, true, nullptr, 0, false}); }

bool FakeHost::AcquireInstanceLock(const std::string& name) {
  // Refused attempts are recorded as well.
  instanceLocks.push_back(name);
  return !lockHeldElsewhere_;
}

bool FakeHost::RandomBytes(std::uint8_t* out, std::size_t count) {
  return hosts::OpenSslRandomBytes(out, count);
}

bool FakeHost::Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                            std::uint64_t iterations, std::span<std::uint8_t> key) {
  return hosts::OpenSslPbkdf2Sha256(password, salt, iterations, key);
}

port::FileResult FakeHost::ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         std::string& bytes) {
  return hosts::PosixReadWholeFile(path, maxBytes, bytes);
}

port::FileResult FakeHost::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  return hosts::PosixReplaceWholeFile(path, bytes);
}

std::span<const std::uint8_t> FakeHost::FindResource(std::string_view type, int id) {
  auto it = resources_.find({std::string(type), id});
  // An added resource hides an embedded one of the same type and id. The span points into the
  // stored bytes, so it is valid only until AddResource replaces them.
  if (it != resources_.end()) return it->second;
  return hosts::FindEmbeddedResource(type, id);
}

void FakeHost::AddNativeWindow(port::NativeWindow id, int width, int height,
                               std::vector<std::uint32_t> pixels) {
  native_[id] = {width, height, std::move(pixels)};
}

// Returns a list of its own, so callers can notify these windows while handlers create or destroy
// entries in the map.
std::vector<port::WindowId> FakeHost::WindowsInside(port::NativeWindow id) const {
  std::vector<port::WindowId> inside;
  for (const auto& [w, window] : windows)
    if (window.definition.parent == id) inside.push_back(w);
  return inside;
}

void FakeHost::ResizeNativeWindow(port::NativeWindow id, int width, int height) {
  auto it = native_.find(id);
  if (it == native_.end()) return;
  // The new size is stored first, so a handler that asks for it during OnResize gets the new
  // values.
  it->second.width = width;
  it->second.height = height;
  for (port::WindowId w : WindowsInside(id))
    if (sink_ != nullptr) sink_->OnResize(w, width, height);
}

void FakeHost::DestroyNativeWindow(port::NativeWindow id) {
  // Removed first, so size and capture requests already fail while the embedded windows are asked
  // to close. Destroying those windows is left to the program.
  native_.erase(id);
  for (port::WindowId w : WindowsInside(id))
    if (sink_ != nullptr) sink_->OnCloseRequest(w);
}

bool FakeHost::NativeWindowSize(port::NativeWindow window, int& width, int& height) {
  auto it = native_.find(window);
  if (it == native_.end()) return false;
  width = it->second.width;
  height = it->second.height;
  return true;
}

bool FakeHost::CaptureNativeWindow(port::NativeWindow window, std::vector<std::uint32_t>& pixels,
                                   int& width, int& height) {
  auto it = native_.find(window);
  // A window added without pixels still has a size but cannot be captured.
  if (it == native_.end() || it->second.pixels.empty()) return false;
  pixels = it->second.pixels;
  width = it->second.width;
  height = it->second.height;
  return true;
}

}  // namespace fake
