// How late Pause returns against what it was asked, on the real Qt host: the saver window's own
// Pause, its timer and the host's wait, with the show's 5-second timer running beside it.
//   DISPLAY=:1 build/bench/pause_lateness [pauses]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hosts/qt/qt_host.h"
#include "runtime/application.h"
#include "runtime/host_access.h"
#include "saver/main_form.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 300;
  int qtArgc = 1;
  QApplication qtApp(qtArgc, argv);
  qthost::QtHost host(qtApp);
  rt::SetHost(&host);
  host.SetSink(&rt::Application());
  rt::Application().CreateForm(saver::FormMain);
  saver::TFormMain& form = *saver::FormMain;
  form.SceneEnabled.fill(false);  // the ticks go on, but no scene runs inside a measured pause
  const int asked[] = {60, 70, 100, 150, 250};
  std::vector<double> late;
  for (int i = 0; i < count; ++i) {
    const int ms = asked[i % 5];
    const auto t0 = std::chrono::steady_clock::now();
    form.Pause(ms);
    const double took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    late.push_back(took - ms);
  }
  std::sort(late.begin(), late.end());
  auto at = [&](double q) { return late[static_cast<std::size_t>(q * (late.size() - 1))]; };
  std::printf("Pause lateness over %d pauses: median %.2f ms, 95th percentile %.2f ms, max %.2f ms\n",
              count, at(0.5), at(0.95), late.back());
  rt::Application().DestroyAllForms();
  host.SetSink(nullptr);
  return 0;
}
