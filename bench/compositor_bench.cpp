// The compositor against plain memory copies of the same bytes: each DrawFrame case beside one
// memcpy each of the put-back box, the saved box, the frame and the presented rectangle; the
// buffer fill beside one memcpy of the window. Ends with one line per case:
//   <case>: <ratio> x memcpy
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "animation/compositor.h"

namespace {

using rt::Surface;

// An opaque blob with white around it, about half of its rectangle, with a few white holes and
// varied colours inside, like the catalogue's frames.
Surface Blob(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  Surface f(w, h, rt::kWhite);
  const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.4, ry = h * 0.4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      const double d = u * u + v * v;
      const bool hole = std::abs(u + 0.35) < 0.12 && std::abs(v + 0.3) < 0.12;
      if (d < 1.0 && !hole) f.Set(x, y, rt::Rgb(40 + rng() % 160, 30 + rng() % 120, rng() % 200));
    }
  return f;
}

Surface Desktop(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, rt::Rgb(x * 7, y * 5, (x ^ y) & 255));
  return s;
}

struct Scene {
  Surface window;
  std::map<int, Surface> frames;
  std::unique_ptr<anim::Compositor> comp;

  Scene(int ww, int wh, int frameW, int frameH) : window(Desktop(ww, wh)) {
    frames[1] = Blob(frameW, frameH, 1);
    frames[2] = Blob(frameW, frameH, 2);
    comp = std::make_unique<anim::Compositor>(
        window, [](port::Rect r) { benchmark::DoNotOptimize(r); },
        [this](int id) -> std::optional<Surface> { return frames.at(id); });
  }
  void Start(int left, int top, int sw, int sh, int bw, int bh) {
    comp->SetSceneRect(left, top, sw, sh);
    comp->LoadFrames(0, 2, bw, bh);
    comp->FillBufferFromWindow();
  }
};

// The bytes the memcpy baseline moves, in four separate blocks as the steps do.
struct Blocks {
  std::vector<std::size_t> bytes;
  std::vector<std::vector<unsigned char>> src, dst;
  explicit Blocks(std::vector<std::size_t> b) : bytes(std::move(b)) {
    for (std::size_t n : bytes) {
      src.emplace_back(n, 0x5A);
      dst.emplace_back(n, 0);
    }
  }
  void Copy() {
    for (std::size_t i = 0; i < bytes.size(); ++i) std::memcpy(dst[i].data(), src[i].data(), bytes[i]);
    benchmark::ClobberMemory();
  }
  std::size_t Total() const {
    std::size_t t = 0;
    for (std::size_t n : bytes) t += n;
    return t;
  }
};

constexpr std::size_t kPx = sizeof(rt::Pixel);

// In place: scene 5's box, 245 x 185, two frames drawn in turn at (0, 0).
void InPlace(benchmark::State& state) {
  Scene s(1920, 1080, 240, 182);
  s.Start(800, 400, 245, 185, 245, 185);
  int k = 1;
  for (auto _ : state) {
    s.comp->DrawFrame(s.comp->Frames(k), 0, 0, 0, 0);
    k = 3 - k;
  }
  state.SetBytesProcessed(state.iterations() * (2 * 245 * 185 + 240 * 182 + 245 * 185) * kPx);
}
void InPlaceMemcpy(benchmark::State& state) {
  Blocks b({245 * 185 * kPx, 245 * 185 * kPx, 240 * 182 * kPx, 245 * 185 * kPx});
  for (auto _ : state) b.Copy();
  state.SetBytesProcessed(state.iterations() * b.Total());
}

// Strip: scene 7's walk on a 1920-wide screen, box 170 x 220, 20 pixels per step.
void Strip(benchmark::State& state) {
  Scene s(1920, 1080, 162, 219);
  s.Start(0, 500, 170, 220, 1920, 220);
  int x = 0, k = 1;
  s.comp->DrawFrame(s.comp->Frames(k), x, 0, x, 0);
  for (auto _ : state) {
    const int nx = x + 20 < 1920 - 170 ? x + 20 : 0;
    k = 3 - k;
    s.comp->DrawFrame(s.comp->Frames(k), nx, 0, x, 0);
    x = nx;
  }
  state.SetBytesProcessed(state.iterations() *
                          (2 * 170 * 220 + 162 * 219 + (170 + 40) * 220) * kPx);
}
void StripMemcpy(benchmark::State& state) {
  Blocks b({170 * 220 * kPx, 170 * 220 * kPx, 162 * 219 * kPx, (170 + 40) * 220 * kPx});
  for (auto _ : state) b.Copy();
  state.SetBytesProcessed(state.iterations() * b.Total());
}

