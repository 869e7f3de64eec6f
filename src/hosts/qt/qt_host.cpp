#include "hosts/qt/qt_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>
#include <xcb/xcb.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <cstdlib>
#include <string>

#include "hosts/common/crypto_openssl.h"
#include "hosts/common/embedded_resources.h"
#include "hosts/common/posix_services.h"

namespace qthost {

namespace {

Display* X11Display() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// A rectangle of device pixels as the Qt units that cover it.
QRect ToLogical(const port::Rect& r, double dpr) {
  const int x0 = static_cast<int>(std::floor(r.x / dpr));
  const int y0 = static_cast<int>(std::floor(r.y / dpr));
  const int x1 = static_cast<int>(std::ceil((static_cast<double>(r.x) + r.w) / dpr));
  const int y1 = static_cast<int>(std::ceil((static_cast<double>(r.y) + r.h) / dpr));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

QPoint ToDevice(const QPointF& p, double dpr) {
  return QPoint(static_cast<int>(std::lround(p.x() * dpr)),
                static_cast<int>(std::lround(p.y() * dpr)));
}

// The top-level window under the root that holds `w` (itself for an unmanaged window, its frame
// under a window manager); 0 when it cannot be found.
Window TopAncestor(Display* display, Window w) {
  const Window root = DefaultRootWindow(display);
  for (int depth = 0; depth < 32 && w != 0; ++depth) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(display, w, &r, &parent, &children, &n)) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root) return w;
    w = parent;
  }
  return 0;
}

QString ForDisplay(const std::string& text) {
  // Message texts break lines with carriage returns, as the platform's message box does.
  QString s = QString::fromStdString(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

// --- windows ---

HostWindow::HostWindow(QtHost& host, port::WindowId id, const port::WindowSpec& definition)
    : QWidget(nullptr), host_(host), id_(id), definition_(definition) {
  Qt::WindowFlags flags = Qt::Window;
  if (definition.style & port::kStyleBorderless) flags |= Qt::FramelessWindowHint;
  if (definition.style & port::kStyleDialog) flags |= Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
  if (definition.style & port::kStyleStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  // During a show every window of ours stays above the saver window, which stays above all else.
  if ((definition.style & port::kStyleFullScreen) || host.saverRunning_ ||
      ((definition.style & port::kStyleStayOnTop) && (definition.style & port::kStyleBorderless)))
    flags |= Qt::X11BypassWindowManagerHint;
  setWindowFlags(flags);
  setWindowTitle(QString::fromStdString(definition.caption));
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (IsSurfaceWindow()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The definition is in device pixels; Qt places windows in its own units. The native window
    // is set to the exact device rectangle once it exists (showEvent).
    setGeometry(ToLogical({definition.left, definition.top, definition.clientWidth,
                           definition.clientHeight}, host.Dpr()));
  } else {
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(definition.clientWidth, definition.clientHeight);
    int left = definition.left, top = definition.top;
    if (definition.style & port::kStyleCentred) {
      const QRect screen = QGuiApplication::primaryScreen()->geometry();
      left = screen.x() + (screen.width() - definition.clientWidth) / 2;
      top = screen.y() + (screen.height() - definition.clientHeight) / 2;
    }
    move(left, top);
  }
}

void HostWindow::paintEvent(QPaintEvent* event) {
  if (!IsSurfaceWindow() || surface.pixels == nullptr) {
    QWidget::paintEvent(event);
    return;
  }
  // The surface is in device pixels: each of its pixels lands on one pixel of the display.
  QPainter painter(this);
  const QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height,
                     surface.stride * 4, QImage::Format_RGB32);
  const QRect r = event->rect();
  const double dpr = devicePixelRatioF();
  // Only the surface's own pixels: a source reaching past it would be scaled to fit.
  const QRectF source = QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr)
                            .intersected(QRectF(0, 0, surface.width, surface.height));
  if (source.isEmpty()) return;
  painter.drawImage(QRectF(source.x() / dpr, source.y() / dpr, source.width() / dpr,
                           source.height() / dpr),
                    image, source);
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
  if (host_.sink_ != nullptr && !host_.ModalBlocks(id_)) {
    const QPoint p = IsSurfaceWindow() ? ToDevice(event->position(), devicePixelRatioF())
                                       : event->position().toPoint();
    host_.sink_->OnMouseMove(id_, p.x(), p.y());
  }
}

void HostWindow::mousePressEvent(QMouseEvent* event) {
  if (host_.sink_ != nullptr && !host_.ModalBlocks(id_)) {
    const QPoint p = IsSurfaceWindow() ? ToDevice(event->position(), devicePixelRatioF())
                                       : event->position().toPoint();
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 3;
    host_.sink_->OnMouseDown(id_, button, p.x(), p.y());
  }
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
  if (host_.sink_ == nullptr || host_.ModalBlocks(id_)) return;
  if (!IsSurfaceWindow()) {
    host_.DialogKey(id_, event);
    return;
  }
  unsigned shift = 0;
  if (event->modifiers() & Qt::ShiftModifier) shift |= port::kShift;
  if (event->modifiers() & Qt::ControlModifier) shift |= port::kCtrl;
  if (event->modifiers() & Qt::AltModifier) shift |= port::kAlt;
  host_.sink_->OnKeyDown(id_, event->key(), shift);
}

void HostWindow::closeEvent(QCloseEvent* event) {
  // The runtime decides whether a window closes (its close query); the host only asks.
  event->ignore();
  if (host_.sink_ != nullptr) host_.sink_->OnCloseRequest(id_);
}

void HostWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && host_.sink_ != nullptr)
    host_.sink_->OnActivate(id_, isActiveWindow());
  // Whoever took the focus from the show gives it back.
  if (event->type() == QEvent::ActivationChange && IsSurfaceWindow() && !isActiveWindow())
    host_.HoldSoon();
  QWidget::changeEvent(event);
}

void HostWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (IsSurfaceWindow()) {
    if (Display* display = X11Display()) {
      // The exact device corner; the size a whole number of Qt units, so that Qt paints every
      // device pixel of the desktop (what reaches past its edge is off screen).
      const double dpr = devicePixelRatioF();
      auto cover = [dpr](int device) {
        return static_cast<unsigned>(std::max(1L, std::lround(std::ceil(device / dpr) * dpr)));
      };
      XMoveResizeWindow(display, static_cast<Window>(winId()), definition_.left, definition_.top,
                        cover(definition_.clientWidth), cover(definition_.clientHeight));
      XFlush(display);
    }
  }
  if (testAttribute(Qt::WA_X11DoNotAcceptFocus)) return;
  raise();
  activateWindow();
}

// --- host ---

QtHost::QtHost(QApplication& app) : app_(app) {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline_, &QTimer::timeout, [] {});
  // While the show runs the screen is checked a few times a second, and at once whenever a
  // window is mapped or restacked or the show loses the focus.
  hold_.setInterval(100);
  QObject::connect(&hold_, &QTimer::timeout, [this] { HoldScreen(); });
  app_.installNativeEventFilter(this);
}

QtHost::~QtHost() {
  app_.removeNativeEventFilter(this);
  StopSound();
  for (auto& [id, w] : windows_) delete w;
  if (lockFd_ >= 0) close(lockFd_);
}

std::int64_t QtHost::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtHost::ProcessEvents(std::int64_t deadlineMs) {
  const std::int64_t now = NowMs();
  if (deadlineMs <= now) {
    app_.processEvents(QEventLoop::AllEvents);
    return;
  }
  const std::int64_t wait = deadlineMs - now;
  deadline_.start(static_cast<int>(std::min<std::int64_t>(wait, INT_MAX)));
  app_.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

double QtHost::Dpr() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
}

