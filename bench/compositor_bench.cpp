// The compositor against plain copies of the bytes it must move. Each DrawFrame case stands beside
// two baselines that move the four rectangles of a draw (the put-back box, the saved box, the
// frame and the presented rectangle):
//   - row by row, each rectangle at the strides of the surfaces it lies in: the true cost of
//     moving those bytes, and the limit the compositor is measured against;
//   - as four contiguous blocks, one memcpy each: the speed of memory alone, for reference.
// The buffer fill, a copy of the whole window, stands beside one memcpy of it. Every case runs
// at scale 1 and at scale 2 (each scene unit two window pixels, frames drawn twice as large).
// Ends with one line per case:
//   <case>, scale <k>: <ratio> x row copy, <ratio> x memcpy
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

constexpr std::size_t kPx = sizeof(rt::Pixel);

// One rectangle of a draw: w x h pixels read at one stride and written at another.
struct Rect {
  int w, h, srcStride, dstStride;
  std::size_t Bytes() const { return static_cast<std::size_t>(w) * h * kPx; }
};

long long Bytes(const std::vector<Rect>& rects) {
  long long t = 0;
  for (const Rect& q : rects) t += static_cast<long long>(q.Bytes());
  return t;
}

// The same bytes as contiguous blocks, one memcpy each.
struct Blocks {
  std::vector<std::size_t> bytes;
  std::vector<std::vector<unsigned char>> src, dst;
  explicit Blocks(const std::vector<Rect>& rects) {
    for (const Rect& q : rects) {
      bytes.push_back(q.Bytes());
      src.emplace_back(q.Bytes(), 0x5A);
      dst.emplace_back(q.Bytes(), 0);
    }
  }
  void Copy() {
    for (std::size_t i = 0; i < bytes.size(); ++i) std::memcpy(dst[i].data(), src[i].data(), bytes[i]);
    benchmark::ClobberMemory();
  }
};

// A DrawFrame case, in scene units: the window, the scene's rectangle and buffer, the frame, and
// the step of the sprite per draw (it starts at (x0, y0) and goes back there at the limit).
struct Case {
  int windowW, windowH;
  int left, top, sceneW, sceneH, bufferW, bufferH;
  int frameW, frameH;
  int x0, y0, stepX, stepY, limitX, limitY;

  void Next(int& x, int& y) const {
    x += stepX;
    y += stepY;
    if (x > limitX || y > limitY) x = x0, y = y0;
  }
  // The four rectangles of one step in window pixels at scale k.
  std::vector<Rect> Rectangles(int k) const {
    const int sw = k * sceneW, sh = k * sceneH, bw = k * bufferW;
    const int fw = k * frameW, fh = k * frameH, dx = k * std::abs(stepX), dy = k * std::abs(stepY);
    return {{sw, sh, sw, bw},                          // put back: save surface into the buffer
            {sw, sh, bw, sw},                          // save: buffer into the save surface
            {fw, fh, fw, bw},                          // compose: frame into the buffer
            {sw + 2 * dx, sh + 2 * dy, bw, k * windowW}};  // present: buffer into the window
  }
};

// In place: scene 5's box, 245 x 185, two frames drawn in turn at (0, 0).
constexpr Case kInPlace{1920, 1080, 800, 400, 245, 185, 245, 185, 240, 182, 0, 0, 0, 0, 0, 0};
// Strip: scene 7's walk on a 1920-wide screen, box 170 x 220, 20 pixels per step.
constexpr Case kStrip{1920, 1080, 0, 500, 170, 220, 1920, 220, 162, 219, 0, 0, 20, 0, 1920 - 170, 0};
// Whole window: scene 16's 104 x 69 sprite crossing a 1920 x 1080 window, 3 right and 2 down per
// step.
constexpr Case kWholeWindow{1920, 1080, 0, 0, 104, 69, 1920, 1080, 104, 69, 100, 100, 3, 2, 1700, 900};

