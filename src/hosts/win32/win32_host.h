// The Win32 host: windows, input, the wait, sound and system services on the Windows API, and
// the runtime's controls as native common controls.
#pragma once

#include "hosts/win32/win32_api.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "port/host.h"

namespace win32host {

// Text across the boundary: captions are UTF-8, edit texts are the program's 8-bit characters.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& text);
std::wstring FromLatin1(const std::string& text);
std::string ToLatin1(const std::wstring& text);

class Win32Host : public port::Host {
 public:
  explicit Win32Host(HINSTANCE instance);
  ~Win32Host() override;

  // Dialogs with no window of ours to sit on are owned by this window (setup from the display
  // settings, "/c:HWND").
  void SetDialogOwner(HWND owner) { dialogOwner_ = owner; }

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
  double ScaleFactor() override;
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
  bool RandomBytes(std::uint8_t* out, std::size_t count) override;
  bool Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                    std::uint64_t iterations, std::span<std::uint8_t> key) override;
  void SetScreenSaverRunning(bool running) override;
  port::FileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                 std::string& bytes) override;
  port::FileResult ReplaceWholeFile(const std::string& path, std::string_view bytes) override;
  bool NativeWindowSize(port::NativeWindow window, int& width, int& height) override;
  bool CaptureNativeWindow(port::NativeWindow window, std::vector<std::uint32_t>& pixels, int& width,
                           int& height) override;
  port::NativeWindow FrameworkWindow() override { return 0; }  // Windows has no saver framework
  void WatchTermination() override;
  std::span<const std::uint8_t> FindResource(std::string_view type, int id) override;

  // Window procedure of every window and container of ours.
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct WindowRecord {
    port::WindowId id = 0;
    HWND hwnd = nullptr;
    port::WindowSpec definition;
    port::ImageView surface;
    HWND parent = nullptr;  // another program's window that this one fills
    int parentWidth = 0, parentHeight = 0;
    bool IsSurface() const {
      return (definition.style & port::kStyleFullScreen) != 0 || definition.parent != 0;
    }
    bool IsEmbedded() const { return definition.parent != 0; }
  };
  struct WidgetRecord;
  struct WidgetRecordDeleter {
    void operator()(WidgetRecord* record) const;
  };

  WindowRecord* WindowOf(port::WindowId id);
  WindowRecord* WindowOfHwnd(HWND hwnd);
  WidgetRecord* WidgetOf(port::WidgetId id);
  WidgetRecord* WidgetOfHwnd(HWND hwnd);
  HWND ParentHwnd(port::WindowId window, port::WidgetId parent);
  void Dispatch(MSG& msg);
  void PaintSurface(WindowRecord& window, HDC dc, const RECT& rect);
  void ActivateTopmostShown();
  void HoldScreen();
  void WatchParent(port::WindowId window);
  HWND OwnerForNewWindow() const;
  bool Forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void DropWidgetsOf(port::WindowId window);
  void ApplyState(WidgetRecord& record, const port::WidgetState& state);
  void ApplyVisibility(WidgetRecord& record);
  void SetGlyph(WidgetRecord& record, const port::ImageView& image);
  void FitLabel(WidgetRecord& record, const port::WidgetState& state);
  HFONT FontFitting(const std::wstring& text, int room);
  // A check list's rows: their height, the check box in a row, where the caption starts.
  int CheckRowHeight(const port::WidgetState& state) const;
  RECT CheckBoxRect(const RECT& row) const;
  int CheckTextLeft(int rowHeight) const;
  void DrawCheckRow(const DRAWITEMSTRUCT& item);
  void ToggleRow(port::WidgetId list, int index);
  HBRUSH BackgroundBrush(HWND container);
  void PaintContainer(WidgetRecord& record, HDC dc);
  port::WidgetId DialogButton(port::WindowId window, bool isDefault);

  HINSTANCE instance_;
  port::EventSink* sink_ = nullptr;
  HWND dialogOwner_ = nullptr;
  HFONT font_ = nullptr;
  HFONT narrowFont_ = nullptr;  // for texts that do not fit their control in font_
  // Dialogs are laid out in pixels at 96 dpi; the program is DPI aware, so they grow with the
  // system's DPI.
  int dpi_ = 96;
  int Scaled(int v) const { return MulDiv(v, dpi_, 96); }
  port::Rect Scaled(const port::Rect& r) const {
    return {Scaled(r.x), Scaled(r.y), Scaled(r.w), Scaled(r.h)};
  }
  LARGE_INTEGER frequency_{};
  std::map<port::WindowId, WindowRecord> windows_;
  port::WindowId nextWindow_ = 1;
  port::WindowId modal_ = 0;
  std::vector<HWND> disabledByModal_;
  std::map<port::WidgetId, std::unique_ptr<WidgetRecord, WidgetRecordDeleter>> widgets_;
  port::WidgetId nextWidget_ = 1;
  int applying_ = 0;  // state from the runtime is being applied: no events echo back
  bool cursorHidden_ = false;
  bool saverRunning_ = false;
  HANDLE instanceMarker_ = nullptr;
  bool watchTermination_ = false;

  // The clip playing, as a WAVE image in memory (the system reads it while it plays).
  std::vector<std::uint8_t> playing_;
};

}  // namespace win32host
