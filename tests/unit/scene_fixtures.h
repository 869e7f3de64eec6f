// What the scene tests share: stand-in frames of the catalogued sizes, and a scene host that
// records what a scene does as a readable trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "animation/compositor.h"
#include "animation/scene_host.h"
#include "animation/scene_routines.h"
#include "animation/scenes.h"
#include "hosts/fake/fake_host.h"
#include "runtime/resources.h"
#include "runtime/surface.h"
#include "support/catalogue.h"

namespace scene_testing {

using Size = testing_support::FrameSize;

inline const std::map<int, std::vector<Size>>& Catalogue() { return testing_support::FrameCatalogue(); }

inline std::optional<Size> FrameSize(int id) { return testing_support::CataloguedFrameSize(id); }

// A stand-in frame: an opaque rectangle on a one-pixel white border, in a colour that names the
// frame's id (red and green hold it, blue is 1). No background below uses blue 1.
inline rt::Pixel FrameColour(int id) { return rt::Rgb(id >> 8, id & 255, 1); }
inline int FrameIdOf(rt::Pixel p) {
  return (p & 0xFF) == 1 ? static_cast<int>((p >> 16 & 0xFF) << 8 | (p >> 8 & 0xFF)) : 0;
}

inline rt::Surface FixtureSurface(int id) {
  const Size s = *FrameSize(id);
  rt::Surface out(s.w, s.h, rt::kWhite);
  out.FillRect({1, 1, s.w - 2, s.h - 2}, FrameColour(id));
  return out;
}

// The same picture as a frame resource: an 8-bit uncompressed device-independent bitmap without
// its file header, rows bottom-up.
inline std::vector<std::uint8_t> FixtureDib(int id) {
  const Size s = *FrameSize(id);
  const int stride = (s.w + 3) / 4 * 4;
  std::vector<std::uint8_t> dib(40 + 256 * 4 + static_cast<std::size_t>(stride) * s.h, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) dib[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
  };
  put32(0, 40);
  put32(4, static_cast<std::uint32_t>(s.w));
  put32(8, static_cast<std::uint32_t>(s.h));
  dib[12] = 1;  // planes
  dib[14] = 8;  // bits per pixel
  put32(20, static_cast<std::uint32_t>(stride * s.h));
  const rt::Pixel c = FrameColour(id);
  put32(40, 0x00FFFFFF);          // index 0: white
  put32(44, c & 0x00FFFFFF);      // index 1: the frame's colour (blue, green, red, 0)
  std::uint8_t* pixels = dib.data() + 40 + 256 * 4;
  for (int y = 1; y < s.h - 1; ++y)
    for (int x = 1; x < s.w - 1; ++x) pixels[static_cast<std::size_t>(s.h - 1 - y) * stride + x] = 1;
  return dib;
}

inline void AddFixtureFrames(fake::FakeHost& host) {
  for (const auto& [base, sizes] : Catalogue())
    for (int k = 1; k <= static_cast<int>(sizes.size()); ++k)
      host.AddResource(std::string(rt::kBitmapType), base + k, FixtureDib(base + k));
}

// A background in which every pixel differs from its neighbours and none looks like a frame.
inline rt::Surface Desktop(int w, int h) {
  rt::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, rt::Rgb(x * 7 + y, y * 3 + x / 5, 128 + ((x + y) & 63)));
  return s;
}

inline constexpr int kGoodbye = 20;  // Play(kGoodbye) runs the goodbye scene

// A scene host over a real compositor and window surface, with a virtual clock and scripted
// random numbers. It writes what the scene does as a trace of tokens:
//   ?n      Random(n)            c7 / L3  PlayClip(7) / LoopClip(3)    S  StopAllSound
//   5       frame 5 drawn at (0, 0)       5@20,-3  frame 5 drawn at (20, -3)
//   5:150   ... followed by Pause(150)    +500     a Pause after anything else
//   E       the erase
class SceneRecorder : public anim::SceneHost {
 public:
  SceneRecorder(int width = 640, int height = 480)
      : window(Desktop(width, height)),
        sprites(window, [this](port::Rect r) { OnPresent(r); },
                [this](int id) -> std::optional<rt::Surface> {
                  if (!FrameSize(id) || missing.count(id)) return std::nullopt;
                  return FixtureSurface(id);
                }) {}

  struct Draw {
    std::int64_t t;
    int frame;  // k of Frames[k]; 0 when no pixel of it lies inside the buffer
    int x, y;   // buffer coordinates
    port::Rect presented;
  };
  struct Clip {
    std::int64_t t;
    int clip;
    bool loop;
    std::size_t drawsBefore;
  };

  // Scripted random numbers, returned in order; then a fixed pseudo-random sequence.
  std::deque<int> randoms;
  // The exit request comes at this moment of the virtual clock (inside a Pause that spans it).
  std::optional<std::int64_t> exitAt;
  bool exitRequested = false;
  std::size_t drawsAtExit = 0;  // draws made before the request
  bool busy = false;
  std::set<int> missing;  // frame ids that fail to load