void Draw(benchmark::State& state, const Case& c, int k) {
  Scene s(c.windowW * k, c.windowH * k, c.frameW, c.frameH);
  s.comp->SetScale(k);
  s.Start(c.left, c.top, c.sceneW, c.sceneH, c.bufferW, c.bufferH);
  int x = c.x0, y = c.y0, f = 1;
  s.comp->DrawFrame(s.comp->Frames(f), x, y, x, y);
  for (auto _ : state) {
    int nx = x, ny = y;
    c.Next(nx, ny);
    f = 3 - f;
    s.comp->DrawFrame(s.comp->Frames(f), nx, ny, x, y);
    x = nx;
    y = ny;
  }
  state.SetBytesProcessed(state.iterations() * Bytes(c.Rectangles(k)));
}
// The same path, each step the four rectangles copied row by row between surfaces of the real
// sizes, so the copies share the buffer's rows as the compositor's steps do.
void DrawRows(benchmark::State& state, const Case& c, int k) {
  Surface window = Desktop(c.windowW * k, c.windowH * k), buffer(c.bufferW * k, c.bufferH * k),
          save(c.sceneW * k, c.sceneH * k), frame = Blob(c.frameW * k, c.frameH * k, 1);
  rt::Copy(buffer, 0, 0, window, c.left * k, c.top * k, buffer.Width(), buffer.Height());
  const int sw = c.sceneW * k, sh = c.sceneH * k;
  int x = c.x0, y = c.y0;
  for (auto _ : state) {
    int nx = x, ny = y;
    c.Next(nx, ny);
    const int dx = std::abs(nx - x), dy = std::abs(ny - y);
    rt::Copy(buffer, x * k, y * k, save, 0, 0, sw, sh);                        // put back
    rt::Copy(save, 0, 0, buffer, nx * k, ny * k, sw, sh);                      // save
    rt::Copy(buffer, nx * k, ny * k, frame, 0, 0, frame.Width(), frame.Height());  // compose
    rt::Copy(window, (c.left + nx - dx) * k, (c.top + ny - dy) * k, buffer, (nx - dx) * k,
             (ny - dy) * k, sw + 2 * dx * k, sh + 2 * dy * k);                 // present
    benchmark::ClobberMemory();
    x = nx;
    y = ny;
  }
  state.SetBytesProcessed(state.iterations() * Bytes(c.Rectangles(k)));
}
void DrawMemcpy(benchmark::State& state, const Case& c, int k) {
  const std::vector<Rect> rects = c.Rectangles(k);
  Blocks b(rects);
  for (auto _ : state) b.Copy();
  state.SetBytesProcessed(state.iterations() * Bytes(rects));
}

// The buffer fill of a whole 1920 x 1080 window (in scene units).
void Fill(benchmark::State& state, int k) {
  Scene s(1920 * k, 1080 * k, 104, 69);
  s.comp->SetScale(k);
  s.Start(0, 0, 104, 69, 1920, 1080);
  for (auto _ : state) {
    s.comp->FillBufferFromWindow();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 1920LL * k * 1080 * k * kPx);
}
void FillMemcpy(benchmark::State& state, int k) {
  Blocks b({{1920 * k, 1080 * k, 1920 * k, 1920 * k}});
  for (auto _ : state) b.Copy();
  state.SetBytesProcessed(state.iterations() * 1920LL * k * 1080 * k * kPx);
}

// Each case with its two baselines side by side, so that a busy machine disturbs all three alike.
const std::pair<const char*, const Case*> kCases[] = {
    {"InPlace", &kInPlace}, {"Strip", &kStrip}, {"WholeWindow", &kWholeWindow}};

void Register() {
  for (int k : {1, 2}) {
    const std::string scale = "/scale" + std::to_string(k);
    for (const auto& [name, c] : kCases) {
      benchmark::RegisterBenchmark((name + scale).c_str(), Draw, *c, k);
      benchmark::RegisterBenchmark((name + std::string("Rows") + scale).c_str(), DrawRows, *c, k);
      benchmark::RegisterBenchmark((name + std::string("Memcpy") + scale).c_str(), DrawMemcpy, *c, k);
    }
    benchmark::RegisterBenchmark(("Fill" + scale).c_str(), Fill, k);
    benchmark::RegisterBenchmark(("FillMemcpy" + scale).c_str(), FillMemcpy, k);
  }
}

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
    auto time = [&](const std::string& name) {
      auto it = times.find(name);
      return it == times.end() ? 0.0 : it->second;
    };
    for (int k : {1, 2})
      for (const auto& [label, name] : cases) {
        const std::string scale = "/scale" + std::to_string(k);
        const double t = time(name + scale), rows = time(std::string(name) + "Rows" + scale),
                     copy = time(std::string(name) + "Memcpy" + scale);
        if (t <= 0 || copy <= 0) continue;
        std::printf("%s, scale %d: ", label, k);
        if (rows > 0) std::printf("%.2f x row copy, ", t / rows);
        std::printf("%.2f x memcpy\n", t / copy);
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
  Register();
  Ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatios();
  return 0;
}
