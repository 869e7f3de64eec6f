// A stand-in for the display settings' little monitor: a window of a given client size that
// starts the saver's preview in itself, prints its handle, and goes away on request.
//   preview_parent SAVER WIDTH HEIGHT SECONDS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 5) return 2;
  const std::wstring saver = argv[1];
  const int width = _wtoi(argv[2]), height = _wtoi(argv[3]), seconds = _wtoi(argv[4]);

  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = L"PreviewParent";
  RegisterClassW(&wc);
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowW(L"PreviewParent", L"Preview parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            40, 40, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                            nullptr, instance, nullptr);
  if (hwnd == nullptr) return 3;
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  std::fflush(stdout);

  std::wstring command = L"\"" + saver + L"\" /p " +
                         std::to_wstring(reinterpret_cast<UINT_PTR>(hwnd));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return 4;
  CloseHandle(pi.hThread);

  SetTimer(hwnd, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == hwnd) {
      DestroyWindow(hwnd);
      continue;
    }
    DispatchMessageW(&msg);
  }
  // The saver ends by itself once its parent is gone: report whether it did.
  const DWORD waited = WaitForSingleObject(pi.hProcess, 10000);
  std::printf(waited == WAIT_OBJECT_0 ? "saver ended\n" : "saver still running\n");
  std::fflush(stdout);
  CloseHandle(pi.hProcess);
  return waited == WAIT_OBJECT_0 ? 0 : 1;
}