  std::int64_t now = 0;
  std::vector<std::string> tokens;
  std::vector<int> randomArgs;
  std::vector<Draw> draws;
  std::vector<Clip> clips;
  std::vector<port::Rect> presents;
  std::optional<port::Rect> erased;
  rt::Surface window;
  anim::Compositor sprites;

  // Plays scene 1..19 or the goodbye, checks what every run promises, and returns the trace.
  std::string Play(int scene) {
    const rt::Surface before = window;
    tokens.clear();
    draws.clear();
    clips.clear();
    presents.clear();
    erased.reset();
    randomArgs.clear();
    now = 0;
    exitRequested = false;
    drawsAtExit = 0;
    if (scene == kGoodbye)
      anim::SceneSnibbetGreeting(*this, true);
    else
      anim::PlayScene(scene, *this);
    if (!presents.empty()) {
      // The erase is the run's last present; it was taken for a draw when it came.
      erased = presents.back();
      tokens[lastPresentToken_] = "E";
      draws.pop_back();
      presents.pop_back();
    }
    EXPECT_EQ(window, before) << "scene " << scene << ": the window differs after the run";
    EXPECT_EQ(sprites.LiveFrames(), 0) << "scene " << scene;
    EXPECT_EQ(sprites.LiveSurfaces(), 0) << "scene " << scene;
    EXPECT_FALSE(sprites.Loaded()) << "scene " << scene;
    if (!draws.empty()) {
      const Draw& last = draws.back();
      const port::Rect box{sprites.SceneLeft() + last.x, sprites.SceneTop() + last.y,
                           sprites.SceneWidth(), sprites.SceneHeight()};
      EXPECT_TRUE(erased && erased->x == box.x && erased->y == box.y && erased->w == box.w &&
                  erased->h == box.h)
          << "scene " << scene << ": not erased at the last drawn box";
    }
    std::string trace;
    for (const std::string& t : tokens) trace += (trace.empty() ? "" : " ") + t;
    return trace;
  }

  std::int64_t Elapsed() const { return now; }
  std::vector<int> Frames() const {
    std::vector<int> out;
    for (const Draw& d : draws) out.push_back(d.frame);
    return out;
  }

  // anim::SceneHost
  int Width() override { return window.Width(); }
  int Height() override { return window.Height(); }
  int Random(int n) override {
    randomArgs.push_back(n);
    tokens.push_back("?" + std::to_string(n));
    if (randoms.empty()) return n <= 0 ? 0 : static_cast<int>(fallback_() % static_cast<unsigned>(n));
    const int v = randoms.front();
    randoms.pop_front();
    EXPECT_TRUE(v >= 0 && v < std::max(n, 1)) << "scripted " << v << " for Random(" << n << ")";
    return v;
  }
  void Pause(int ms) override {
    if (!tokens.empty() && pausable_ == tokens.size()) {
      tokens.back() += ":" + std::to_string(ms);
      pausable_ = 0;
    } else {
      tokens.push_back("+" + std::to_string(ms));
    }
    if (exitRequested) return;
    if (exitAt && now + ms > *exitAt) {
      now = std::max(now, *exitAt);
      Request();
      return;
    }
    now += ms;
  }
  void PlayClip(int index) override { Sound(index, false); }
  void LoopClip(int index) override { Sound(index, true); }
  void StopAllSound() override { tokens.push_back("S"); }
  bool ExitRequested() override {
    if (exitAt && now >= *exitAt) Request();
    return exitRequested;
  }
  bool& Busy() override { return busy; }
  anim::Compositor& Sprites() override { return sprites; }

 private:
  void Request() {
    if (!exitRequested) drawsAtExit = draws.size();
    exitRequested = true;
  }
  void Sound(int index, bool loop) {
    tokens.push_back((loop ? "L" : "c") + std::to_string(index));
    clips.push_back({now, index, loop, draws.size()});
  }

  void OnPresent(port::Rect r) {
    presents.push_back(r);
    // The present is centred on the new box.
    const int x = r.x - sprites.SceneLeft() + (r.w - sprites.SceneWidth()) / 2;
    const int y = r.y - sprites.SceneTop() + (r.h - sprites.SceneHeight()) / 2;
    int frame = 0;
    const rt::Surface& buffer = sprites.Buffer();
    for (int by = std::max(y, 0); frame == 0 && by < std::min(y + sprites.SceneHeight(), buffer.Height()); ++by)
      for (int bx = std::max(x, 0); bx < std::min(x + sprites.SceneWidth(), buffer.Width()); ++bx)
        if (int id = FrameIdOf(buffer.At(bx, by))) {
          frame = id % 100;
          break;
        }
    draws.push_back({now, frame, x, y, r});
    std::string token = std::to_string(frame);
    if (x != 0 || y != 0) token += "@" + std::to_string(x) + "," + std::to_string(y);
    tokens.push_back(token);
    lastPresentToken_ = tokens.size() - 1;
    pausable_ = tokens.size();
  }

  std::minstd_rand fallback_{1};
  std::size_t lastPresentToken_ = 0;
  std::size_t pausable_ = 0;
};

}  // namespace scene_testing
