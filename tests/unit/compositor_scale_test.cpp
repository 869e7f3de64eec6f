// The compositor at a whole-number scale and on a monitor away from the window's corner: every
// run gives the plain run's window pixel-multiplied, placed at the monitor's corner, and leaves
// every other window pixel alone.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "animation/compositor.h"
#include "runtime/surface.h"

namespace {

using anim::Compositor;
using rt::Surface;

Surface Pattern(int w, int h, int seed) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, rt::Rgb(x * 3 + seed, y * 5 + seed, (x * 7 + y) & 127));
  return s;
}

// A frame with white holes and a white border column, so transparency shows.
Surface FramePixels(int w, int h, int seed) {
  Surface s = Pattern(w, h, seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || (x + y + seed) % 5 == 0) s.Set(x, y, rt::kWhite);
  return s;
}

// `small` pixel-multiplied by k into `big` at (ox, oy).
Surface Paste(Surface big, const Surface& small, int k, int ox, int oy) {
  for (int y = 0; y < small.Height() * k; ++y)
    for (int x = 0; x < small.Width() * k; ++x) big.Set(ox + x, oy + y, small.At(x / k, y / k));
  return big;
}

struct Layout {
  const char* name;
  int left, top, boxW, boxH, bufW, bufH;
  std::vector<std::pair<int, int>> path;  // sprite positions, in buffer units
};

TEST(CompositorScaleTest, AScaledRunIsThePlainRunPixelMultipliedOnItsMonitor) {
  constexpr int kW = 64, kH = 48;  // the monitor in show units
  const std::vector<Layout> layouts = {
      {"in place", 20, 10, 18, 14, 18, 14, {{0, 0}, {0, 0}, {0, 0}}},
      {"in place, box lowered in its buffer", 30, 30, 18, 14, 18, 18, {{0, 0}, {0, 3}, {0, 6}}},
      {"strip", 0, 17, 16, 12, kW, 12, {{-10, 0}, {-2, 0}, {9, 0}, {25, 0}, {50, 0}, {63, 0}}},
      {"whole window", 0, 0, 20, 16, kW, kH, {{-15, -12}, {3, 5}, {20, 9}, {41, 30}, {60, 44}}},
  };
  struct Placement {
    int k, ox, oy;
  };
  for (const Placement& p :
       {Placement{2, 0, 0}, Placement{3, 0, 0}, Placement{2, 70, 9}, Placement{1, 64, 0}}) {
    for (const Layout& l : layouts) {
      SCOPED_TRACE(std::string(l.name) + " at scale " + std::to_string(p.k) + ", origin " +
                   std::to_string(p.ox) + "," + std::to_string(p.oy));
      std::map<int, Surface> frames = {{101, FramePixels(18, 14, 1)},
                                       {102, FramePixels(12, 9, 2)},
                                       {103, FramePixels(20, 13, 3)}};  // 103 overhangs the box
      auto loader = [&frames](int id) -> std::optional<Surface> {
        auto it = frames.find(id);
        if (it == frames.end()) return std::nullopt;
        return it->second;
      };
      Surface plain = Pattern(kW, kH, 0);
      std::vector<port::Rect> plainShown, bigShown;
      Compositor one(
          plain, [&](port::Rect r) { plainShown.push_back(r); }, loader);
      // The window of several monitors: the scene's one at (ox, oy), other pixels around it.
      const Surface around = Pattern(p.ox + kW * p.k + 11, p.oy + kH * p.k + 7, 40);
      Surface big = Paste(around, plain, p.k, p.ox, p.oy);
      Compositor many(
          big, [&](port::Rect r) { bigShown.push_back(r); }, loader);
      many.SetScale(p.k, p.ox, p.oy, kW, kH);

      for (Compositor* c : {&one, &many}) {
        c->SetSceneRect(l.left, l.top, l.boxW, l.boxH);
        c->LoadFrames(100, 4, l.bufW, l.bufH);  // 104 is missing
        c->FillBufferFromWindow();
      }
      EXPECT_EQ(many.Frames(1)->Width(), 18) << "frames keep their own size for the scenes";
      EXPECT_EQ(many.Frames(4), nullptr);
      auto check = [&](const char* step) {
        EXPECT_TRUE(big == Paste(around, plain, p.k, p.ox, p.oy)) << step;
        ASSERT_EQ(bigShown.size(), plainShown.size()) << step;
        const port::Rect a = plainShown.back(), b = bigShown.back();
        EXPECT_TRUE(b.x == p.ox + a.x * p.k && b.y == p.oy + a.y * p.k && b.w == a.w * p.k &&
                    b.h == a.h * p.k)
            << step;
      };
      std::pair<int, int> last = l.path.front();
      for (std::size_t i = 0; i < l.path.size(); ++i) {
        const auto [x, y] = l.path[i];
        for (Compositor* c : {&one, &many})
          c->DrawFrame(c->Frames(1 + i % 3), x, y, last.first, last.second);
        check("draw");
        last = l.path[i];
      }
      // A frame from outside the set (an empty slot drawn as no pixels) and the erase.
      const anim::Frame outside(FramePixels(5, 4, 9));
      for (Compositor* c : {&one, &many})
        c->DrawFrame(&outside, last.first, last.second, last.first, last.second);
      check("a frame of the caller's");
      for (Compositor* c : {&one, &many}) c->DrawFrame(nullptr, 0, 0, last.first, last.second);
      check("erase");
      many.FreeFrames(4);
      EXPECT_EQ(many.LiveFrames(), 0);
      EXPECT_EQ(many.LiveSurfaces(), 0);
    }
  }
}

TEST(CompositorScaleTest, BackToScaleOneAtTheCornerIsThePlainPath) {
  Surface window = Pattern(40, 30, 0);
  std::vector<port::Rect> shown;
  Compositor c(
      window, [&](port::Rect r) { shown.push_back(r); },
      [](int) -> std::optional<Surface> { return FramePixels(6, 5, 1); });
  c.SetScale(2, 10, 0);
  c.SetScale(1, 0, 0);
  c.SetSceneRect(3, 4, 6, 5);
  c.LoadFrames(0, 1, 6, 5);
  c.FillBufferFromWindow();
  c.DrawFrame(c.Frames(1), 0, 0, 0, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].x == 3 && shown[0].y == 4 && shown[0].w == 6 && shown[0].h == 5);
  EXPECT_EQ(c.Buffer().Width(), 6);
}

}  // namespace