std::vector<port::Monitor> QtHost::Monitors() {
  std::vector<port::Monitor> monitors;
  QScreen* primaryScreen = QGuiApplication::primaryScreen();
  if (Display* display = X11Display()) {
    // The X server's own list, in device pixels of the root window.
    int eventBase = 0, errorBase = 0, n = 0;
    if (XineramaQueryExtension(display, &eventBase, &errorBase) && XineramaIsActive(display)) {
      if (XineramaScreenInfo* info = XineramaQueryScreens(display, &n)) {
        for (int i = 0; i < n; ++i)
          monitors.push_back(
              {{info[i].x_org, info[i].y_org, info[i].width, info[i].height}, false});
        XFree(info);
      }
    }
    if (monitors.empty()) {
      const int screen = DefaultScreen(display);
      monitors.push_back(
          {{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)}, false});
    }
  } else {
    for (QScreen* screen : QGuiApplication::screens()) {
      const QRect g = screen->geometry();
      const double dpr = screen->devicePixelRatio();
      monitors.push_back({{g.x(), g.y(), static_cast<int>(std::lround(g.width() * dpr)),
                           static_cast<int>(std::lround(g.height() * dpr))}, false});
    }
    if (monitors.empty()) monitors.push_back({{0, 0, 640, 480}, false});
  }
  // Qt's primary screen keeps its device corner; the server lists the primary first otherwise.
  std::size_t primary = 0;
  if (primaryScreen != nullptr)
    for (std::size_t i = 0; i < monitors.size(); ++i)
      if (monitors[i].rect.x == primaryScreen->geometry().x() &&
          monitors[i].rect.y == primaryScreen->geometry().y()) {
        primary = i;
        break;
      }
  monitors[primary].primary = true;
  return monitors;
}

int QtHost::ScreenWidth() {
  for (const port::Monitor& m : Monitors())
    if (m.primary) return m.rect.w;
  return 0;
}
int QtHost::ScreenHeight() {
  for (const port::Monitor& m : Monitors())
    if (m.primary) return m.rect.h;
  return 0;
}
int QtHost::ScreenDepth() { return QGuiApplication::primaryScreen()->depth(); }

port::Point QtHost::CursorPos() {
  if (Display* display = X11Display()) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                      &mask))
      return {rootX, rootY};
  }
  const QPoint p = ToDevice(QPointF(QCursor::pos()), Dpr());
  return {p.x(), p.y()};
}

bool QtHost::CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) {
  if (Display* display = X11Display()) {
    // The root window's own pixels over the monitors' bounding rectangle.
    const std::vector<port::Monitor> monitors = Monitors();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const port::Monitor& m : monitors) {
      left = std::min(left, m.rect.x);
      top = std::min(top, m.rect.y);
      right = std::max(right, m.rect.x + m.rect.w);
      bottom = std::max(bottom, m.rect.y + m.rect.h);
    }
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top,
                              static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image != nullptr) {
      width = image->width;
      height = image->height;
      pixels.resize(static_cast<std::size_t>(width) * height);
      const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                         image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                         image->byte_order == LSBFirst;
      auto shiftOf = [](unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
        return shift;
      };
      auto scaleTo8 = [](unsigned long value, unsigned long mask, int shift) {
        const unsigned long max = mask >> shift;
        return max == 0 ? 0u : static_cast<std::uint32_t>(((value & mask) >> shift) * 255 / max);
      };
      const int rs = shiftOf(image->red_mask), gs = shiftOf(image->green_mask),
                bs = shiftOf(image->blue_mask);
      for (int y = 0; y < height; ++y) {
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        if (plain) {
          std::memcpy(out, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                      static_cast<std::size_t>(width) * 4);
          for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
          continue;
        }
        for (int x = 0; x < width; ++x) {
          const unsigned long v = XGetPixel(image, x, y);
          out[x] = 0xFF000000u | scaleTo8(v, image->red_mask, rs) << 16 |
                   scaleTo8(v, image->green_mask, gs) << 8 | scaleTo8(v, image->blue_mask, bs);
        }
      }
      XDestroyImage(image);
      return true;
    }
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPixmap shot = screen->grabWindow(0);
  if (shot.isNull()) return false;
  const QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
  width = image.width();
  height = image.height();
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, image.constScanLine(y),
                static_cast<std::size_t>(width) * 4);
  return true;
}

