// The Qt 6 host (Linux, X11): real windows, input, timers, sound and system services.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>

#include "hosts/qt/qt_sound.h"
#include "port/host.h"

class QApplication;

namespace qthost {

class QtHost;

// A top-level window of the program: a surface window (the saver) or a dialog holding widgets.
class HostWindow : public QWidget {
 public:
  HostWindow(QtHost& host, port::WindowId id, const port::WindowSpec& definition);
  port::WindowId Id() const { return id_; }
  const port::WindowSpec& Definition() const { return definition_; }
  bool IsSurfaceWindow() const { return (definition_.style & port::kStyleFullScreen) != 0; }
  port::ImageView surface;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QtHost& host_;
  port::WindowId id_;
  port::WindowSpec definition_;
};

class QtHost : public QObject, public port::Host, public QAbstractNativeEventFilter {
 public:
  explicit QtHost(QApplication& app);
  ~QtHost() override;

  port::EventSink* Sink() const { return sink_; }
  bool ModalBlocks(port::WindowId window) const;  // another window of ours is modal
  void DialogKey(port::WindowId window, QKeyEvent* event);  // Enter and Esc of dialogs
  double Dpr() const;  // device pixels per Qt unit
  // Checks soon (from the event loop) that the show still holds the screen.
  void HoldSoon();
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // port::Host
  void SetSink(port::EventSink* sink) override { sink_ = sink; }
  std::int64_t NowMs() override;
  void ProcessEvents(std::int64_t deadlineMs) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  int ScreenDepth() override;
  port::Point CursorPos() override;
  bool CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) override;
  std::vector<port::Monitor> Monitors() override;
  double ScaleFactor() override { return Dpr(); }
  void RedrawDesktop() override;
  port::WindowId CreateWindow(const port::WindowSpec& definition) override;
  void DestroyWindow(port::WindowId window) override;
  void ShowWindow(port::WindowId window, bool visible) override;
  void ActivateWindow(port::WindowId window) override;
  void SetModal(port::WindowId window, bool modal) override;
  void SetWindowSurface(port::WindowId window, port::ImageView surface) override;
  void Present(port::WindowId window, port::Rect rect) override;
  void SetCursorVisible(bool visible) override;
  port::WidgetId CreateWidget(port::WindowId window, port::WidgetId parent, port::WidgetKind kind,
                              const port::WidgetState& state) override;
  void UpdateWidget(port::WidgetId widget, const port::WidgetState& state) override;
  void FocusWidget(port::WidgetId widget) override;
  void MessageBox(port::MessageKind kind, const std::string& caption,
                  const std::string& text) override;
  void Beep() override;
  void PlaySound(const port::PcmView& clip, bool loop) override;
  void StopSound() override;
  bool AcquireInstanceLock(const std::string& name) override;
  std::string SettingsDirectory() override;
  port::FileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                 std::string& bytes) override;
  port::FileResult ReplaceWholeFile(const std::string& path, std::string_view bytes) override;
  bool RandomBytes(std::uint8_t* out, std::size_t count) override;
  bool Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                    std::uint64_t iterations, std::span<std::uint8_t> key) override;
  void SetScreenSaverRunning(bool running) override;
  std::span<const std::uint8_t> FindResource(std::string_view type, int id) override;
  // Windows of other programs and termination requests (qt_embedded.cpp).
  bool NativeWindowSize(port::NativeWindow window, int& width, int& height) override;
  bool CaptureNativeWindow(port::NativeWindow window, std::vector<std::uint32_t>& pixels,
                           int& width, int& height) override;
  port::NativeWindow FrameworkWindow() override;
  void WatchTermination() override;

 private:
  friend class HostWindow;
  HostWindow* WindowOf(port::WindowId id) const;
  HostWindow* SaverWindow() const;  // the shown full-screen window, if any
  // Keyboard and pointer grabbed, nothing foreign above the saver window, the input focus ours.
  void HoldScreen();
  void WatchDesktop(bool watch);  // map and stacking changes of every top-level window

  QTimer hold_;
  bool holdPending_ = false;
  bool watchingRoot_ = false;
  long rootMask_ = 0;  // our own event mask on the root window before the show

  QApplication& app_;
  port::EventSink* sink_ = nullptr;
  QTimer deadline_;
  std::map<port::WindowId, HostWindow*> windows_;
  port::WindowId nextWindow_ = 1;
  port::WindowId modal_ = 0;
  bool cursorHidden_ = false;
  bool saverRunning_ = false;
  int lockFd_ = -1;

  QtSound sound_;

  // Widgets (qt_widgets.cpp).
  // The record is defined, created and deleted in qt_widgets.cpp.
  struct WidgetRecord;
  struct WidgetRecordDeleter {
    void operator()(WidgetRecord* record) const;
  };
  std::map<port::WidgetId, std::unique_ptr<WidgetRecord, WidgetRecordDeleter>> widgets_;
  port::WidgetId nextWidget_ = 1;
  void ApplyState(WidgetRecord& record, const port::WidgetState& state);

  // Windows that play inside another program's window (qt_embedded.cpp). Each call answers
  // false when `window` is not one of them.
  struct EmbedState;
  struct EmbedStateDeleter {
    void operator()(EmbedState* state) const;
  };
  std::unique_ptr<EmbedState, EmbedStateDeleter> embed_;
  EmbedState& Embed();
  port::WindowId CreateEmbedded(port::WindowId id, const port::WindowSpec& definition);
  bool DestroyEmbedded(port::WindowId window);
  bool ShowEmbedded(port::WindowId window, bool visible);
  bool SetEmbeddedSurface(port::WindowId window, port::ImageView surface);
  bool PresentEmbedded(port::WindowId window, port::Rect rect);
};

}  // namespace qthost
