// The show inside a window of another program, on X11: drawn straight into that window, as
// saver frameworks expect of their programs (the root window included), and the termination
// signals turned into a request the program serves.
#include "hosts/qt/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>

namespace qthost {

namespace {

// Null when Qt runs on a platform other than X11, Wayland for instance, so each caller checks the
// result before it makes an Xlib call.
Display* X11Display() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// Errors of the requests below (a window that does not exist, or is not viewable) are answers,
// not faults: they are caught while the request runs.
bool trappedError = false;
// Takes the place of Xlib's default handler, which would end the process on the first error. Xlib
// ignores the value returned.
int TrapError(Display*, XErrorEvent*) {
  trappedError = true;
  return 0;
}
// Scopes the error handler to one group of requests. X reports errors asynchronously, so the trap
// synchronizes with the server at both ends and in Failed(). The flag is one global that each new
// trap clears, so traps must not be nested.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    // Errors of earlier requests are delivered here, while the former handler is still in place,
    // and are not counted against this trap.
    XSync(display_, False);
    trappedError = false;
    previous_ = XSetErrorHandler(TrapError);
  }
  ~ErrorTrap() {
    // Late errors of the trapped requests must arrive before the former handler returns.
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  // Costs a round trip to the server. The flag is not cleared, so one failure keeps the answer
  // true for the rest of the trap's life.
  bool Failed() {
    XSync(display_, False);
    return trappedError;
  }

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
};

// The shift and width of a visual's colour mask, to place an 8-bit channel into a pixel.
struct Channel {
  int shift = 0;
  int bits = 0;
  // The mask 0xF800 gives shift 11 and bits 5. A zero mask returns early with both at 0, because
  // the first loop would never meet a set bit.
  explicit Channel(unsigned long mask) {
    if (mask == 0) return;
    while (!(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    while (mask & 1) {
      mask >>= 1;
      ++bits;
    }
  }
  // Narrow channels drop low bits and wide ones get zeros below: with mask 0xF800, 255 becomes 31
  // and then 0xF800; with 10 bits, the value moves up two further places.
  unsigned long Put(unsigned value) const {
    return bits >= 8 ? static_cast<unsigned long>(value) << (shift + bits - 8)
                     : static_cast<unsigned long>(value >> (8 - bits)) << shift;
  }
  // The reverse of Put, stretching narrow channels to the full range: with 5 bits, 31 gives 255
  // and 16 gives 131. With no bits the result is 0, which also avoids a division by zero.
  unsigned Get(unsigned long pixel) const {
    const unsigned long v = (pixel >> shift) & ((1ul << bits) - 1);
    return bits >= 8 ? static_cast<unsigned>(v >> (bits - 8))
                     : static_cast<unsigned>(bits == 0 ? 0 : v * 255 / ((1ul << bits) - 1));
  }
};

bool DirectPixels(const Visual* visual, int depth) {
  // Our pixels are 0xFFRRGGBB words: a 24- or 32-bit true-colour visual takes them as they are.
  return (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
         visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

// Read end first, write end second. It is global because a signal handler receives no pointer to
// the host.
int signalPipe[2] = {-1, -1};
// Only write() is called, since little else is allowed inside a signal handler. If the pipe is
// full the byte may be lost: those already waiting wake the reader just as well.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

}  // namespace

// One window of another program that the show draws into.
struct EmbeddedWindow {
  Window xid = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
  // Set when the window cannot be used or has been destroyed. The entry stays in the map until
  // DestroyEmbedded, so calls for its id still count as handled here.
  bool gone = false;
  // A view, not a copy: PresentEmbedded reads the pixels through it, so they must stay valid until
  // another surface is set.
  port::ImageView surface;
};

struct QtHost::EmbedState : public QAbstractNativeEventFilter {
  explicit EmbedState(QtHost& host) : host(host) {}
  ~EmbedState() override {
    if (filtering && QAbstractEventDispatcher::instance() != nullptr)
      QAbstractEventDispatcher::instance()->removeNativeEventFilter(this);
    Display* display = X11Display();
    for (auto& [id, w] : windows)
      if (display != nullptr && w.gc != nullptr) XFreeGC(display, w.gc);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || windows.empty()) return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client; without the mask those would match no
    // case.
    switch (event->response_type & 0x7F) {
      case XCB_EXPOSE: {
        auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
        // The count tells how many exposures of the same series still follow, so the sink is asked
        // to redraw once, at the last.
        if (e->count == 0) Each(e->window, [&](port::WindowId id, EmbeddedWindow&) {
          if (host.Sink() != nullptr) host.Sink()->OnExpose(id);
        });
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        if (e->event != e->window) break;  // a child of it moved
        Each(e->window, [&](port::WindowId id, EmbeddedWindow& w) {
          // A configure event also reports plain moves and restacking; only a new size reaches the
          // sink.
          if (w.width == e->width && w.height == e->height) return;
          w.width = e->width;
          w.height = e->height;
          if (host.Sink() != nullptr) host.Sink()->OnResize(id, w.width, w.height);
        });
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        if (e->event != e->window) break;
        Each(e->window, [&](port::WindowId id, EmbeddedWindow& w) {
          // Marked before the sink is called, so that a present made from within the callback no
          // longer draws to the destroyed window.
          w.gone = true;
          if (host.Sink() != nullptr) host.Sink()->OnCloseRequest(id);
        });
        break;
      }
      default:
        break;
    }
    return false;
  }

  // Several ids may share one X window, so the search does not stop at the first match.
  template <class Fn>
  void Each(xcb_window_t xid, Fn&& fn) {
    for (auto& [id, w] : windows)
      if (w.xid == xid && !w.gone) fn(id, w);
  }

  EmbeddedWindow* Find(port::WindowId id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
  }

  QtHost& host;
  std::map<port::WindowId, EmbeddedWindow> windows;
  bool filtering = false;
  std::unique_ptr<QSocketNotifier> termination;
};

// The state's type is defined in this file, so its deletion has to be compiled here, where the
// destructor is known.
void QtHost::EmbedStateDeleter::operator()(EmbedState* state) const { delete state; }

QtHost::EmbedState& QtHost::Embed() {
  if (!embed_) embed_.reset(new EmbedState(*this));
  return *embed_;
}

// Returns the id even on failure. The entry is made first and marked gone if the window cannot be
// used, so later calls with this id find it and do nothing.
port::WindowId QtHost::CreateEmbedded(port::WindowId id, const port::WindowSpec& definition) {
  EmbedState& state = Embed();
  EmbeddedWindow& w = state.windows[id];
  w.xid = static_cast<Window>(definition.parent);
  Display* display = X11Display();
  if (display == nullptr) {
    w.gone = true;
    return id;
  }
  if (!state.filtering && QAbstractEventDispatcher::instance() != nullptr) {
    QAbstractEventDispatcher::instance()->installNativeEventFilter(&state);
    state.filtering = true;
  }
  ErrorTrap trap(display);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, w.xid, &attributes) || trap.Failed()) {
    w.gone = true;
    return id;
  }
  w.visual = attributes.visual;
  w.depth = attributes.depth;
  w.width = attributes.width;
  w.height = attributes.height;
  // Only what a bystander may ask of another client's window: its exposures and its structure.
  // No input is selected; the owner ends the show.
  XSelectInput(display, w.xid, ExposureMask | StructureNotifyMask);
  w.gc = XCreateGC(display, w.xid, 0, nullptr);
  // The round trip also ensures that the server has processed the selection: later resizes arrive
  // as events, and the query below only has to find earlier ones. If 800x600 has become 1024x768
  // meanwhile, the sink hears of it here.
  if (trap.Failed()) w.gone = true;
  // The size may have changed before the selection took effect.
  int x, y;
  unsigned int width, height, border, depth;
  Window root;
  if (!w.gone && XGetGeometry(display, w.xid, &root, &x, &y, &width, &height, &border, &depth) &&
      !trap.Failed() && (static_cast<int>(width) != w.width || static_cast<int>(height) != w.height)) {
    w.width = static_cast<int>(width);
    w.height = static_cast<int>(height);
    if (sink_ != nullptr) sink_->OnResize(id, w.width, w.height);
  }
  return id;
}

// False means the id is not an embedded window, and DestroyWindow then looks among the host's own.
// The X window itself is left alone, as it belongs to another program.
bool QtHost::DestroyEmbedded(port::WindowId window) {
  if (!embed_) return false;
  EmbeddedWindow* w = embed_->Find(window);
  if (w == nullptr) return false;
  Display* display = X11Display();
  if (display != nullptr && w->gc != nullptr) {
    // The window may have vanished without its destroy event having been handled yet; the error of
    // deselecting is then swallowed.
    ErrorTrap trap(display);
    XFreeGC(display, w->gc);
    if (!w->gone) XSelectInput(display, w->xid, NoEventMask);
  }
  embed_->windows.erase(window);
  return true;
}

bool QtHost::ShowEmbedded(port::WindowId window, bool visible) {
  if (!embed_) return false;
  EmbeddedWindow* w = embed_->Find(window);
  if (w == nullptr) return false;
  w->visible = visible;  // the owner shows its window; ours only starts or stops drawing
  return true;
}

bool QtHost::SetEmbeddedSurface(port::WindowId window, port::ImageView surface) {
  if (!embed_) return false;
  EmbeddedWindow* w = embed_->Find(window);
  if (w == nullptr) return false;
  w->surface = surface;
  return true;
}

// True means the id is embedded, even if nothing was drawn; false sends Present on to the host's
// own windows.
bool QtHost::PresentEmbedded(port::WindowId window, port::Rect rect) {
  if (!embed_) return false;
  EmbeddedWindow* w = embed_->Find(window);
  if (w == nullptr) return false;
  const port::ImageView& s = w->surface;
  Display* display = X11Display();
  if (w->gone || !w->visible || s.pixels == nullptr || display == nullptr) return true;
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  // Clipped to both surface and window, which may differ after a resize. A rect at x -10 with
  // width 100, on an 800-wide surface and a 64-wide window, leaves columns 0 to 63.
  const int x1 = std::min({rect.x + rect.w, s.width, w->width});
  const int y1 = std::min({rect.y + rect.h, s.height, w->height});
  if (x0 >= x1 || y0 >= y1) return true;
  if (DirectPixels(w->visual, w->depth)) {
    // The image wraps the whole surface without copying it, so source and target offsets are the
    // same. The stride counts pixels, hence the factor 4 for bytes.
    XImage* image = XCreateImage(display, w->visual, static_cast<unsigned>(w->depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<std::uint32_t*>(s.pixels)),
                                 static_cast<unsigned>(s.width), static_cast<unsigned>(s.height),
                                 32, s.stride * 4);
    if (image == nullptr) return true;
    XPutImage(display, w->xid, w->gc, image, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
              static_cast<unsigned>(y1 - y0));
    image->data = nullptr;  // the surface stays ours
    XDestroyImage(image);
  } else {
    // Any other visual: each pixel placed through the visual's masks.
    XImage* image = XCreateImage(display, w->visual, static_cast<unsigned>(w->depth), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(x1 - x0),
                                 static_cast<unsigned>(y1 - y0), 32, 0);
    if (image == nullptr) return true;
    // Allocated after the image exists, because Xlib works out the row length for this depth. It
    // must come from malloc, as XDestroyImage releases it with free.
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * (y1 - y0)));
    const Channel r(w->visual->red_mask), g(w->visual->green_mask), b(w->visual->blue_mask);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t p = s.pixels[static_cast<std::size_t>(y) * s.stride + x];
        // On a 5-6-5 visual 0xFF336699 becomes 0x3000 | 0x0320 | 0x0013 = 0x3333.
        XPutPixel(image, x - x0, y - y0, r.Put((p >> 16) & 255) | g.Put((p >> 8) & 255) | b.Put(p & 255));
      }
    // This image holds only the clipped part, so its source starts at 0, 0, unlike the direct
    // case.
    XPutImage(display, w->xid, w->gc, image, 0, 0, x0, y0, static_cast<unsigned>(x1 - x0),
              static_cast<unsigned>(y1 - y0));
    XDestroyImage(image);  // frees the data too
  }
  XFlush(display);
  return true;
}

