// The sprite compositor and the scene run around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "animation/compositor.h"
#include "animation/scene_run.h"
#include "hosts/fake/fake_host.h"
#include "runtime/host_access.h"

namespace {

using anim::Compositor;
using rt::Pixel;
using rt::Surface;

bool SameRect(const port::Rect& a, const port::Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
std::string Str(const port::Rect& r) {
  return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + "}";
}
// The preprocessor splits arguments at commas that stand only inside braces, so a rectangle
// literal has to be wrapped in parentheses, as in (port::Rect{10, 8, 20, 15}). A failing check
// evaluates both arguments again for the message, so pass expressions without side effects.
#define EXPECT_RECT(got, want) EXPECT_TRUE(SameRect(got, want)) << Str(got) << " != " << Str(want)

// Every pixel different and none white, so a misplaced or missing copy shows.
Surface Pattern(int w, int h, int seed = 0) {
  Surface s(w, h);
  // Blue is masked to 0..127, which rules out white. Red grows by 3 per column and green by 5 per
  // row; at 64 x 48 with seed 11 they reach 200 and 235, so neither channel wraps and no two
  // pixels are alike.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, rt::Rgb(x * 3 + seed, y * 5, (x * 7 + y + seed) & 127));
  return s;
}

// There is no clipping here: the caller passes a box that lies wholly inside `s`.
Surface Crop(const Surface& s, int x0, int y0, int w, int h) {
  Surface out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, s.At(x0 + x, y0 + y));
  return out;
}

// Frames by id for the compositor's loader; an id not in the map is a missing resource.
Compositor::FrameLoader Loader(std::map<int, Surface>& frames) {
  // The map is captured by reference, so it has to outlive the compositor that holds this loader.
  // Frames are looked up at load time, so entries added before LoadFrames count, and the caller
  // gets a copy of the surface.
  return [&frames](int id) -> std::optional<Surface> {
    auto it = frames.find(id);
    if (it == frames.end()) return std::nullopt;
    return it->second;
  };
}

// ---------------------------------------------------------------------------------------------
// The reference: the classic masked blit (mask, XOR, AND NOT, XOR), pixel by pixel, with the
// clipping rule written out on its own (a pixel takes part when its source and its destination
// both lie inside).

struct Img {
  int w = 0, h = 0;
  // Rows from top to bottom without padding, so pixel (x, y) sits at y * w + x.
  std::vector<Pixel> p;
  Img() = default;
  // The vector's size is computed from the members w and h, not the parameters, which works
  // because they are declared, and so initialised, before p.
  Img(int width, int height, Pixel fill) : w(width), h(height), p(std::size_t(w) * h, fill) {}
  explicit Img(const Surface& s) : Img(s.Width(), s.Height(), 0) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p[std::size_t(y) * w + x] = s.At(x, y);
  }
  // Coordinates are signed and wide, so a negative position is rejected here before At turns it
  // into an unsigned index. At itself checks nothing and relies on this test.
  bool In(long long x, long long y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Pixel& At(long long x, long long y) { return p[std::size_t(y) * w + std::size_t(x)]; }
  Pixel At(long long x, long long y) const { return p[std::size_t(y) * w + std::size_t(x)]; }
};

// Walks the full w x h rectangle and tests each pixel by itself, so any rectangle may be passed,
// even one wholly outside. With dx = -4 and w = 10, columns 0 to 3 of the rectangle are dropped
// and 4 to 9 land on columns 0 to 5. A destination pixel without a partner keeps its value. The
// images must be distinct, since an overlapping copy would read pixels it had just written.
template <class Op>
void Blt(Img& dst, long long dx, long long dy, long long w, long long h, const Img& src,
         long long sx, long long sy, Op op) {
  for (long long j = 0; j < h; ++j)
    for (long long i = 0; i < w; ++i)
      if (src.In(sx + i, sy + j) && dst.In(dx + i, dy + j))
        dst.At(dx + i, dy + j) = op(dst.At(dx + i, dy + j), src.At(sx + i, sy + j));
}

// The raster operations take the destination pixel first and the source pixel second, the order in
// which Blt passes them.
const auto kSrcCopy = [](Pixel, Pixel s) { return s; };
const auto kSrcInvert = [](Pixel d, Pixel s) { return d ^ s; };
const auto kAndNotSrc = [](Pixel d, Pixel s) { return d & ~s; };

// A model of the compositor's state, advanced one Draw at a time beside the real one. The test
// fills it by aggregate initialisation, so the order of the fields matters.
struct Reference {
  Img window, buffer;
  // Empty until the first draw with a frame. From then on it holds the buffer's background under
  // the sprite's latest box.
  std::optional<Img> save;
  // left and top place the buffer's origin in the window; sw and sh are the size of the sprite's
  // box, which a frame may exceed.
  int left = 0, top = 0, sw = 0, sh = 0;
  std::vector<port::Rect> presents;

