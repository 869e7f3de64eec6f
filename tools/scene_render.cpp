// Renders scenes without a display: one scene, or a whole show, on the fake host at a chosen
// screen size and seed. After every present of the saver window it can write what the screen
// shows as a PNG frame, and at the end a contact strip of evenly spaced frames.
//
//   scene_render --scene 7 --size 1024x768 --seed 3 --out out/scene7
//   scene_render --show 60 --out out/show       (a show of 60 virtual seconds; a scene still
//                                               under way then plays to its end)
//
// Options: --scene N (1..19, 20 for the goodbye) or --show SECONDS; --size WxH (1024x768);
// --seed S (1); --out DIR (out/render); --every K (write every K-th frame; 1 for a scene, 10
// for a show; 0 writes none); --contact N (about N thumbnails, 24); --thumb W (thumbnail width,
// 256); --columns C (6); --blank (the screen is black from the start).
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "animation/scenes.h"
#include "hosts/fake/fake_host.h"
#include "png.h"
#include "runtime/application.h"
#include "runtime/host_access.h"
#include "saver/main_form.h"

namespace {

struct Options {
  int scene = 0;
  int showSeconds = 0;
  int width = 1024, height = 768;
  std::uint32_t seed = 1;
  std::string out = "out/render";
  int every = -1;
  int contact = 24;
  int thumbWidth = 256;
  int columns = 6;
  bool blank = false;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "scene_render: %s\n"
               "usage: scene_render (--scene N | --show SECONDS) [--size WxH] [--seed S]\n"
               "       [--out DIR] [--every K] [--contact N] [--thumb W] [--columns C] [--blank]\n"
               "       N is 1..19, or 20 for the goodbye scene\n",
               why);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value for " + a).c_str());
      return argv[++i];
    };
    if (a == "--scene") {
      o.scene = std::atoi(value().c_str());
    } else if (a == "--show") {
      o.showSeconds = std::atoi(value().c_str());
    } else if (a == "--size") {
      const std::string v = value();
      if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2) Usage("bad --size");
    } else if (a == "--seed") {
      o.seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
    } else if (a == "--out") {
      o.out = value();
    } else if (a == "--every") {
      o.every = std::atoi(value().c_str());
    } else if (a == "--contact") {
      o.contact = std::atoi(value().c_str());
    } else if (a == "--thumb") {
      o.thumbWidth = std::atoi(value().c_str());
    } else if (a == "--columns") {
      o.columns = std::atoi(value().c_str());
    } else if (a == "--blank") {
      o.blank = true;
    } else if (a == "--help" || a == "-h") {
      Usage("help");
    } else {
      Usage(("unknown option " + a).c_str());
    }
  }
  if ((o.scene == 0) == (o.showSeconds == 0)) Usage("give one of --scene and --show");
  if (o.scene < 0 || o.scene > 20) Usage("--scene is 1..19, or 20 for the goodbye");
  if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) Usage("bad --size");
  if (o.every < 0) o.every = o.scene ? 1 : 10;
  if (o.thumbWidth < 16) o.thumbWidth = 16;
  if (o.columns < 1) o.columns = 1;
  return o;
}

// A desktop to play over: a calm gradient, a grid and a column of icons, so that every sprite
// and every left-over pixel shows.
std::vector<std::uint32_t> Desktop(int w, int h) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 40 + 30 * y / h, g = 90 + 60 * y / h, b = 140 + 70 * y / h;
      if (x % 64 == 0 || y % 64 == 0) r += 12, g += 12, b += 12;
      const bool icon = x >= 16 && x < 64 && (y % 80) >= 16 && (y % 80) < 64 && y < h - 80;
      if (icon) r = 230 - (y / 80 % 3) * 50, g = 200, b = 90 + (y / 80 % 4) * 30;
      p[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  return p;
}

// Thumbnails of evenly spaced frames: every `stride`-th present is kept; when too many are kept,
// every other one goes and the stride doubles.
class Contact {
 public:
  Contact(int target, int srcW, int srcH, int thumbW)
      : target_(target), srcW_(srcW), srcH_(srcH), tw_(thumbW),
        th_(std::max(1, srcH * thumbW / srcW)) {}

  void Offer(long index, const std::vector<std::uint32_t>& screen) {
    if (target_ <= 0 || index % stride_ != 0) return;
    kept_.push_back({index, Shrink(screen)});
    if (static_cast<int>(kept_.size()) >= 2 * target_) {
      std::vector<Thumb> half;
      for (std::size_t i = 0; i < kept_.size(); i += 2) half.push_back(std::move(kept_[i]));
      kept_ = std::move(half);
      stride_ *= 2;
    }
  }

