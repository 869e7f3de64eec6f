// One password check at the iteration count the store writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "hosts/fake/fake_host.h"
#include "runtime/host_access.h"
#include "util/settings.h"

// The library may call this more than once to settle its iteration count, so each call sets up and
// removes its own directory.
static void BM_CheckPassword(benchmark::State& state) {
  fake::FakeHost host;
  // mkdtemp replaces the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/zindle-bench-XXXXXX";
  const std::string dir = std::string(mkdtemp(pattern)) + "/";
  host.SetSettingsDirectory(dir);
  rt::SetHost(&host);
  utils::SetPassword("WOBBIN");
  for (auto _ : state) benchmark::DoNotOptimize(utils::CheckPassword("WOBBIN"));
  state.SetLabel(std::to_string(utils::kPasswordIterations) + " iterations");
  std::filesystem::remove_all(dir);
  // The host is a local, so it is unregistered before it goes out of scope.
  rt::SetHost(nullptr);
}
BENCHMARK(BM_CheckPassword)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
