/*
 * Puts the program's windows, input, painting and screen capture on Win32, with events reported to
 * a sink under numeric window ids. The constructor stores the host and its thread in globals,
 * because window procedures and the console handler are plain functions, so it must run on the
 * thread that later calls ProcessEvents. That call pumps messages through Dispatch, the system
 * hands them to WindowProc, and HandleMessage turns them into sink calls. The window records tie
 * id, handle and surface together; painting reads the surface last set, both for Present and for
 * WM_PAINT. Modal state, activation and the hold on the screen all work over these same records.
 */
#include "hosts/win32/win32_host.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>

namespace win32host {

namespace {

constexpr wchar_t kWindowClass[] = L"ZindleWindow";
constexpr wchar_t kSurfaceClass[] = L"ZindleSurface";
constexpr UINT_PTR kParentTimer = 1;       // checks an embedded window's parent
constexpr UINT kHoldScreen = WM_APP + 1;   // takes the screen back for the show
constexpr UINT kTerminate = WM_APP + 2;    // the system asks the program to end

// The one live host: set first thing in the constructor and cleared at the end of the destructor,
// so a second host at the same time would take over the first one's messages.
Win32Host* g_host = nullptr;
DWORD g_mainThread = 0;
// Written on the console handler's thread and read on the main one, hence the interlocked access.
volatile LONG g_terminateRequested = 0;

// The system calls this on a thread of its own, so it touches no host state: it leaves a flag and
// wakes the main thread, and Dispatch tells the sink from there.
BOOL WINAPI ConsoleControl(DWORD) {
  InterlockedExchange(&g_terminateRequested, 1);
  PostThreadMessageW(g_mainThread, kTerminate, 0, 0);
  return TRUE;  // the program ends in its own time
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_host != nullptr) return g_host->HandleMessage(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

unsigned ShiftState() {
  // GetKeyState gives the keys as they were when the current message was made, not as they are
  // now, so the modifiers match the key being reported. A negative value means the key is down.
  unsigned shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= port::kShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= port::kCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= port::kAlt;
  return shift;
}

// The bounding rectangle of every monitor, in device pixels.
RECT VirtualScreen() {
  // The origin can be negative, when a monitor stands left of or above the primary one.
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  int w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  int h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (w <= 0 || h <= 0) {
    w = GetSystemMetrics(SM_CXSCREEN);
    h = GetSystemMetrics(SM_CYSCREEN);
  }
  return {x, y, x + w, y + h};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // A monitor that gives no information is skipped; TRUE below keeps the enumeration going to the
  // next one.
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<port::Monitor>*>(data)->push_back(
        {{r.left, r.top, r.right - r.left, r.bottom - r.top}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

// A 32-bit top-down DIB header for `rows` rows of `stride` pixels.
BITMAPINFO DibHeader(int stride, int rows) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = stride;
  // A negative height means the first row in memory is the top one; a positive one would turn the
  // picture upside down.
  info.bmiHeader.biHeight = -rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The w x h pixels of `source` at (x, y), through a top-down 32-bit section, made opaque.
bool CopyFromDc(HDC source, int x, int y, int w, int h, DWORD rop,
                std::vector<std::uint32_t>& pixels, int& width, int& height) {
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = DibHeader(w, h);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (memory != nullptr && dib != nullptr) {
    HGDIOBJ old = SelectObject(memory, dib);
    ok = BitBlt(memory, 0, 0, w, h, source, x, y, rop) != 0;
    // GDI may batch its drawing, so the copy must be finished before the section's memory is read
    // directly.
    GdiFlush();
    if (ok) {
      pixels.resize(static_cast<std::size_t>(w) * h);
      const auto* src = static_cast<const std::uint32_t*>(bits);
      // GDI does not keep a meaningful alpha byte in the copy, so it is forced to full: 0x00123456
      // becomes 0xFF123456.
      for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = src[i] | 0xFF000000u;
      width = w;
      height = h;
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    // The output arguments are written only when the copy succeeded.
    SelectObject(memory, old);
  }
  if (dib != nullptr) DeleteObject(dib);
  if (memory != nullptr) DeleteDC(memory);
  return ok;
}

// The dialogs were laid out for the classic 8-point dialog face at 96 dpi; where the system lacks
// it (Wine without the Windows fonts), a sans serif of the same narrow measure. `exact` tells
// whether one of `faces` was found; otherwise the system's nearest to the first is returned.
HFONT FirstFace(int dpi, std::initializer_list<const wchar_t*> faces, bool& exact) {
  HDC dc = GetDC(nullptr);
  HFONT chosen = nullptr;
  exact = false;
  for (const wchar_t* face : faces) {
    // The negative height asks for the size of the characters without the internal leading. It
    // follows the dpi: 11 pixels at 96, 14 at 120, 22 at 192.
    HFONT font = CreateFontW(-MulDiv(11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, face);
    if (font == nullptr) continue;
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t got[LF_FACESIZE] = {};
    // CreateFontW gives a substitute for a face that is not installed instead of failing, so the
    // name of the face really selected is what tells whether it was found.
    GetTextFaceW(dc, LF_FACESIZE, got);
    SelectObject(dc, old);
    if (lstrcmpiW(got, face) == 0) {
      if (chosen != nullptr) DeleteObject(chosen);
      chosen = font;
      exact = true;
      break;
    }
    // The first font made is kept as the fallback and later misses are deleted, so at most one
    // font leaves this function, and the caller owns it.
    if (chosen == nullptr)
      chosen = font;
    else
      DeleteObject(font);
  }
  ReleaseDC(nullptr, dc);
  return chosen;
}

HFONT DialogFont(int dpi) {
  bool exact = false;
  return FirstFace(dpi, {L"MS Sans Serif", L"Microsoft Sans Serif", L"Nimbus Sans", L"Tahoma"}, exact);
}

// The narrow face of the same design, for texts that do not fit their control in the dialog
// font; where none is installed, the dialog font drawn condensed.
HFONT NarrowDialogFont(int dpi, HFONT regular) {
  bool exact = false;
  HFONT narrow = FirstFace(dpi, {L"Nimbus Sans Narrow", L"Liberation Sans Narrow", L"Arial Narrow"}, exact);
  // Without a regular font there is nothing to condense, so the nearest match is returned as it
  // is, possibly null.
  if (exact || regular == nullptr) return narrow;
  if (narrow != nullptr) DeleteObject(narrow);
  LOGFONTW face{};
  GetObjectW(regular, sizeof face, &face);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, regular);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // An explicit width makes GDI draw the face narrower: an average of 6 pixels gives 6 * 82 / 100
  // = 4. It must not reach 0, which would mean the face's natural width again.
  face.lfWidth = std::max<LONG>(1, metrics.tmAveCharWidth * 82 / 100);
  return CreateFontIndirectW(&face);
}

}  // namespace

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures and, by the flag, rejects malformed UTF-8. The length is passed
  // explicitly, so no terminating zero is counted or written.
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return FromLatin1(utf8);  // not UTF-8: the program's own 8-bit characters
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  // A failed measurement counts as length 0 and so gives an empty string.
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring FromLatin1(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  // Read as unsigned, so that bytes from 0x80 up are not sign-extended: 0xE9 becomes U+00E9, not
  // U+FFE9.
  for (unsigned char c : text) out.push_back(static_cast<wchar_t>(c));
  return out;
}

std::string ToLatin1(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  // Latin-1 is the first 256 code points, so larger values become a question mark. A character
  // stored as a surrogate pair gives two of them.
  for (wchar_t c : text) out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  return out;
}

Win32Host::Win32Host(HINSTANCE instance) : instance_(instance) {
  // Set before any window is made, as CreateWindowExW already sends messages to WindowProc while
  // it runs.
  g_host = this;
  g_mainThread = GetCurrentThreadId();
  QueryPerformanceFrequency(&frequency_);
  timeBeginPeriod(1);  // the wait's deadlines to the millisecond, not the 15 ms tick

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                                     ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  // The common control classes must be registered before a control of one of them can be created.
  InitCommonControlsEx(&controls);

  HICON icon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance_;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  // Surface windows paint every pixel themselves: no background brush.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kSurfaceClass;
  RegisterClassExW(&wc);

  HDC screen = GetDC(nullptr);
  // Never below 96, so that dialogs and their fonts are not scaled smaller than their design size.
  dpi_ = std::max(GetDeviceCaps(screen, LOGPIXELSY), 96);
  ReleaseDC(nullptr, screen);
  font_ = DialogFont(dpi_);
  narrowFont_ = NarrowDialogFont(dpi_, font_);
}

Win32Host::~Win32Host() {
  StopSound();
  for (auto& [id, w] : windows_)
    if (w.hwnd != nullptr) ::DestroyWindow(w.hwnd);
  windows_.clear();
  widgets_.clear();
  // The fonts go after the windows that were told to use them.
  if (font_ != nullptr) DeleteObject(font_);
  if (narrowFont_ != nullptr) DeleteObject(narrowFont_);
  if (saverRunning_) SetScreenSaverRunning(false);
  if (cursorHidden_) SetCursorVisible(true);
  timeEndPeriod(1);
  // Cleared after the windows are gone: until here their closing messages still pass through
  // HandleMessage.
  g_host = nullptr;
}

std::int64_t Win32Host::NowMs() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Whole seconds and the remainder are converted apart, since multiplying the full counter by
  // 1000 could overflow. With a frequency of 10,000,000, a count of 25,000,000 gives 2 * 1000 +
  // 500 = 2500 ms.
  return static_cast<std::int64_t>(now.QuadPart / frequency_.QuadPart * 1000 +
                                   now.QuadPart % frequency_.QuadPart * 1000 / frequency_.QuadPart);
}

void Win32Host::Dispatch(MSG& msg) {
  if (msg.message == WM_QUIT) return;  // the runtime decides when the program ends
  // Posted to the thread and not to a window, so it has no window procedure to go to and must be
  // handled here.
  if (msg.hwnd == nullptr && msg.message == kTerminate) {
    // Taking the flag and clearing it in one step means that several console events waiting
    // together reach the sink once.
    if (watchTermination_ && InterlockedExchange(&g_terminateRequested, 0) != 0 && sink_ != nullptr)
      sink_->OnTerminate();
    return;
  }
  // Dialog windows get the dialog keys: Tab, arrows, Enter, Esc and the '&' letters.
  if (HWND root = GetAncestor(msg.hwnd, GA_ROOT); root != nullptr) {
    // The message may be for a control, so the record is looked up by its top-level window.
    // Surfaces are left out, because IsDialogMessageW would swallow keys that they must report
    // through OnKeyDown.
    WindowRecord* w = WindowOfHwnd(root);
    if (w != nullptr && !w->IsSurface() && IsDialogMessageW(root, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32Host::ProcessEvents(std::int64_t deadlineMs) {
  MSG msg;
  bool any = false;
  // Waiting messages are handled first, and if there were any the call returns without sleeping,
  // so the caller can act on them before its deadline.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    any = true;
    Dispatch(msg);
  }
  if (any) return;
  const std::int64_t wait = deadlineMs - NowMs();
  if (wait <= 0) return;
  // INFINITE itself would mean no timeout at all, so a very long wait is cut to one less.
  const DWORD timeout = static_cast<DWORD>(std::min<std::int64_t>(wait, INFINITE - 1));
  // MWMO_INPUTAVAILABLE also wakes for input that is already in the queue but was seen by an
  // earlier peek; without it such input could sit until the deadline.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Dispatch(msg);
}

int Win32Host::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int Win32Host::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

std::vector<port::Monitor> Win32Host::Monitors() {
  // The system's own virtual-screen coordinates: the primary monitor at (0, 0).
  std::vector<port::Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  bool primary = false;
  for (const port::Monitor& m : monitors) primary = primary || m.primary;
  // Callers can count on a non-empty list with a primary monitor: if the system's answer lacks
  // either, one monitor of the primary screen's size stands in for it.
  if (monitors.empty() || !primary)
    return {port::Monitor{{0, 0, ScreenWidth(), ScreenHeight()}, true}};
  return monitors;
}

double Win32Host::ScaleFactor() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  // 96 dpi is scale 1, so 144 dpi gives 1.5.
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

int Win32Host::ScreenDepth() {
  HDC dc = GetDC(nullptr);
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(nullptr, dc);
  return bits;
}

port::Point Win32Host::CursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

bool Win32Host::CaptureDesktop(std::vector<std::uint32_t>& pixels, int& width, int& height) {
  const RECT screen = VirtualScreen();
  const int w = screen.right - screen.left, h = screen.bottom - screen.top;
  if (w <= 0 || h <= 0) return false;
  HDC screenDc = GetDC(nullptr);
  if (screenDc == nullptr) return false;
  // CAPTUREBLT takes in layered windows too, which a plain SRCCOPY from the screen may leave out.
  const bool ok = CopyFromDc(screenDc, screen.left, screen.top, w, h, SRCCOPY | CAPTUREBLT,
                             pixels, width, height);
  ReleaseDC(nullptr, screenDc);
  return ok;
}

void Win32Host::RedrawDesktop() {
  RedrawWindow(GetDesktopWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  // The ids are collected first, because OnExpose may create or destroy windows and so change the
  // map during the walk. Each id is looked up again before its call for the same reason.
  std::vector<port::WindowId> surfaces;
  for (auto& [id, w] : windows_)
    if (w.IsSurface() && !w.IsEmbedded() && IsWindowVisible(w.hwnd)) surfaces.push_back(id);
  for (port::WindowId id : surfaces)
    if (sink_ != nullptr && WindowOf(id) != nullptr) sink_->OnExpose(id);
}

Win32Host::WindowRecord* Win32Host::WindowOf(port::WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

Win32Host::WindowRecord* Win32Host::WindowOfHwnd(HWND hwnd) {
  for (auto& [id, w] : windows_)
    if (w.hwnd == hwnd) return &w;
  return nullptr;
}

HWND Win32Host::OwnerForNewWindow() const {
  // A window made while a show runs sits on the saver window, so it stays above it; otherwise
  // on the last dialog of ours that is shown, else on the owner from the command line.
  HWND owner = nullptr;
  // The walk goes by rising id and keeps the last match, so the newest window wins.
  for (const auto& [id, w] : windows_)
    if (w.IsSurface() && !w.IsEmbedded() && w.hwnd != nullptr) owner = w.hwnd;
  if (owner != nullptr) return owner;
  for (const auto& [id, w] : windows_)
    if (w.hwnd != nullptr && IsWindowVisible(w.hwnd)) owner = w.hwnd;
  return owner != nullptr ? owner : dialogOwner_;
}

port::WindowId Win32Host::CreateWindow(const port::WindowSpec& definition) {
  // Ids count up and are not reused, so an old id cannot reach a newer window. Failure is reported
  // as 0.
  const port::WindowId id = nextWindow_++;
  WindowRecord& record = windows_[id];
  record.id = id;
  record.definition = definition;

  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  int x = definition.left, y = definition.top;
  int w = definition.clientWidth, h = definition.clientHeight;
  // Dialog measures are given for 96 dpi and scaled here; surfaces are already in device pixels
  // and stay as given.
  if (!record.IsSurface()) {
    x = Scaled(x);
    y = Scaled(y);
    w = Scaled(w);
    h = Scaled(h);
  }
  HWND owner = nullptr;
  if (record.IsEmbedded()) {
    // A child filling the other program's window; it takes no input and is never activated.
    record.parent = reinterpret_cast<HWND>(static_cast<UINT_PTR>(definition.parent));
    RECT client{};
    if (!IsWindow(record.parent) || !GetClientRect(record.parent, &client)) {
      // The record was entered before the checks, so each failing path must take it out again.
      windows_.erase(id);
      return 0;
    }
    style = WS_CHILD | WS_DISABLED | WS_CLIPSIBLINGS;
    exStyle = WS_EX_NOPARENTNOTIFY;
    owner = record.parent;
    x = y = 0;
    // Remembered so that WatchParent can tell a change of size from an ordinary tick.
    w = record.parentWidth = client.right;
    h = record.parentHeight = client.bottom;
  } else if (record.IsSurface()) {
    // The whole virtual desktop as the program gives it, above every other window.
    exStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  } else {
    owner = OwnerForNewWindow();
    if (!(definition.style & port::kStyleBorderless)) {
      style |= WS_CAPTION | WS_SYSMENU;
      if (definition.style & port::kStyleDialog) exStyle |= WS_EX_DLGMODALFRAME;
    }
    if (definition.style & port::kStyleStayOnTop) exStyle |= WS_EX_TOPMOST;
    exStyle |= WS_EX_CONTROLPARENT;
    if (owner == nullptr) exStyle |= WS_EX_APPWINDOW;
    // The measures given are for the client area, and the frame is added around it. With borders
    // of 3 pixels a width of 300 becomes -3 to 303, so 306; adding frame.left below moves x from
    // 100 to 97, and the client area still starts at 100.
    RECT frame{0, 0, w, h};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    w = frame.right - frame.left;
    h = frame.bottom - frame.top;
    if (definition.style & port::kStyleCentred) {
      // Centred in the work area, which leaves out the taskbar: on one 1920 wide starting at 0, a
      // 306 wide window goes to x = 807.
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      x = work.left + (work.right - work.left - w) / 2;
      y = work.top + (work.bottom - work.top - h) / 2;
    } else {
      x += frame.left;
      y += frame.top;
    }
  }
  const std::wstring caption = Widen(definition.caption);
  // The record has no handle until this returns, so messages sent during creation find no record
  // and get the default handling.
  record.hwnd = CreateWindowExW(exStyle, record.IsSurface() ? kSurfaceClass : kWindowClass,
                                caption.c_str(), style, x, y, w, h, owner, nullptr, instance_,
                                nullptr);
  if (record.hwnd == nullptr) {
    windows_.erase(id);
    return 0;
  }
  SendMessageW(record.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The parent belongs to another program: its size and its end are checked twice a second.
  if (record.IsEmbedded()) SetTimer(record.hwnd, kParentTimer, 500, nullptr);
  return id;
}

void Win32Host::WatchParent(port::WindowId window) {
  WindowRecord* w = WindowOf(window);
  if (w == nullptr || sink_ == nullptr) return;
  RECT client{};
  if (!IsWindow(w->parent) || !GetClientRect(w->parent, &client)) {
    // Stopped before the sink is told, so the loss of the parent is not reported again at the next
    // tick. The sink may destroy the window in the call, so the record is not used after it.
    KillTimer(w->hwnd, kParentTimer);
    sink_->OnCloseRequest(window);
    return;
  }
  if (client.right == w->parentWidth && client.bottom == w->parentHeight) return;
  w->parentWidth = client.right;
  w->parentHeight = client.bottom;
  // The window takes its new size before OnResize, so the sink can already draw for it.
  SetWindowPos(w->hwnd, nullptr, 0, 0, client.right, client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  sink_->OnResize(window, client.right, client.bottom);
}

bool Win32Host::NativeWindowSize(port::NativeWindow window, int& width, int& height) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
  RECT client{};
  // On failure the output arguments are left untouched.
  if (window == 0 || !IsWindow(hwnd) || !GetClientRect(hwnd, &client)) return false;
  width = client.right;
  height = client.bottom;
  return true;
}

bool Win32Host::CaptureNativeWindow(port::NativeWindow window, std::vector<std::uint32_t>& pixels,
                                    int& width, int& height) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
  int w = 0, h = 0;
  // A window without a client area, such as a minimized one, has nothing to copy and counts as a
  // failure.
  if (!NativeWindowSize(window, w, h) || w <= 0 || h <= 0) return false;
  HDC windowDc = GetDC(hwnd);
  if (windowDc == nullptr) return false;
  const bool ok = CopyFromDc(windowDc, 0, 0, w, h, SRCCOPY, pixels, width, height);
  ReleaseDC(hwnd, windowDc);
  return ok;
}

void Win32Host::WatchTermination() {
  if (watchTermination_) return;
  watchTermination_ = true;
  SetConsoleCtrlHandler(ConsoleControl, TRUE);
}

void Win32Host::DestroyWindow(port::WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  HWND hwnd = it->second.hwnd;
  // Modality ends first, so that the other windows are enabled again by the time the activation is
  // passed on; ActivateTopmostShown skips disabled ones.
  if (modal_ == window) SetModal(window, false);
  // The record goes first: what the system sends while the window goes reaches no form.
  windows_.erase(it);
  DropWidgetsOf(window);
  // Asked before the window is destroyed, since afterwards the handle can no longer be the active
  // one.
  const bool wasActive = GetActiveWindow() == hwnd;
  if (hwnd != nullptr) ::DestroyWindow(hwnd);
  if (wasActive) ActivateTopmostShown();
}

namespace {
// Activation with the keyboard focus in the window (or left where it was inside it).
void Activate(HWND hwnd) {
  // The system may refuse to change the foreground window; SetActiveWindow still makes this one
  // active within the thread.
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(hwnd, focus)) return;
  // A dialog's focus goes to its first control, as the dialog keys expect.
  HWND first = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
                   ? GetNextDlgTabItem(hwnd, nullptr, FALSE)
                   : nullptr;
  SetFocus(first != nullptr ? first : hwnd);
}
}  // namespace

void Win32Host::ActivateTopmostShown() {
  // Goes from the newest window to the oldest, by id and not by the order on the screen. Windows
  // held by a modal one are disabled and passed over, as are embedded ones.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (it->second.hwnd != nullptr && IsWindowVisible(it->second.hwnd) &&
        IsWindowEnabled(it->second.hwnd)) {
      Activate(it->second.hwnd);
      return;
    }
}

void Win32Host::ShowWindow(port::WindowId window, bool visible) {
  WindowRecord* w = WindowOf(window);
  if (w == nullptr) return;
  if (w->IsEmbedded()) {
    ::ShowWindow(w->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    if (visible) UpdateWindow(w->hwnd);
    return;
  }
  if (visible) {
    ::ShowWindow(w->hwnd, SW_SHOW);
    Activate(w->hwnd);
    // Paints at once instead of when the queue next runs empty.
    UpdateWindow(w->hwnd);
  } else {
    const bool wasActive = GetActiveWindow() == w->hwnd;
    ::ShowWindow(w->hwnd, SW_HIDE);
    if (wasActive) ActivateTopmostShown();
  }
}

void Win32Host::ActivateWindow(port::WindowId window) {
  if (WindowRecord* w = WindowOf(window); w != nullptr && !w->IsEmbedded()) Activate(w->hwnd);
}

void Win32Host::SetModal(port::WindowId window, bool modal) {
  if (modal) {
    // One list serves whichever window is modal, so the earlier one releases its windows before
    // the list is filled anew.
    if (modal_ != 0) SetModal(modal_, false);
    modal_ = window;
    // No other window of ours takes input meanwhile.
    for (auto& [id, w] : windows_)
      if (id != window && w.hwnd != nullptr && IsWindowEnabled(w.hwnd)) {
        EnableWindow(w.hwnd, FALSE);
        // A window already disabled is not listed, so it stays disabled when the modality ends.
        disabledByModal_.push_back(w.hwnd);
      }
    if (dialogOwner_ != nullptr && IsWindow(dialogOwner_) && IsWindowEnabled(dialogOwner_)) {
      EnableWindow(dialogOwner_, FALSE);
      disabledByModal_.push_back(dialogOwner_);
    }
  } else if (modal_ == window) {
    // A call for a window that is not the modal one changes nothing.
    modal_ = 0;
    // Enabled again before the modal window hides, so activation can pass back to them.
    for (HWND hwnd : disabledByModal_)
      if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    disabledByModal_.clear();
  }
}

void Win32Host::SetWindowSurface(port::WindowId window, port::ImageView surface) {
  // The view holds a pointer to the pixels, and later paints read through it, so they must stay in
  // place until another surface is set or the window is gone.
  if (WindowRecord* w = WindowOf(window)) w->surface = surface;
}

void Win32Host::PaintSurface(WindowRecord& window, HDC dc, const RECT& rect) {
  const port::ImageView& s = window.surface;
  if (s.pixels == nullptr) return;
  // The rectangle is cut to the image, as reading past it would leave the pixel buffer: 100 to 300
  // on a 200 wide image draws 100 to 200.
  const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
  const int right = std::min<int>(rect.right, s.width), bottom = std::min<int>(rect.bottom, s.height);
  if (right <= left || bottom <= top) return;
  // The rows of the rectangle alone, as their own top-down DIB.
  const BITMAPINFO info = DibHeader(s.stride, bottom - top);
  // The pointer starts at row `top`, so the source y is 0 while the source x is still `left`. For
  // rows 40 to 50 that is ten rows from pixels + 40 * stride, and the stride as DIB width keeps
  // each row in step.
  SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left),
                    static_cast<DWORD>(bottom - top), left, 0, 0,
                    static_cast<UINT>(bottom - top),
                    s.pixels + static_cast<std::ptrdiff_t>(top) * s.stride, &info, DIB_RGB_COLORS);
}

void Win32Host::Present(port::WindowId window, port::Rect rect) {
  WindowRecord* w = WindowOf(window);
  if (w == nullptr || !IsWindowVisible(w->hwnd) || rect.Empty()) return;
  HDC dc = GetDC(w->hwnd);
  if (dc == nullptr) return;
  // Drawn straight to the window without waiting for WM_PAINT. An uncovered part is later painted
  // from the same surface, so both ways show the same picture.
  PaintSurface(*w, dc, RECT{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h});
  ReleaseDC(w->hwnd, dc);
  GdiFlush();
}

void Win32Host::SetCursorVisible(bool visible) {
  // ShowCursor keeps a count and not a switch, so it is called only on a real change; two hides
  // would need two shows.
  if (visible == !cursorHidden_) return;
  cursorHidden_ = !visible;
  ShowCursor(visible ? TRUE : FALSE);
  if (cursorHidden_) {
    // Takes effect now; the WM_SETCURSOR case keeps the cursor hidden when the mouse moves later.
    SetCursor(nullptr);
  } else {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  }
}

void Win32Host::SetScreenSaverRunning(bool running) {
  if (running == saverRunning_) return;
  saverRunning_ = running;
  BOOL old = FALSE;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &old, 0);
  if (running) HoldScreen();
}

void Win32Host::HoldScreen() {
  // The saver window above everything, and the program's own windows above it, with the
  // activation kept inside the program.
  if (!saverRunning_) return;
  HWND saver = nullptr;
  for (auto& [id, w] : windows_)
    if (w.IsSurface() && !w.IsEmbedded() && IsWindowVisible(w.hwnd)) saver = w.hwnd;
  if (saver == nullptr) return;
  // Windows owned by the saver stay above it in the system's order, which is why OwnerForNewWindow
  // picks it as owner during a show.
  SetWindowPos(saver, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  HWND active = GetForegroundWindow();
  DWORD process = 0;
  if (active != nullptr) GetWindowThreadProcessId(active, &process);
  // If one of the program's own windows is already in front, the activation stays where it is, so
  // a dialog in use keeps its focus.
  if (active == nullptr || process != GetCurrentProcessId()) ActivateTopmostShown();
}

LRESULT Win32Host::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT forwarded = 0;
  // Forward gets each message first, and what it takes goes no further.
  if (Forward(hwnd, message, wParam, lParam, forwarded)) return forwarded;

  WindowRecord* w = WindowOfHwnd(hwnd);
  if (w == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  const port::WindowId id = w->id;
  switch (message) {
    case WM_ERASEBKGND:
      // Reports the background as erased, so nothing is filled in before the surface is painted
      // and the picture does not flicker.
      if (w->IsSurface()) return 1;
      break;
    case WM_PAINT: {
      if (!w->IsSurface()) break;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // The paint is bracketed by BeginPaint and EndPaint, which mark the area as valid; otherwise
      // WM_PAINT would keep coming.
      PaintSurface(*w, dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETCURSOR:
      // Over the frame the default handling still applies.
      if (cursorHidden_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      // The macros read the halves of lParam as signed, so a position of -5 stays -5 and does not
      // turn into 65531.
      if (sink_ != nullptr) sink_->OnMouseMove(id, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (sink_ != nullptr) {
        const int button = message == WM_LBUTTONDOWN ? 1 : message == WM_RBUTTONDOWN ? 2 : 3;
        sink_->OnMouseDown(id, button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (w->IsSurface()) {
        if (sink_ != nullptr) sink_->OnKeyDown(id, static_cast<int>(wParam), ShiftState());
        return 0;  // no system menu, no Alt+F4: the show ends only as the program decides
      }
      break;
    case WM_SYSCHAR:
    case WM_SYSKEYUP:
    case WM_CHAR:
      // These follow from keys a surface has already reported on the way down; the default
      // handling could beep or open the system menu.
      if (w->IsSurface()) return 0;
      break;
    case WM_SYSCOMMAND:
      // No second show started by the system while this one runs.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
      break;
    case WM_CLOSE:
      // Only a request: the default handling would destroy the window, while here the sink
      // decides.
      if (sink_ != nullptr) sink_->OnCloseRequest(id);
      return 0;
    case WM_ACTIVATE:
      if (w->IsEmbedded()) return 0;
      if (sink_ != nullptr) sink_->OnActivate(id, LOWORD(wParam) != WA_INACTIVE);
      break;
    case WM_ACTIVATEAPP:
      // Another program took the foreground during the show: the show takes it back.
      if (!wParam && saverRunning_ && w->IsSurface() && !w->IsEmbedded())
        PostMessageW(hwnd, kHoldScreen, 0, 0);
      break;
    case kHoldScreen:
      // Arrives as a posted message, so the change of activation that led to it is over before the
      // order of windows is touched.
      HoldScreen();
      return 0;
    case WM_MOUSEACTIVATE:
      if (w->IsEmbedded()) return MA_NOACTIVATE;
      if (w->IsSurface()) return MA_ACTIVATE;
      break;
    case WM_TIMER:
      if (wParam == kParentTimer && w->IsEmbedded()) {
        WatchParent(id);
        return 0;
      }
      break;
    // DestroyWindow erases the record before the handle goes, so a window closed that way is not
    // found above and does not come here.
    case WM_DESTROY:
      // Destroyed with another program's window, not by us: the parent went away.
      if (w->IsEmbedded() && sink_ != nullptr) sink_->OnCloseRequest(id);
      break;
    case WM_ENDSESSION:
      // A zero wParam means the session is not ending after all. The sink is called directly,
      // since the process may be ended once this message returns.
      if (wParam && watchTermination_ && sink_ != nullptr) sink_->OnTerminate();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32host
