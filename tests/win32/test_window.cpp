// Windows of the tests' own, next to the saver under test:
//   test_window desktop
//       a window over the whole screen with a picture full of detail, standing for the desktop
//   test_window preview SAVER WIDTH HEIGHT SECONDS
//       a window of that client size that starts "SAVER /p HWND" in itself, prints its handle,
//       reports the child window the saver made in it (half-way through), destroys itself after
//       SECONDS and then reports whether the saver ended by itself
//   test_window clipboard HEX...
//       puts the text of those UTF-16 code units (hexadecimal) on the clipboard
//   test_window lists TITLE
//       for each list box, tab strip and button in the top-level window of that title (in another
//       process): its client area on the screen, and for a list its item height, count, top
//       item, selected item and whether it is visible; for a button its caption
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<unsigned> g_picture;
int g_width = 0, g_height = 0;

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (!g_picture.empty()) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), g_width, -g_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        SetDIBitsToDevice(dc, 0, 0, g_width, g_height, 0, 0, 0, g_height, g_picture.data(), &info,
                          DIB_RGB_COLORS);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return g_picture.empty() ? DefWindowProcW(hwnd, message, wParam, lParam) : 1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

HWND Make(HINSTANCE instance, DWORD style, int x, int y, int w, int h, const wchar_t* title) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = L"TestWindow";
  RegisterClassW(&wc);
  return CreateWindowW(L"TestWindow", title, style, x, y, w, h, nullptr, nullptr, instance, nullptr);
}

int Desktop(HINSTANCE instance) {
  g_width = GetSystemMetrics(SM_CXSCREEN);
  g_height = GetSystemMetrics(SM_CYSCREEN);
  g_picture.resize(static_cast<std::size_t>(g_width) * g_height);
  for (int y = 0; y < g_height; ++y)
    for (int x = 0; x < g_width; ++x) {
      const unsigned r = (x * 5 + y * 3) & 255, g = (x ^ y) & 255, b = ((x / 16 + y / 16) & 1) ? 200 : 40;
      g_picture[static_cast<std::size_t>(y) * g_width + x] = (r << 16) | (g << 8) | b;
    }
  HWND hwnd = Make(instance, WS_POPUP | WS_VISIBLE, 0, 0, g_width, g_height, L"Test desktop");
  if (hwnd == nullptr) return 3;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

int Preview(HINSTANCE instance, const std::wstring& saver, int width, int height, int seconds) {
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = Make(instance, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, frame.right - frame.left,
                   frame.bottom - frame.top, L"Preview parent");
  if (hwnd == nullptr) return 3;
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  std::fflush(stdout);

  std::wstring command = L"\"" + saver + L"\" /p " + std::to_wstring(reinterpret_cast<UINT_PTR>(hwnd));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return 4;
  CloseHandle(pi.hThread);

  SetTimer(hwnd, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  SetTimer(hwnd, 2, static_cast<UINT>(seconds) * 500, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == 2) {
      KillTimer(hwnd, 2);
      // The window tree, not the screen: another process's child is drawn off screen here.
      RECT client{};
      GetClientRect(hwnd, &client);
      int children = 0;
      for (HWND child = FindWindowExW(hwnd, nullptr, nullptr, nullptr); child != nullptr;
           child = FindWindowExW(hwnd, child, nullptr, nullptr)) {
        ++children;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        DWORD process = 0;
        GetWindowThreadProcessId(child, &process);
        std::printf("child %ld,%ld %ldx%ld visible=%d saver=%d\n", r.left, r.top, r.right - r.left,
                    r.bottom - r.top, IsWindowVisible(child) ? 1 : 0, process == pi.dwProcessId ? 1 : 0);
      }
      std::printf("parent %ldx%ld children=%d\n", client.right, client.bottom, children);
      std::fflush(stdout);
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == hwnd) {
      KillTimer(hwnd, 1);
      DestroyWindow(hwnd);
      continue;
    }
    DispatchMessageW(&msg);
  }
  const DWORD waited = WaitForSingleObject(pi.hProcess, 10000);
  std::printf(waited == WAIT_OBJECT_0 ? "saver ended\n" : "saver still running\n");
  std::fflush(stdout);
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  return waited == WAIT_OBJECT_0 ? 0 : 1;
}

int Clipboard(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return 3;
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) return 4;
  EmptyClipboard();
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return set ? 0 : 5;
}

BOOL CALLBACK ReportChild(HWND child, LPARAM) {
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  RECT client{};
  GetClientRect(child, &client);
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  if (_wcsicmp(name, L"ListBox") == 0) {
    // Messages without pointers: they cross the process boundary as they are.
    std::printf("list %ld %ld %ld %ld item=%ld count=%ld top=%ld sel=%ld visible=%d\n", origin.x,
                origin.y, client.right, client.bottom,
                static_cast<long>(SendMessageW(child, LB_GETITEMHEIGHT, 0, 0)),
                static_cast<long>(SendMessageW(child, LB_GETCOUNT, 0, 0)),
                static_cast<long>(SendMessageW(child, LB_GETTOPINDEX, 0, 0)),
                static_cast<long>(SendMessageW(child, LB_GETCURSEL, 0, 0)), IsWindowVisible(child) ? 1 : 0);
  } else if (_wcsicmp(name, L"SysTabControl32") == 0) {
    std::printf("tabs %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
  } else if (_wcsicmp(name, L"Button") == 0) {
    wchar_t text[64] = {};
    GetWindowTextW(child, text, 64);
    std::printf("button %ld %ld %ld %ld %ls\n", origin.x, origin.y, client.right, client.bottom, text);
  }
  return TRUE;
}

int Lists(const std::wstring& title) {
  HWND top = FindWindowW(nullptr, title.c_str());
  if (top == nullptr) return 3;
  EnumChildWindows(top, ReportChild, 0);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) return 2;
  const std::wstring mode = argv[1];
  if (mode == L"desktop") return Desktop(instance);
  if (mode == L"preview" && argc >= 6)
    return Preview(instance, argv[2], _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]));
  if (mode == L"lists" && argc >= 3) return Lists(argv[2]);
  if (mode == L"clipboard") {
    std::wstring text;
    for (int i = 2; i < argc; ++i) text.push_back(static_cast<wchar_t>(std::wcstoul(argv[i], nullptr, 16)));
    return Clipboard(text);
  }
  return 2;
}
