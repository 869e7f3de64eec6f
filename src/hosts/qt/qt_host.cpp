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
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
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
    setGeometry(0, 0, definition.clientWidth, definition.clientHeight);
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
  QPainter painter(this);
  const QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height,
                     surface.stride * 4, QImage::Format_RGB32);
  const QRect r = event->rect();
  painter.drawImage(r, image, r);
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
  if (host_.sink_ != nullptr && !host_.ModalBlocks(id_)) {
    const QPoint p = event->position().toPoint();
    host_.sink_->OnMouseMove(id_, p.x(), p.y());
  }
}

void HostWindow::mousePressEvent(QMouseEvent* event) {
  if (host_.sink_ != nullptr && !host_.ModalBlocks(id_)) {
    const QPoint p = event->position().toPoint();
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
  QWidget::changeEvent(event);
}

void HostWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (testAttribute(Qt::WA_X11DoNotAcceptFocus)) return;
  raise();
  activateWindow();
}

// --- host ---

QtHost::QtHost(QApplication& app) : app_(app) {
  deadline_.setSingleShot(true);
  deadline_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline_, &QTimer::timeout, [] {});
}

QtHost::~QtHost() {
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

int QtHost::ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }
int QtHost::ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }
int QtHost::ScreenDepth() { return QGuiApplication::primaryScreen()->depth(); }

port::Point QtHost::CursorPos() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

bool QtHost::CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) {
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
  w->repaint(QRect(rect.x, rect.y, rect.w, rect.h));  // painted and flushed now
}

void QtHost::SetCursorVisible(bool visible) {
  if (visible == !cursorHidden_) return;
  cursorHidden_ = !visible;
  if (cursorHidden_)
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

void QtHost::GrabInput(HostWindow* window) {
  // Owner events: our own windows (the prompt) still get their input; everything else on the
  // desktop is out of reach while the show runs.
  Display* display = X11Display();
  if (display == nullptr) return;
  const Window xid = static_cast<Window>(window->winId());
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int k = XGrabKeyboard(display, xid, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int p = XGrabPointer(display, xid, True,
                               ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (k == GrabSuccess && p == GrabSuccess) break;
    usleep(10000);  // another client may hold a grab for a moment (a menu closing)
  }
  XFlush(display);
}

void QtHost::SetScreenSaverRunning(bool running) {
  if (running == saverRunning_) return;
  saverRunning_ = running;
  Display* display = X11Display();
  if (running) {
    for (auto& [id, w] : windows_)
      if (w->IsSurfaceWindow()) GrabInput(w);
  } else if (display != nullptr) {
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    XFlush(display);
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
