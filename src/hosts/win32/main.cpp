// The Windows screen saver: the Win32 host under the program. The system starts it with
//   /s         the show
//   /c[:HWND]  setup, owned by that window (also with no argument)
//   /p HWND    the preview, inside that window (the display settings' little monitor)
//   /a HWND    the password change dialog, owned by that window
// and everything else the program decides from the first argument.

#include "hosts/win32/win32_host.h"

#include <shellapi.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/zindle.h"
#include "dialogs/editpass.h"
#include "runtime/application.h"
#include "runtime/host_access.h"

namespace {

std::vector<std::string> Arguments() {
  std::vector<std::string> out;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return out;
  for (int i = 1; i < count; ++i) out.push_back(win32host::Narrow(argv[i]));
  LocalFree(argv);
  return out;
}

// The window after "/c:" (or "/c:" with the handle as the next argument), if any.
HWND OwnerFromSwitch(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return nullptr;
  const std::string& first = arguments.front();
  const std::size_t colon = first.find(':');
  std::string number;
  if (colon != std::string::npos)
    number = first.substr(colon + 1);
  else if (arguments.size() > 1)
    number = arguments[1];
  if (number.empty()) return nullptr;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(number.c_str(), &end, 0);
  if (end == number.c_str() || *end != '\0' || value == 0) return nullptr;
  HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(value));
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// "/p HWND" (or "/p:HWND"), "-p" likewise: the window's handle as the program's own request for
// a show inside a window; other arguments pass as they are.
std::vector<std::string> WithPreviewRequest(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return arguments;
  const std::string& first = arguments.front();
  if (first.size() < 2 || (first[0] != '/' && first[0] != '-') || (first[1] != 'p' && first[1] != 'P'))
    return arguments;
  std::string handle;
  if (first.size() > 3 && first[2] == ':')
    handle = first.substr(3);
  else if (first.size() == 2 && arguments.size() > 1)
    handle = arguments[1];
  else
    return arguments;
  return {"--window-id", handle};
}

bool IsPasswordRequest(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  const std::string& first = arguments.front();
  return first.size() >= 2 && (first[0] == '/' || first[0] == '-') && (first[1] == 'a' || first[1] == 'A') &&
         (first.size() == 2 || first[2] == ':');
}

void RunPasswordChange() {
  rt::TApplication& application = rt::Application();
  application.CreateForm(dialogs::FormEditPass);
  dialogs::FormEditPass->ShowModal();
  application.Terminate();
  application.DestroyAllForms();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> arguments = Arguments();
  win32host::Win32Host host(instance);
  host.SetDialogOwner(OwnerFromSwitch(arguments));
  rt::SetHost(&host);
  host.SetSink(&rt::Application());
  rt::Application().Title = "Wobbin and Friends Screen Saver";
  int code = 0;
  if (IsPasswordRequest(arguments))
    RunPasswordChange();
  else
    code = app::Zindle(WithPreviewRequest(arguments));
  rt::Application().DestroyAllForms();
  host.SetSink(nullptr);
  return code;
}