bool QtHost::NativeWindowSize(port::NativeWindow window, int& width, int& height) {
  Display* display = X11Display();
  // X window ids fit in 32 bits; a larger value would be cut by the server to some other window's
  // id.
  if (display == nullptr || window == 0 || window > 0xFFFFFFFFu) return false;
  ErrorTrap trap(display);
  Window root;
  int x, y;
  unsigned int w, h, border, depth;
  if (!XGetGeometry(display, static_cast<Window>(window), &root, &x, &y, &w, &h, &border, &depth) ||
      trap.Failed())
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// On success the pixels are opaque 0xFFRRGGBB words, top row first, without padding between rows.
// On failure the outputs are left untouched.
bool QtHost::CaptureNativeWindow(port::NativeWindow window, std::vector<std::uint32_t>& pixels,
                                 int& width, int& height) {
  Display* display = X11Display();
  if (display == nullptr || window == 0 || window > 0xFFFFFFFFu) return false;
  ErrorTrap trap(display);
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, static_cast<Window>(window), &attributes) || trap.Failed() ||
      attributes.map_state != IsViewable)
    return false;  // an unmapped window has no content to read
  XImage* image = XGetImage(display, static_cast<Window>(window), 0, 0,
                            static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  // The window can disappear or change after the attributes were read, so the trap is asked again.
  if (image == nullptr || trap.Failed()) {
    if (image != nullptr) XDestroyImage(image);
    return false;
  }
  width = image->width;
  height = image->height;
  pixels.resize(static_cast<std::size_t>(width) * height);
  const Channel r(attributes.visual->red_mask), g(attributes.visual->green_mask),
      b(attributes.visual->blue_mask);
  // A 24-bit depth may still be stored in packed 3-byte pixels, so the masks alone do not allow a
  // plain copy.
  const bool direct = DirectPixels(attributes.visual, attributes.depth) && image->bits_per_pixel == 32 &&
                      image->byte_order == LSBFirst;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
    if (direct) {
      // Copied row by row, since the image's rows may be padded. The unused top byte is then set
      // to opaque.
      std::memcpy(out, image->data + static_cast<std::size_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(width) * 4);
      for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
    } else {
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        out[x] = 0xFF000000u | (r.Get(p) << 16) | (g.Get(p) << 8) | b.Get(p);
      }
    }
  }
  XDestroyImage(image);
  return true;
}