void QtHost::RedrawDesktop() {
  for (auto& [id, w] : windows_) {
    if (!w->isVisible()) continue;
    if (w->IsSurfaceWindow() && sink_ != nullptr)
      sink_->OnExpose(id);
    else
      w->repaint();
  }
}

HostWindow* QtHost::WindowOf(port::WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

port::WindowId QtHost::CreateWindow(const port::WindowSpec& definition) {
  const port::WindowId id = nextWindow_++;
  if (definition.parent != 0) return CreateEmbedded(id, definition);
  windows_[id] = new HostWindow(*this, id, definition);
  return id;
}

void QtHost::DestroyWindow(port::WindowId window) {
  if (DestroyEmbedded(window)) return;
  HostWindow* w = WindowOf(window);
  if (w == nullptr) return;
  windows_.erase(window);
  if (modal_ == window) modal_ = 0;
  w->hide();
  // At once: a deferred delete waits for an event loop that the runtime never enters, and the
  // window would live on, unmapped, for the rest of the run.
  delete w;
}

void QtHost::ShowWindow(port::WindowId window, bool visible) {
  if (ShowEmbedded(window, visible)) return;
  HostWindow* w = WindowOf(window);
  if (w == nullptr) return;
  if (visible) {
    w->show();
    w->raise();
    w->activateWindow();
    app_.processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    w->hide();
    // Hand activation back to the topmost window of ours that is still shown.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (it->second->isVisible()) {
        it->second->activateWindow();
        break;
      }
  }
}

void QtHost::ActivateWindow(port::WindowId window) {
  if (HostWindow* w = WindowOf(window)) {
    w->raise();
    w->activateWindow();
  }
}

void QtHost::SetModal(port::WindowId window, bool modal) {
  if (modal)
    modal_ = window;
  else if (modal_ == window)
    modal_ = 0;
}

bool QtHost::ModalBlocks(port::WindowId window) const { return modal_ != 0 && modal_ != window; }

void QtHost::SetWindowSurface(port::WindowId window, port::ImageView surface) {
  if (SetEmbeddedSurface(window, surface)) return;
  if (HostWindow* w = WindowOf(window)) w->surface = surface;
}

void QtHost::Present(port::WindowId window, port::Rect rect) {
  if (PresentEmbedded(window, rect)) return;
  HostWindow* w = WindowOf(window);
  if (w == nullptr || !w->isVisible()) return;
  w->repaint(ToLogical(rect, w->devicePixelRatioF()));  // painted and flushed now
}

void QtHost::SetCursorVisible(bool visible) {
  if (visible == !cursorHidden_) return;
  cursorHidden_ = !visible;
  if (cursorHidden_)
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

HostWindow* QtHost::SaverWindow() const {
  for (const auto& [id, w] : windows_)
    if (w->IsSurfaceWindow() && w->isVisible()) return w;
  return nullptr;
}

void QtHost::HoldSoon() {
  if (!saverRunning_ || holdPending_) return;
  holdPending_ = true;
  QTimer::singleShot(0, this, [this] {
    holdPending_ = false;
    HoldScreen();
  });
}

bool QtHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!watchingRoot_ || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const int type = event->response_type & ~0x80;
  if (type == XCB_MAP_NOTIFY || type == XCB_CONFIGURE_NOTIFY || type == XCB_CIRCULATE_NOTIFY)
    HoldSoon();
  return false;  // Qt handles every event as before
}

void QtHost::WatchDesktop(bool watch) {
  Display* display = X11Display();
  if (display == nullptr || watch == watchingRoot_) return;
  const Window root = DefaultRootWindow(display);
  if (watch) {
    // Our connection is Qt's own: add to the mask Qt selected on the root, and put it back later.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, root, &attributes)) return;
    rootMask_ = attributes.your_event_mask;
    XSelectInput(display, root, rootMask_ | SubstructureNotifyMask);
  } else {
    XSelectInput(display, root, rootMask_);
  }
  watchingRoot_ = watch;
  XFlush(display);
}