  bool Write(const std::string& path, int columns, std::vector<long>& indices) const {
    if (kept_.empty()) return false;
    constexpr int kGap = 4;
    const int cols = std::min<int>(columns, static_cast<int>(kept_.size()));
    const int rows = (static_cast<int>(kept_.size()) + cols - 1) / cols;
    const int W = cols * (tw_ + kGap) + kGap, H = rows * (th_ + kGap) + kGap;
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(W) * H, 0xFF303030u);
    for (std::size_t k = 0; k < kept_.size(); ++k) {
      const int ox = kGap + static_cast<int>(k % cols) * (tw_ + kGap);
      const int oy = kGap + static_cast<int>(k / cols) * (th_ + kGap);
      for (int y = 0; y < th_; ++y)
        for (int x = 0; x < tw_; ++x)
          sheet[static_cast<std::size_t>(oy + y) * W + ox + x] =
              kept_[k].pixels[static_cast<std::size_t>(y) * tw_ + x];
      indices.push_back(kept_[k].index);
    }
    return png::Write(path, sheet.data(), W, H, W);
  }

 private:
  struct Thumb {
    long index;
    std::vector<std::uint32_t> pixels;
  };
  // Area average of the source pixels under each thumbnail pixel.
  std::vector<std::uint32_t> Shrink(const std::vector<std::uint32_t>& s) const {
    std::vector<std::uint32_t> t(static_cast<std::size_t>(tw_) * th_);
    for (int y = 0; y < th_; ++y) {
      const int y0 = y * srcH_ / th_, y1 = std::max(y0 + 1, (y + 1) * srcH_ / th_);
      for (int x = 0; x < tw_; ++x) {
        const int x0 = x * srcW_ / tw_, x1 = std::max(x0 + 1, (x + 1) * srcW_ / tw_);
        std::uint64_t r = 0, g = 0, b = 0, n = 0;
        for (int yy = y0; yy < y1; ++yy)
          for (int xx = x0; xx < x1; ++xx) {
            const std::uint32_t p = s[static_cast<std::size_t>(yy) * srcW_ + xx];
            r += p >> 16 & 255, g += p >> 8 & 255, b += p & 255, ++n;
          }
        t[static_cast<std::size_t>(y) * tw_ + x] = static_cast<std::uint32_t>(
            0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n));
      }
    }
    return t;
  }

  int target_, srcW_, srcH_, tw_, th_;
  long stride_ = 1;
  std::vector<Thumb> kept_;
};

// The fake host, with a look at the screen after every present.
class RenderHost : public fake::FakeHost {
 public:
  using FakeHost::FakeHost;
  std::function<void(port::WindowId)> afterPresent;
  void Present(port::WindowId window, port::Rect rect) override {
    FakeHost::Present(window, rect);
    if (afterPresent) afterPresent(window);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "scene_render: cannot create %s\n", o.out.c_str());
    return 1;
  }
  // Settings of our own, so that nothing of the user's is read or written.
  char pattern[] = "/tmp/scene-render-XXXXXX";
  const char* settings = mkdtemp(pattern);
  if (!settings) return 1;
  {
    std::ofstream ini(std::string(settings) + "/ZINDLE.INI");
    ini << "[ZINDLE]\nSOUND=0\nBYE=1\n" << (o.blank ? "BLANK=1\nDELAY=0\n" : "BLANK=0\n");
  }

  RenderHost host(o.width, o.height);
  host.SetSettingsDirectory(std::string(settings) + "/");
  host.SetDesktop(Desktop(o.width, o.height));
  rt::SetHost(&host);
  host.SetSink(&rt::Application());
  rt::Application().Reset();
  saver::TFormMain::FixedSeed = o.seed;
  rt::Application().CreateForm(saver::FormMain);
  saver::TFormMain& form = *saver::FormMain;
  const port::WindowId window = form.Handle();

  Contact contact(o.contact, o.width, o.height, o.thumbWidth);
  std::ofstream index(o.out + "/index.txt");
  index << "# present time_ms x y w h [file]\n";
  long presents = 0, written = 0;
  host.afterPresent = [&](port::WindowId w) {
    if (w != window) return;
    const std::vector<std::uint32_t>& screen = host.Shown(window);
    const fake::Presented& p = host.presents.back();
    index << presents << ' ' << p.timeMs << ' ' << p.rect.x << ' ' << p.rect.y << ' ' << p.rect.w
          << ' ' << p.rect.h;
    if (o.every > 0 && presents % o.every == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%05ld.png", presents);
      png::Write(o.out + "/" + name, screen.data(), o.width, o.height, o.width);
      index << ' ' << name;
      ++written;
    }
    index << '\n';
    contact.Offer(presents, screen);
    ++presents;
  };

  if (o.scene == 20) {
    anim::SceneSnibbetGreeting(form, true);
  } else if (o.scene > 0) {
    anim::PlayScene(o.scene, form);
  } else {
    bool stop = false;
    host.At(static_cast<std::int64_t>(o.showSeconds) * 1000, [&](port::EventSink&) { stop = true; });
    while (!stop && !rt::Application().Terminated()) rt::Application().HandleMessage();
  }
  const std::int64_t elapsed = host.NowMs();
  host.afterPresent = nullptr;

  std::vector<long> sheet;
  const bool wroteContact = contact.Write(o.out + "/contact.png", o.columns, sheet);
  index << "# contact.png holds presents";
  for (long i : sheet) index << ' ' << i;
  index << '\n';
  std::printf("%ld presents in %lld ms of virtual time; %ld frames written to %s%s\n", presents,
              static_cast<long long>(elapsed), written, o.out.c_str(),
              wroteContact ? ", with contact.png" : "");

  rt::Application().Reset();
  host.SetSink(nullptr);
  rt::SetHost(nullptr);
  std::filesystem::remove_all(settings, ec);
  return 0;
}
