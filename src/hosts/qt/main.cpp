// The executable on Linux desktops: the Qt host under the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/zindle.h"
#include "hosts/qt/qt_host.h"
#include "runtime/application.h"
#include "runtime/host_access.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (app::HelpRequested(arguments)) {
    std::fputs(app::kUsage, stdout);
    return 0;
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::fputs("zindle: no display to show on\n", stderr);
    return 0;
  }
  // Qt sees only the program's path: the command line belongs to the program alone.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication qtApp(qtArgc, qtArgv);
  QApplication::setQuitOnLastWindowClosed(false);
  qthost::QtHost host(qtApp);
  rt::SetHost(&host);
  host.SetSink(&rt::Application());
  rt::Application().Title = "Wobbin and Friends Screen Saver";
  const int code = app::Zindle(arguments);
  rt::Application().DestroyAllForms();
  host.SetSink(nullptr);
  return code;
}