void QtHost::HoldScreen() {
  Display* display = X11Display();
  HostWindow* saver = SaverWindow();
  if (!saverRunning_ || display == nullptr || saver == nullptr) return;
  const Window xid = static_cast<Window>(saver->winId());
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, xid, &attributes) || attributes.map_state != IsViewable)
    return;  // not on screen yet: the next check tries again

  // Keyboard and pointer, with owner events: our own windows (the prompt) still get their input;
  // everything else on the desktop is out of reach. Taking a grab we hold already only renews it;
  // one another client holds fails now and is tried again at the next check.
  const bool held =
      XGrabKeyboard(display, xid, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess &&
      XGrabPointer(display, xid, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                   GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  // Until both are held the checks come quickly; then they only watch (every change of the
  // stacking or the focus brings a check at once).
  hold_.setInterval(held ? 500 : 100);

  // Our other windows shown (splash, prompt, message boxes), as the top-level windows that hold
  // them.
  std::set<Window> ours;
  Window focusTarget = xid;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == saver || !w->isVisible() || !w->testAttribute(Qt::WA_WState_Created)) continue;
    const Window own = static_cast<Window>(w->winId());
    if (const Window top = TopAncestor(display, own)) ours.insert(top);
    auto* host = dynamic_cast<HostWindow*>(w);
    if (host == nullptr || host->Id() == modal_ || focusTarget == xid) focusTarget = own;
  }

  // Nothing foreign above the saver window: the stacking order runs bottom to top.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    bool covered = false;
    bool above = false;
    for (unsigned i = 0; i < count && !covered; ++i) {
      if (children[i] == xid) {
        above = true;
      } else if (above && ours.count(children[i]) == 0) {
        XWindowAttributes a{};
        covered = XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable;
      }
    }
    if (covered) {
      XRaiseWindow(display, xid);
      for (unsigned i = 0; i < count; ++i)
        if (ours.count(children[i]) != 0) XRaiseWindow(display, children[i]);
    }
    if (children != nullptr) XFree(children);
  }

  // The input focus stays with the show or another window of ours.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window focusTop = focus > PointerRoot ? TopAncestor(display, focus) : 0;
  if (focusTop != xid && ours.count(focusTop) == 0)
    XSetInputFocus(display, focusTarget, RevertToParent, CurrentTime);
  XFlush(display);
}

void QtHost::SetScreenSaverRunning(bool running) {
  if (running == saverRunning_) return;
  saverRunning_ = running;
  Display* display = X11Display();
  if (running) {
    WatchDesktop(true);
    HoldScreen();
    hold_.start();
  } else {
    hold_.stop();
    WatchDesktop(false);
    if (display != nullptr) {
      XUngrabKeyboard(display, CurrentTime);
      XUngrabPointer(display, CurrentTime);
      XFlush(display);
    }
  }
}

void QtHost::MessageBox(port::MessageKind kind, const std::string& caption, const std::string& text) {
  QMessageBox box(kind == port::MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                  QString::fromStdString(caption), ForDisplay(text), QMessageBox::Ok);
  box.exec();
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::PlaySound(const port::PcmView& clip, bool loop) { sound_.Play(clip, loop); }

void QtHost::StopSound() { sound_.Stop(); }

bool QtHost::AcquireInstanceLock(const std::string& name) {
  return hosts::PosixAcquireInstanceLock(name, lockFd_);
}

std::string QtHost::SettingsDirectory() { return hosts::PosixSettingsDirectory(); }

port::FileResult QtHost::ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                       std::string& bytes) {
  return hosts::PosixReadWholeFile(path, maxBytes, bytes);
}

port::FileResult QtHost::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  return hosts::PosixReplaceWholeFile(path, bytes);
}

bool QtHost::RandomBytes(std::uint8_t* out, std::size_t count) {
  return hosts::OpenSslRandomBytes(out, count);
}

bool QtHost::Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                          std::uint64_t iterations, std::span<std::uint8_t> key) {
  return hosts::OpenSslPbkdf2Sha256(password, salt, iterations, key);
}

std::span<const std::uint8_t> QtHost::FindResource(std::string_view type, int id) {
  return hosts::FindEmbeddedResource(type, id);
}

}  // namespace qthost