  // Moves the sprite from (ox, oy) to (nx, ny), both in buffer coordinates. A null frame means
  // erase: the saved background goes straight to the window at the old position, nx and ny are
  // ignored, and neither the buffer nor the save surface changes. Erasing before the first draw
  // does nothing and presents nothing.
  void Draw(const Img* frame, int nx, int ny, int ox, int oy) {
    if (frame == nullptr) {
      if (!save) return;
      Blt(window, left + ox, top + oy, sw, sh, *save, 0, 0, kSrcCopy);
      presents.push_back({left + ox, top + oy, sw, sh});
      return;
    }
    // The mask: white against the frame's white background gives 1, inverted to 0; as a source
    // against the buffer a 1 bit is a pixel with every bit set.
    Img mask(frame->w, frame->h, 0);
    for (std::size_t i = 0; i < mask.p.size(); ++i) {
      const bool bit = frame->p[i] == rt::kWhite;
      mask.p[i] = !bit ? 0xFFFFFFFFu : 0u;
    }
    // The old box is restored before the new one is saved. In the other order, a move onto an
    // overlapping box would save part of the old sprite as background and bring it back on the
    // next draw.
    if (save)
      Blt(buffer, ox, oy, sw, sh, *save, 0, 0, kSrcCopy);
    else
      save = Img(sw, sh, rt::kBlack);
    // Where the new box hangs over the buffer's edge there is no source pixel, so that part of the
    // save surface keeps its earlier contents. The restore at the same position clips the same
    // pixels, so they never get into the buffer.
    Blt(*save, 0, 0, sw, sh, buffer, nx, ny, kSrcCopy);
    // For an opaque pixel f over background d the three steps give d ^ f, then 0 because the mask
    // has every bit set, then 0 ^ f = f. For a white pixel the mask is 0, the middle step changes
    // nothing, and the second XOR undoes the first, leaving d.
    Blt(buffer, nx, ny, frame->w, frame->h, *frame, 0, 0, kSrcInvert);
    Blt(buffer, nx, ny, frame->w, frame->h, mask, 0, 0, kAndNotSrc);
    Blt(buffer, nx, ny, frame->w, frame->h, *frame, 0, 0, kSrcInvert);
    // Growing the new box by the distance moved, on both sides, gives one rectangle that covers
    // the old box too. A 6-wide box going from x = 10 to x = 14 has dx = 4, so columns 10 up to 24
    // are copied, which takes in 10 to 16 and 14 to 20.
    const int dx = std::abs(nx - ox), dy = std::abs(ny - oy);
    Blt(window, left + nx - dx, top + ny - dy, sw + 2 * dx, sh + 2 * dy, buffer, nx - dx, ny - dy,
        kSrcCopy);
    presents.push_back({left + nx - dx, top + ny - dy, sw + 2 * dx, sh + 2 * dy});
  }
};

::testing::AssertionResult Same(const char* what, const Surface& got, const Img& want) {
  // The sizes are compared first, so the pixel loop can index both images with the same
  // coordinates. Only the first difference, row by row, is reported.
  if (got.Width() != want.w || got.Height() != want.h)
    return ::testing::AssertionFailure() << what << ": size " << got.Width() << "x"
                                         << got.Height() << ", want " << want.w << "x" << want.h;
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x)
      if (got.At(x, y) != want.At(x, y))
        return ::testing::AssertionFailure() << what << " differs at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

// A random frame: all white, no white, or a mix, sometimes larger than the box or the buffer.
Surface RandomFrame(std::mt19937& rng, int maxW, int maxH) {
  const int w = std::uniform_int_distribution(1, maxW)(rng);
  const int h = std::uniform_int_distribution(1, maxH)(rng);
  // Percentage of white pixels. The draw below is 0 to 99 and is compared with less-than, so 0
  // never picks white and 100 picks it every time.
  const int whiteShare = std::array{0, 100, 30, 70}[rng() % 4];
  Surface f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.Set(x, y, int(rng() % 100) < whiteShare ? rt::kWhite : 0xFF000000u | (rng() & 0xFFFFFF));
  return f;
}

// Runs the compositor and the reference side by side on random windows, layouts, frames and
// positions, comparing window, buffer and save surface after each draw and the presented
// rectangles at the end of the round.
TEST(CompositorReference, EveryPixelMatchesTheRasterSteps) {
  // The fixed seed makes a failing round repeatable. The engine's sequence is set by the C++
  // standard but that of the distributions is not, so another standard library may produce
  // different rounds.
  std::mt19937 rng(20240601);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int ww = std::uniform_int_distribution(8, 40)(rng);
    const int wh = std::uniform_int_distribution(8, 40)(rng);
    Surface window(ww, wh);
    for (int y = 0; y < wh; ++y)
      for (int x = 0; x < ww; ++x)  // some white in the background too
        window.Set(x, y, rng() % 8 == 0 ? rt::kWhite : 0xFF000000u | (rng() & 0xFFFFFF));

    const int sw = std::uniform_int_distribution(1, 12)(rng);
    const int sh = std::uniform_int_distribution(1, 12)(rng);
    // The buffer starts out as the size of the box, which is what the in-place case keeps; the
    // other cases widen it to the window, and the last makes it as high as the window as well.
    int left = 0, top = 0, bw = sw, bh = sh;
    switch (rng() % 3) {
      case 0:  // in place, possibly reaching past the window
        left = std::uniform_int_distribution(-3, ww - 1)(rng);
        top = std::uniform_int_distribution(-3, wh - 1)(rng);
        break;
      case 1:  // strip
        top = std::uniform_int_distribution(0, wh - 1)(rng);
        bw = ww;
        break;
      default:  // whole window
        bw = ww;
        bh = wh;
    }
    std::map<int, Surface> frames;
    const int count = std::uniform_int_distribution(1, 4)(rng);
    // Slot k comes from the base id plus k, so with base 100 the ids run from 101. Frames may be
    // up to 4 pixels larger than the box in each direction, which exercises the part that the save
    // surface does not cover.
    for (int k = 1; k <= count; ++k) frames[100 + k] = RandomFrame(rng, sw + 4, sh + 4);

    std::vector<port::Rect> presents;
    Compositor comp(window, [&](port::Rect r) { presents.push_back(r); }, Loader(frames));
    // The scene rectangle comes first because the buffer is filled from the window at that origin,
    // and the buffer needs the size given to LoadFrames before it can be filled.
    comp.SetSceneRect(left, top, sw, sh);
    comp.LoadFrames(100, count, bw, bh);
    comp.FillBufferFromWindow();

    // A new buffer is black, like a new save surface.
    Reference ref{Img(window), Img(bw, bh, rt::kBlack), std::nullopt, left, top, sw, sh, {}};
    // A scene that starts at left = -3 has no window pixels for its first three columns, so these
    // stay black in the buffer.
    Blt(ref.buffer, 0, 0, bw, bh, ref.window, left, top, kSrcCopy);
    ASSERT_TRUE(Same("filled buffer", comp.Buffer(), ref.buffer));

    // Picks a position from wholly outside on one side to wholly outside on the other. With a box
    // of 5 in an extent of 10 the range is -8 to 13: at -8 the box ends before 0, at 13 it starts
    // past the edge.
    auto pos = [&](int extent, int box) {
      return std::uniform_int_distribution(-box - 3, extent + 3)(rng);
    };
    // The first draw gets its own position as the old one, so the distance is zero and exactly the
    // box is presented.
    int x = pos(bw, sw), y = pos(bh, sh), ox = x, oy = y;
    const int draws = std::uniform_int_distribution(1, 8)(rng);
    for (int d = 0; d < draws; ++d) {
      const int k = 1 + int(rng() % count);
      // Taken from the map and not from the compositor's slot, so a frame damaged while loading
      // would show up as a difference.
      const Img frame(frames[100 + k]);
      comp.DrawFrame(comp.Frames(k), x, y, ox, oy);
      ref.Draw(&frame, x, y, ox, oy);
      // Compared after each draw, since a later draw could paint over an error and hide it.
      ASSERT_TRUE(Same("window", window, ref.window)) << "draw " << d;
      ASSERT_TRUE(Same("buffer", comp.Buffer(), ref.buffer)) << "draw " << d;
      ASSERT_NE(comp.SaveSurface(), nullptr);
      ASSERT_TRUE(Same("save", *comp.SaveSurface(), *ref.save)) << "draw " << d;
      // The position just drawn is the old position of the next draw; the save surface belongs to
      // that box and would be put back in the wrong place otherwise.
      ox = x;
      oy = y;
      if (rng() % 3 != 0) {  // sometimes in place
        x = pos(bw, sw);
        y = pos(bh, sh);
      }
    }
    // An erase looks only at the old position, so the new one is deliberately far off.
    comp.DrawFrame(nullptr, 999, 999, ox, oy);
    ref.Draw(nullptr, 999, 999, ox, oy);
    ASSERT_TRUE(Same("window after the erase", window, ref.window));
    ASSERT_TRUE(Same("buffer after the erase", comp.Buffer(), ref.buffer));
    // Equal counts are asserted first, so the loop below can index both lists.
    ASSERT_EQ(presents.size(), ref.presents.size());
    for (std::size_t i = 0; i < presents.size(); ++i) EXPECT_RECT(presents[i], ref.presents[i]);
    comp.FreeFrames(count);
    EXPECT_EQ(comp.LiveFrames(), 0);
    EXPECT_EQ(comp.LiveSurfaces(), 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The edge cases, one by one, on a 64 x 48 window.

class CompositorTest : public ::testing::Test {
 protected:
  static constexpr Pixel kRed = rt::Rgb(255, 0, 0);
  static constexpr Pixel kBlue = rt::Rgb(0, 0, 255);

  // original_ copies window_ and so has to be declared after it.
  CompositorTest() : window_(Pattern(64, 48)), original_(window_) {}

  // Builds a compositor over window_ and takes it as far as a filled buffer, ready for the first
  // draw. The base id is 0, so frames_[k] becomes slot k. A negative count means the size of the
  // map, which is right only when the ids run from 1 without gaps. Calling it again destroys the
  // previous compositor, and with it any reference returned earlier; presents_ is not cleared.
  Compositor& Start(int left, int top, int sw, int sh, int bw, int bh, int count = -1) {
    comp_.emplace(window_, [this](port::Rect r) { presents_.push_back(r); }, Loader(frames_));
    comp_->SetSceneRect(left, top, sw, sh);
    comp_->LoadFrames(0, count < 0 ? int(frames_.size()) : count, bw, bh);
    comp_->FillBufferFromWindow();
    return *comp_;
  }
  // Window pixels outside `r` as they were before.
  ::testing::AssertionResult UnchangedOutside(port::Rect r) const {
    for (int y = 0; y < window_.Height(); ++y)
      for (int x = 0; x < window_.Width(); ++x) {
        // Right and bottom edges are exclusive: a box at x = 10 with width 20 covers columns 10 to
        // 29.
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        if (!inside && window_.At(x, y) != original_.At(x, y))
          return ::testing::AssertionFailure() << "window changed at (" << x << ", " << y << ")";
      }
    return ::testing::AssertionSuccess();
  }
  static Surface Solid(int w, int h, Pixel p) { return Surface(w, h, p); }

  Surface window_;
  const Surface original_;
  std::map<int, Surface> frames_;
  std::vector<port::Rect> presents_;
  // Declared last so that it is destroyed first, while the window, frames and list that it refers
  // to still exist.
  std::optional<Compositor> comp_;
};

TEST_F(CompositorTest, FirstDrawMakesTheSaveSurfaceAndPresentsExactlyTheBox) {
  frames_[1] = Solid(20, 15, kRed);
  Compositor& c = Start(10, 8, 20, 15, 20, 15);
  EXPECT_EQ(c.SaveSurface(), nullptr);
  // Only the buffer exists so far; the save surface is added by the first draw.
  EXPECT_EQ(c.LiveSurfaces(), 1);

  c.DrawFrame(c.Frames(1), 0, 0, 0, 0);
  ASSERT_EQ(presents_.size(), 1u);
  EXPECT_RECT(presents_[0], (port::Rect{10, 8, 20, 15}));
  ASSERT_NE(c.SaveSurface(), nullptr);
  EXPECT_EQ(c.LiveSurfaces(), 2);
  // The save surface holds the background as it was before the frame covered it.
  EXPECT_EQ(*c.SaveSurface(), Crop(original_, 10, 8, 20, 15));
  EXPECT_EQ(Crop(window_, 10, 8, 20, 15), Solid(20, 15, kRed));
  EXPECT_TRUE(UnchangedOutside({10, 8, 20, 15}));
}

TEST_F(CompositorTest, AMovePresentsOneRectangleCentredOnTheNewBox) {
  // The whole window as buffer; box 12 x 10.
  frames_[1] = Solid(12, 10, kRed);
  Compositor& c = Start(0, 0, 12, 10, 64, 48);
  struct Move {
    int x, y;
  };
  // In place, right by 3, left by 4, down by 2, diagonally by 5, then in place again. The steps
  // are shorter than the box, so each old box overlaps the new one.
  const Move path[] = {{20, 20}, {23, 20}, {19, 20}, {19, 22}, {24, 17}, {24, 17}};
  int ox = path[0].x, oy = path[0].y;
  for (const Move& m : path) {
    // Emptied before each draw, so the size check below proves one rectangle per draw and not just
    // a total.
    presents_.clear();
    c.DrawFrame(c.Frames(1), m.x, m.y, ox, oy);
    // For the diagonal step from (19, 22) to (24, 17) both distances are 5, so the rectangle is
    // {19, 12, 22, 20}, which reaches from the old box's left edge to its bottom edge at 32.
    const int dx = std::abs(m.x - ox), dy = std::abs(m.y - oy);
    ASSERT_EQ(presents_.size(), 1u);
    EXPECT_RECT(presents_[0], (port::Rect{m.x - dx, m.y - dy, 12 + 2 * dx, 10 + 2 * dy}));
    // The old box is gone and the new one shows.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inBox = x >= m.x && x < m.x + 12 && y >= m.y && y < m.y + 10;
        ASSERT_EQ(window_.At(x, y), inBox ? kRed : original_.At(x, y))
            << "(" << x << ", " << y << ") after moving to " << m.x << ", " << m.y;
      }
    ox = m.x;
    oy = m.y;
  }
  c.DrawFrame(nullptr, 0, 0, ox, oy);
  EXPECT_EQ(window_, original_);
}

TEST_F(CompositorTest, BoxesOutsideTheBufferTouchOnlyTheBuffer) {
  // An in-place buffer of 10 x 10 at (20, 20) in the middle of the window.
  frames_[1] = Solid(10, 10, kRed);
  Compositor& c = Start(20, 20, 10, 10, 10, 10);
  const port::Rect onWindow{20, 20, 10, 10};

  c.DrawFrame(c.Frames(1), -4, 3, -4, 3);  // partly outside
  EXPECT_TRUE(UnchangedOutside(onWindow));
  // A 10-wide frame at x = -4 shows its last six columns, in buffer columns 0 to 5, and at y = 3
  // it fills rows 3 to 9.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(window_.At(20 + x, 20 + y), x < 6 && y >= 3 ? kRed : original_.At(20 + x, 20 + y));

  // The new box shows nothing, but the rectangle grown by the distance moved (34 across, 27 down)
  // still reaches back to (-4, 3), so this one draw also clears the old sprite from the window.
  c.DrawFrame(c.Frames(1), 30, 30, -4, 3);  // wholly outside: the old box goes, nothing shows
  EXPECT_TRUE(UnchangedOutside(onWindow));
  EXPECT_EQ(c.Buffer(), Crop(original_, 20, 20, 10, 10));
  EXPECT_EQ(window_, original_);

  c.DrawFrame(c.Frames(1), -12, -40, 30, 30);  // from outside to outside
  EXPECT_EQ(window_, original_);
  c.DrawFrame(c.Frames(1), 2, 2, -12, -40);  // and back in
  // At (2, 2) the 10 x 10 frame is cut to the 8 x 8 pixels left in the buffer, which start at (22,
  // 22) in the window.
  EXPECT_EQ(Crop(window_, 22, 22, 8, 8), Solid(8, 8, kRed));
  EXPECT_TRUE(UnchangedOutside(onWindow));
  // Back to (0, 0), where the box fills the buffer exactly, so the save surface is complete when
  // the erase puts it back.
  c.DrawFrame(c.Frames(1), 0, 0, 2, 2);
  c.DrawFrame(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(window_, original_);
}

TEST_F(CompositorTest, FramesLargerThanTheBufferAreCutAtItsEdges) {
  // 26 wide in a 20-wide in-place buffer (as 208 in 200), and 13 high in a 10-high strip.
  frames_[1] = Solid(26, 15, kRed);
  Compositor& inPlace = Start(5, 5, 20, 15, 20, 15);
  inPlace.DrawFrame(inPlace.Frames(1), 0, 0, 0, 0);
  EXPECT_EQ(Crop(window_, 5, 5, 20, 15), Solid(20, 15, kRed));
  EXPECT_TRUE(UnchangedOutside({5, 5, 20, 15}));
  inPlace.DrawFrame(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(window_, original_);
  inPlace.FreeFrames(1);

  frames_[1] = Solid(12, 13, kBlue);
  // This replaces the compositor that `inPlace` refers to, so that reference must not be used from
  // here on. The new buffer spans the window's width but is only 10 high, which cuts the 13-high
  // frame at the bottom.
  Compositor& strip = Start(0, 30, 12, 10, 64, 10);
  strip.DrawFrame(strip.Frames(1), 40, 0, 40, 0);
  EXPECT_EQ(Crop(window_, 40, 30, 12, 10), Solid(12, 10, kBlue));
  EXPECT_TRUE(UnchangedOutside({40, 30, 12, 10}));
  strip.DrawFrame(strip.Frames(1), 56, 0, 40, 0);  // past the right edge: cut at the window too
  // A 12-wide frame at x = 56 has only columns 56 to 63 left, hence a width of 8.
  EXPECT_EQ(Crop(window_, 56, 30, 8, 10), Solid(8, 10, kBlue));
  EXPECT_TRUE(UnchangedOutside({56, 30, 8, 10}));
  strip.DrawFrame(nullptr, 0, 0, 56, 0);
  EXPECT_EQ(window_, original_);
}

TEST_F(CompositorTest, WhiteIsTransparentAndEverythingElseCovers) {
  struct Case {
    const char* name;
    Surface frame;
  };
  // A 4 x 4 block, alternately red and one step short of white in a single channel, inside a white
  // border. The near-white pixels must cover the background, which shows that only exact white is
  // transparent.
  Surface blob(8, 6, rt::kWhite);
  for (int y = 1; y < 5; ++y)
    for (int x = 2; x < 6; ++x) blob.Set(x, y, (x + y) % 2 ? kRed : rt::Rgb(254, 255, 255));
  const Case cases[] = {{"no white", Solid(8, 6, kBlue)},
                        {"all white", Solid(8, 6, rt::kWhite)},
                        {"blob with white around, near-white opaque", blob}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases end without an erase, so the window has to be reset before the next one fills its
    // buffer from it.
    window_ = original_;
    frames_[1] = k.frame;
    Compositor& c = Start(30, 10, 8, 6, 8, 6);
    c.DrawFrame(c.Frames(1), 0, 0, 0, 0);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const Pixel f = k.frame.At(x, y);
        EXPECT_EQ(window_.At(30 + x, 10 + y), f == rt::kWhite ? original_.At(30 + x, 10 + y) : f);
      }
    EXPECT_TRUE(UnchangedOutside({30, 10, 8, 6}));
  }
}

TEST_F(CompositorTest, InPlaceRedrawsLeaveNoTrace) {
  frames_[1] = Solid(10, 10, kRed);
  Surface sparse(10, 10, rt::kWhite);
  sparse.Set(4, 4, kBlue);
  frames_[2] = sparse;
  Compositor& c = Start(12, 12, 10, 10, 10, 10);
  c.DrawFrame(c.Frames(1), 0, 0, 0, 0);
  // The second frame is white but for one pixel, so any red left over from the first would show
  // through. It passes only if the background is restored before drawing, even when the sprite
  // stays put.
  c.DrawFrame(c.Frames(2), 0, 0, 0, 0);
  Surface want = Crop(original_, 12, 12, 10, 10);
  want.Set(4, 4, kBlue);
  EXPECT_EQ(c.Buffer(), want);
  EXPECT_EQ(Crop(window_, 12, 12, 10, 10), want);
  // Still the clean background: the second save must not have picked up the red frame.
  EXPECT_EQ(*c.SaveSurface(), Crop(original_, 12, 12, 10, 10));
}

TEST_F(CompositorTest, AMissingFrameLeavesItsSlotEmpty) {
  frames_[1] = Solid(4, 4, kRed);
  frames_[3] = Solid(5, 5, kBlue);
  // The count is passed explicitly because of the gap: the map has two entries, and its size would
  // stop the loading before id 3.
  Compositor& c = Start(0, 0, 10, 10, 10, 10, 3);
  EXPECT_NE(c.Frames(1), nullptr);
  EXPECT_EQ(c.Frames(2), nullptr);
  ASSERT_NE(c.Frames(3), nullptr);
  EXPECT_EQ(c.Frames(3)->Width(), 5);
  // Slots are numbered from 1, and a number outside the loaded range gives null like a missing
  // frame does.
  EXPECT_EQ(c.Frames(4), nullptr);
  EXPECT_EQ(c.Frames(0), nullptr);
  EXPECT_EQ(c.Frames(21), nullptr);
  EXPECT_EQ(c.LiveFrames(), 2);
  // A missing resource does not make the whole load fail; the buffer is there and the other slots
  // can be used.
  EXPECT_TRUE(c.Loaded());
  EXPECT_EQ(c.Buffer().Width(), 10);
}

TEST_F(CompositorTest, EraseBeforeAnyDrawLeavesTheWindowAndFreeReleasesAll) {
  frames_[1] = Solid(4, 4, kRed);
  frames_[2] = Solid(4, 4, kBlue);
  Compositor& c = Start(3, 3, 10, 10, 10, 10);
  c.DrawFrame(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(window_, original_);
  EXPECT_TRUE(presents_.empty());
  EXPECT_EQ(c.SaveSurface(), nullptr);
  c.FreeFrames(2);
  EXPECT_EQ(c.LiveFrames(), 0);
  EXPECT_EQ(c.LiveSurfaces(), 0);
  EXPECT_FALSE(c.Loaded());
  EXPECT_EQ(c.Frames(1), nullptr);
  // Outside a run nothing is drawn.
  const anim::Frame stray(Solid(4, 4, kRed));
  c.DrawFrame(&stray, 0, 0, 0, 0);
  EXPECT_EQ(window_, original_);
  EXPECT_TRUE(presents_.empty());
}

TEST_F(CompositorTest, FreeAfterDrawingReleasesTheSaveSurfaceToo) {
  frames_[1] = Solid(4, 4, kRed);
  Compositor& c = Start(3, 3, 10, 10, 10, 10);
  c.DrawFrame(c.Frames(1), 1, 1, 1, 1);
  EXPECT_EQ(c.LiveSurfaces(), 2);
  c.DrawFrame(nullptr, 0, 0, 1, 1);
  EXPECT_EQ(c.LiveSurfaces(), 2);  // the erase keeps the surfaces
  c.FreeFrames(1);
  EXPECT_EQ(c.LiveFrames(), 0);
  EXPECT_EQ(c.LiveSurfaces(), 0);
  EXPECT_EQ(c.SaveSurface(), nullptr);
}

// The frames through the program's own loader: headerless DIB resources on the fake host.
TEST(CompositorResources, LoadsHeaderlessBitmapsAndSkipsMissingIds) {
  fake::FakeHost host;
  // The host is set globally, and the compositor below gets no loader of its own, so its bitmaps
  // come from the resources added here.
  rt::SetHost(&host);
  // 2 x 1, 8 bits uncompressed, two colours: white and red.
  auto dib = [](std::uint8_t a, std::uint8_t b) {
    std::vector<std::uint8_t> d = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0,
                                   0,  0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   2,  0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0};
    // The arguments are the colour indices of the two pixels, 0 for white and 1 for red. DIB rows
    // are padded to a multiple of four bytes, hence the two zeros.
    d.insert(d.end(), {a, b, 0, 0});
    return d;
  };
  // Id 90002 is left out on purpose, so slot 2 of the three has to stay empty.
  host.AddResource("BITMAP", 90001, dib(0, 1));
  host.AddResource("BITMAP", 90003, dib(1, 1));
  Surface window(8, 8, rt::kBlack);
  Compositor c(window, nullptr);
  c.SetSceneRect(0, 0, 2, 1);
  c.LoadFrames(90000, 3, 2, 1);
  ASSERT_NE(c.Frames(1), nullptr);
  EXPECT_EQ(c.Frames(2), nullptr);
  ASSERT_NE(c.Frames(3), nullptr);
  EXPECT_EQ(c.Frames(1)->Pixels().At(0, 0), rt::kWhite);
  EXPECT_EQ(c.Frames(1)->Pixels().At(1, 0), rt::Rgb(255, 0, 0));
  c.FillBufferFromWindow();
  c.DrawFrame(c.Frames(1), 0, 0, 0, 0);
  // The frame's white pixel lets the black window show through, while the red one beside it
  // covers.
  EXPECT_EQ(window.At(0, 0), rt::kBlack);
  EXPECT_EQ(window.At(1, 0), rt::Rgb(255, 0, 0));
  c.FreeFrames(3);
  // The host is a local object, so the global pointer is reset before it goes out of scope.
  rt::SetHost(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The scene run.

class FakeScene : public anim::SceneHost {
 public:
  explicit FakeScene(int w = 64, int h = 48)
      : window(Pattern(w, h, 11)),
        original(window),
        sprites(window, [this](port::Rect r) {
          presents.push_back(r);
          log.push_back("present");
        },
        [this](int id) -> std::optional<Surface> {
          log.push_back("load " + std::to_string(id));
          auto it = frames.find(id);
          if (it == frames.end()) return std::nullopt;
          return it->second;
        }) {}

  int Width() override { return window.Width(); }
  int Height() override { return window.Height(); }
  int Random(int n) override {
    // The argument is recorded so that tests can check the range asked for. The scripted value is
    // returned as it is, without being held below n, and an empty queue gives 0.
    randomArgs.push_back(n);
    if (randoms.empty()) return 0;
    const int v = randoms.front();
    randoms.pop_front();
    return v;
  }
  void Pause(int ms) override {
    log.push_back("pause " + std::to_string(ms));
    // Lets a test change the host in the middle of a run, for example to request an exit.
    if (onPause) onPause();
  }
  void PlayClip(int index) override { log.push_back("play " + std::to_string(index)); }
  void LoopClip(int index) override { log.push_back("loop " + std::to_string(index)); }
  void StopAllSound() override { log.push_back("stop sound"); }
  bool ExitRequested() override { return exit; }
  // Returned by reference, because the run sets and clears the flag through it.
  bool& Busy() override { return busy; }
  Compositor& Sprites() override { return sprites; }

  Surface window;
  const Surface original;
  std::map<int, Surface> frames;
  std::vector<port::Rect> presents;
  std::vector<std::string> log;
  std::deque<int> randoms;
  std::vector<int> randomArgs;
  std::function<void()> onPause;
  bool exit = false;
  bool busy = false;
  // Declared last: its callbacks use the window, the frames, the log and the presents, which so
  // exist before it and outlive it.
  Compositor sprites;
};

constexpr Pixel kGreen = rt::Rgb(0, 200, 0);

TEST(CompositorSceneRun, EnteredWhileBusyTouchesNothing) {
  FakeScene host;
  host.frames[501] = Surface(4, 4, kGreen);
  host.busy = true;
  // Recognisable values, to show that a refused run does not even touch the scene rectangle.
  host.sprites.SetSceneRect(1, 2, 3, 4);
  bool called = false;
  const bool ran = anim::RunScene(
      host, {.boxWidth = 4, .boxHeight = 4, .baseId = 500, .count = 1,
             .place = [&](anim::Scene&) { called = true; },
             .sequence = [&](anim::SceneRun&) { called = true; },
             .afterGuard = [&] { called = true; },
             .afterErase = [&] { called = true; }});
  EXPECT_FALSE(ran);
  EXPECT_FALSE(called);
  // The flag belongs to the run already under way, so the refused one must not clear it.
  EXPECT_TRUE(host.busy);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(host.randomArgs.empty());
  EXPECT_FALSE(host.sprites.Loaded());
  EXPECT_EQ(host.sprites.SceneLeft(), 1);
  EXPECT_EQ(host.sprites.SceneHeight(), 4);
}

TEST(CompositorSceneRun, RunsTheStepsInOrderAndPutsEverythingBack) {
  FakeScene host;
  for (int k = 1; k <= 3; ++k) host.frames[700 + k] = Surface(10, 8, rt::Rgb(k * 60, 0, 0));
  // Taken in order by the place step: 17 becomes left and 9 becomes top.
  host.randoms = {17, 9};
  bool checkedInside = false;
  const bool ran = anim::RunScene(
      host,
      {.boxWidth = 10, .boxHeight = 8, .layout = anim::Layout::InPlace, .baseId = 700,
       .count = 3,
       .place =
           [&](anim::Scene& s) {
             host.log.push_back("place");
             EXPECT_TRUE(host.busy);
             s.left = host.Random(host.Width() - 10);
             s.top = host.Random(host.Height() - 8);
           },
       .sequence =
           [&](anim::SceneRun& run) {
             host.log.push_back("sequence");
             EXPECT_TRUE(host.busy);
             // The position chosen in place has reached the compositor, and the buffer already
             // holds the window's pixels from there.
             EXPECT_EQ(host.sprites.SceneLeft(), 17);
             EXPECT_EQ(host.sprites.SceneTop(), 9);
             EXPECT_EQ(host.sprites.Buffer(), Crop(host.original, 17, 9, 10, 8));
             EXPECT_EQ(run.FrameHeight(2), 8);
             run.Show(1, 100);
             run.Show(2, 100);
             run.Show(3, 250);
             checkedInside = true;
           },
       .afterGuard = [&] { host.log.push_back("guard"); },
       .afterErase =
           [&] {
             host.log.push_back("after erase");
             // This step runs between the erase and the release: the window is whole again, but
             // the three frames are still loaded.
             EXPECT_EQ(host.window, host.original);
             EXPECT_EQ(host.sprites.LiveFrames(), 3);
           }});
  EXPECT_TRUE(ran);
  EXPECT_TRUE(checkedInside);
  // The guard step comes first although it is listed late in the initialiser, and frames load only
  // after placing. Each Show presents and then pauses; the fourth present is the erase after the
  // sequence.
  const std::vector<std::string> want = {
      "guard",   "place",     "load 701", "load 702",  "load 703", "sequence",    "present",
      "pause 100", "present", "pause 100", "present",  "pause 250", "present", "after erase"};
  EXPECT_EQ(host.log, want);
  // The box must fit in the window, so the ranges are 64 - 10 = 54 and 48 - 8 = 40.
  EXPECT_EQ(host.randomArgs, (std::vector<int>{54, 40}));
  for (const port::Rect& r : host.presents) EXPECT_RECT(r, (port::Rect{17, 9, 10, 8}));
  EXPECT_FALSE(host.busy);
  EXPECT_EQ(host.sprites.LiveFrames(), 0);
  EXPECT_EQ(host.sprites.LiveSurfaces(), 0);
  EXPECT_EQ(host.window, host.original);
  EXPECT_EQ(host.sprites.SceneLeft(), 17);  // the rect outlives the run
  EXPECT_EQ(host.sprites.SceneWidth(), 10);
}

TEST(CompositorSceneRun, TheLayoutSetsTheBufferSize) {
  struct Case {
    anim::Layout layout;
    int left, top, bw, bh;
  };
  const Case cases[] = {{anim::Layout::InPlace, 5, 6, 10, 8},
                        {anim::Layout::Strip, 0, 6, 64, 8},
                        {anim::Layout::WholeWindow, 0, 0, 64, 48}};
  for (const Case& k : cases) {
    FakeScene host;
    // Starts at a size no buffer can have, so the checks after the run also fail if the sequence
    // was never called.
    int bw = -1, bh = -1;
    anim::RunScene(host, {.boxWidth = 10, .boxHeight = 8, .layout = k.layout,
                          .place = [&](anim::Scene& s) {
                            s.left = k.left;
                            s.top = k.top;
                          },
                          .sequence = [&](anim::SceneRun&) {
                            bw = host.sprites.Buffer().Width();
                            bh = host.sprites.Buffer().Height();
                            EXPECT_EQ(host.sprites.Buffer(),
                                      Crop(host.original, k.left, k.top, k.bw, k.bh));
                          }});
    EXPECT_EQ(bw, k.bw);
    EXPECT_EQ(bh, k.bh);
  }
}

TEST(CompositorSceneRun, DrawsFromTheLastPositionAndErasesThere) {
  FakeScene host;
  host.frames[11] = Surface(6, 5, kGreen);
  host.frames[12] = Surface(6, 5, rt::Rgb(9, 9, 9));
  anim::RunScene(host, {.boxWidth = 6, .boxHeight = 5, .layout = anim::Layout::Strip,
                        .baseId = 10, .count = 2,
                        .place = [](anim::Scene& s) { s.top = 20; },
                        .sequence = [](anim::SceneRun& run) {
                          // Draw takes buffer coordinates. The strip starts at row 20 of the
                          // window, so y = 0 is presented at y = 20.
                          run.Draw(1, 10, 0);
                          // The sequence passes only the new position; the run remembers the last
                          // one. Moving from 10 to 14 therefore presents 6 + 2 * 4 = 14 columns
                          // from x = 10.
                          run.Draw(2, 14, 0);
                          run.Draw(1, 14, 0);
                          EXPECT_EQ(run.LastX(), 14);
                        }});
  const std::vector<port::Rect> want = {
      {10, 20, 6, 5}, {10, 20, 14, 5}, {14, 20, 6, 5}, {14, 20, 6, 5}};  // the last: the erase
  ASSERT_EQ(host.presents.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_RECT(host.presents[i], want[i]);
  EXPECT_EQ(host.window, host.original);
}

TEST(CompositorSceneRun, AnExitRequestEndsTheLoopAndTheSpriteIsErased) {
  FakeScene host;
  host.frames[1] = Surface(6, 5, kGreen);
  int pauses = 0;
  // True only on the third pause, after the sprite has been drawn at 0, 5 and 10.
  host.onPause = [&] { host.exit = ++pauses == 3; };
  int drawn = 0;
  anim::RunScene(host, {.boxWidth = 6, .boxHeight = 5, .layout = anim::Layout::Strip,
                        .baseId = 0, .count = 1,
                        .place = [](anim::Scene& s) { s.top = 4; },
                        .sequence = [&](anim::SceneRun& run) {
                          // Running is asked before each draw, so an exit requested during a pause
                          // ends the loop before the sprite moves again.
                          for (int x = 0; run.Running() && x < host.Width(); x += 5) {
                            run.Draw(1, x, 0);
                            ++drawn;
                            run.Pause(100);
                          }
                        }});
  EXPECT_EQ(drawn, 3);
  ASSERT_FALSE(host.presents.empty());
  // The erase still happens after an exit, at the last drawn position, x = 10.
  EXPECT_RECT(host.presents.back(), (port::Rect{10, 4, 6, 5}));
  EXPECT_EQ(host.window, host.original);
  EXPECT_FALSE(host.busy);
  EXPECT_EQ(host.sprites.LiveSurfaces(), 0);
}

TEST(CompositorSceneRun, AnEmptySlotDrawsNothingButTheSpriteMovesOn) {
  FakeScene host;
  host.frames[1] = Surface(6, 5, kGreen);  // frame 2 is missing
  anim::RunScene(host, {.boxWidth = 6, .boxHeight = 5, .layout = anim::Layout::WholeWindow,
                        .baseId = 0, .count = 2,
                        .sequence = [&](anim::SceneRun& run) {
                          run.Draw(1, 3, 3);
                          // The empty slot takes the first sprite away and shows nothing, yet (10,
                          // 3) becomes the last position, from which the next draw starts.
                          run.Draw(2, 10, 3);
                          EXPECT_EQ(host.window, host.original);
                          run.Draw(1, 12, 3);
                          EXPECT_EQ(Crop(host.window, 12, 3, 6, 5), Surface(6, 5, kGreen));
                        }});
  ASSERT_EQ(host.presents.size(), 4u);
  // Presented as a move and not as an erase: from x = 3 to x = 10 the distance is 7, so the
  // rectangle starts at 10 - 7 = 3 and is 6 + 2 * 7 = 20 wide. An erase would give just the old
  // box, 6 wide.
  EXPECT_RECT(host.presents[1], (port::Rect{3, 3, 20, 5}));
  EXPECT_EQ(host.window, host.original);
}

TEST(CompositorSceneRun, AThrowingSequenceStillPutsEverythingBack) {
  FakeScene host;
  host.frames[1] = Surface(6, 5, kGreen);
  EXPECT_THROW(anim::RunScene(host, {.boxWidth = 6, .boxHeight = 5, .baseId = 0, .count = 1,
                                     .place = [](anim::Scene& s) { s.left = s.top = 7; },
                                     .sequence = [](anim::SceneRun& run) {
                                       run.Show(1, 10);
                                       // Thrown while the sprite is on the window and the frames
                                       // are loaded, so the run has to erase, release and clear
                                       // the busy flag on its way out, and still pass the
                                       // exception on to the caller.
                                       throw std::runtime_error("broken");
                                     }}),
               std::runtime_error);
  EXPECT_FALSE(host.busy);
  EXPECT_EQ(host.sprites.LiveFrames(), 0);
  EXPECT_EQ(host.sprites.LiveSurfaces(), 0);
  EXPECT_EQ(host.window, host.original);
}

}  // namespace