port::NativeWindow QtHost::FrameworkWindow() {
  // xscreensaver names its window in the environment of the programs it starts; without it a
  // program started with -root draws on the root window, as its programs always have.
  if (const char* named = std::getenv("XSCREENSAVER_WINDOW"); named != nullptr && named[0] != 0) {
    char* end = nullptr;
    // Base 0 accepts both decimal and 0x notation: "0x1F" and "31" name the same window. Text with
    // anything left over, such as "31z", is refused and the root window is used.
    const unsigned long long id = std::strtoull(named, &end, 0);
    if (end != named && *end == 0 && id != 0) return id;
  }
  Display* display = X11Display();
  return display != nullptr ? static_cast<port::NativeWindow>(DefaultRootWindow(display)) : 0;
}

// Carries signals into the event loop: the handler writes a byte, the notifier wakes, and
// OnTerminate runs as ordinary code. A second call changes nothing, and if the pipe cannot be made
// the signals keep their former handling.
void QtHost::WatchTermination() {
  EmbedState& state = Embed();
  if (state.termination) return;
  // Non-blocking at both ends: the handler can never stall on a full pipe, and the draining loop
  // ends once the pipe is empty.
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  state.termination = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(state.termination.get(), &QSocketNotifier::activated, [this] {
    char bytes[16];
    // Emptied completely, or the notifier would fire again. Signals that came close together thus
    // make one OnTerminate.
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (sink_ != nullptr) sink_->OnTerminate();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Installed last, when pipe and notifier are ready to take the first signal.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace qthost