// Whole window: scene 16's 104 x 69 sprite crossing a 1920 x 1080 window, 3 right and 2 down per
// step.
void WholeWindow(benchmark::State& state) {
  Scene s(1920, 1080, 104, 69);
  s.Start(0, 0, 104, 69, 1920, 1080);
  int x = 100, y = 100, k = 1;
  s.comp->DrawFrame(s.comp->Frames(k), x, y, x, y);
  for (auto _ : state) {
    int nx = x + 3, ny = y + 2;
    if (nx > 1700 || ny > 900) nx = ny = 100;
    k = 3 - k;
    s.comp->DrawFrame(s.comp->Frames(k), nx, ny, x, y);
    x = nx;
    y = ny;
  }
  state.SetBytesProcessed(state.iterations() *
                          (2 * 104 * 69 + 104 * 69 + (104 + 6) * (69 + 4)) * kPx);
}
void WholeWindowMemcpy(benchmark::State& state) {
  Blocks b({104 * 69 * kPx, 104 * 69 * kPx, 104 * 69 * kPx, (104 + 6) * (69 + 4) * kPx});
  for (auto _ : state) b.Copy();
  state.SetBytesProcessed(state.iterations() * b.Total());
}

// The buffer fill of a whole 1920 x 1080 window.
void Fill(benchmark::State& state) {
  Scene s(1920, 1080, 104, 69);
  s.Start(0, 0, 104, 69, 1920, 1080);
  for (auto _ : state) {
    s.comp->FillBufferFromWindow();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 1920 * 1080 * kPx);
}
void FillMemcpy(benchmark::State& state) {
  Blocks b({1920 * 1080 * kPx});
  for (auto _ : state) b.Copy();
  state.SetBytesProcessed(state.iterations() * b.Total());
}

BENCHMARK(InPlace);
BENCHMARK(InPlaceMemcpy);
BENCHMARK(Strip);
BENCHMARK(StripMemcpy);
BENCHMARK(WholeWindow);
BENCHMARK(WholeWindowMemcpy);
BENCHMARK(Fill);
BENCHMARK(FillMemcpy);

// Keeps each case's time per iteration for the ratio lines: the median over the repetitions,
// or the single run's time without them.
class Ratios : public benchmark::ConsoleReporter {
 public:
  Ratios() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        median_[name] = r.GetAdjustedRealTime();
      else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        ns_[name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    const std::pair<const char*, const char*> cases[] = {{"in place 245x185", "InPlace"},
                                                         {"strip 1920 wide", "Strip"},
                                                         {"whole window 1920x1080", "WholeWindow"},
                                                         {"buffer fill 1920x1080", "Fill"}};
    const auto& times = median_.empty() ? ns_ : median_;
    for (const auto& [label, name] : cases) {
      auto a = times.find(name), b = times.find(std::string(name) + "Memcpy");
      if (a != times.end() && b != times.end() && b->second > 0)
        std::printf("%s: %.2f x memcpy\n", label, a->second / b->second);
    }
  }

 private:
  std::map<std::string, double> ns_, median_;
};

}  // namespace

int main(int argc, char** argv) {
  // Five repetitions unless asked otherwise: the ratios come from medians, which a busy machine
  // disturbs less.
  std::vector<char*> args(argv, argv + argc);
  bool repetitions = false;
  for (char* a : args) repetitions |= std::string(a).starts_with("--benchmark_repetitions");
  static char reps[] = "--benchmark_repetitions=5", aggregates[] = "--benchmark_report_aggregates_only=true";
  if (!repetitions) {
    args.push_back(reps);
    args.push_back(aggregates);
  }
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  Ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatios();
  return 0;
}
