// The show inside another program's window: the switches that ask for it, what it leaves out of
// the full-screen show, the virtual screen shrunk into a small window, and the ways the owner
// ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/embedded.h"
#include "app/zindle.h"
#include "runtime/scale.h"
#include "saver/embedded_form.h"
#include "support/show_fixture.h"

namespace {

using app::ParseEmbedRequest;

TEST(EmbedRequest, SwitchesAndWindowIds) {
  struct Case {
    std::vector<std::string> arguments;
    bool framework;
    port::NativeWindow window;
    bool error;
  } cases[] = {
      {{"-root"}, true, 0, false},
      {{"--root", "--window-id", "5"}, true, 0, false},
      {{"-window-id", "0x1A"}, false, 26, false},
      {{"--window-id", "123"}, false, 123, false},
      {{"--window-id=0X00ff"}, false, 255, false},
      {{"--window-id", "4294967295"}, false, 4294967295u, false},
      {{"--window-id"}, false, 0, true},
      {{"--window-id", "0"}, false, 0, true},
      {{"--window-id", "0x"}, false, 0, true},
      {{"--window-id", "12ab"}, false, 0, true},
      {{"--window-id", "-5"}, false, 0, true},
      {{"--window-id", "99999999999999999999999"}, false, 0, true},
  };
  for (const Case& c : cases) {
    const auto request = ParseEmbedRequest(c.arguments);
    ASSERT_TRUE(request) << c.arguments.front();
    EXPECT_EQ(request->frameworkWindow, c.framework) << c.arguments.front();
    EXPECT_EQ(request->window, c.window) << c.arguments.back();
    EXPECT_EQ(!request->error.empty(), c.error) << c.arguments.back();
  }
  // Everything else keeps its meaning, whatever follows it.
  for (const char* other : {"/s", "/c", "-r", "--rooted", "root", "/p", "-window", ""})
    EXPECT_FALSE(ParseEmbedRequest({other, "--window-id", "5"})) << other;
  EXPECT_FALSE(ParseEmbedRequest({}));
}

TEST(Shrink, FitKeepsTheProportionsCentred) {
  struct Case {
    int areaW, areaH;
    port::Rect fit;
  } cases[] = {
      {320, 240, {0, 0, 320, 240}},
      {300, 300, {0, 37, 300, 225}},
      {200, 100, {33, 0, 133, 100}},
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const port::Rect r = rt::FitRect(640, 480, c.areaW, c.areaH);
    EXPECT_EQ(std::tie(r.x, r.y, r.w, r.h), std::tie(c.fit.x, c.fit.y, c.fit.w, c.fit.h))
        << c.areaW << "x" << c.areaH;
  }
}

TEST(Shrink, PiecesGiveTheSamePictureAsTheWhole) {
  // A frame's rectangle shrunk alone must match the whole screen shrunk, at awkward ratios too.
  rt::Surface src(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) src.Set(x, y, rt::Rgb(x * 4, y * 5, (x * y) & 255));
  for (port::Rect onto : {port::Rect{0, 0, 32, 24}, port::Rect{3, 2, 23, 17}, port::Rect{0, 0, 64, 48}}) {
    rt::Surface whole(40, 30), pieces(40, 30);
    rt::ShrinkInto(whole, onto, src, {0, 0, 64, 48});
    for (port::Rect piece : {port::Rect{0, 0, 10, 48}, port::Rect{10, 0, 54, 7}, port::Rect{10, 7, 33, 41},
                             port::Rect{43, 7, 30, 60}})
      rt::ShrinkInto(pieces, onto, src, piece);
    EXPECT_EQ(whole, pieces) << onto.w << "x" << onto.h;
  }
  // Two-to-one averages each block of four.
  rt::Surface half(32, 24);
  const port::Rect changed = rt::ShrinkInto(half, {0, 0, 32, 24}, src, {2, 2, 2, 2});
  EXPECT_EQ(changed.x, 1);
  EXPECT_EQ(changed.y, 1);
  EXPECT_EQ(changed.w, 1);
  EXPECT_EQ(changed.h, 1);
  int r = 0, g = 0, b = 0;
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) {
      r += (src.At(x, y) >> 16) & 255;
      g += (src.At(x, y) >> 8) & 255;
      b += src.At(x, y) & 255;
    }
  EXPECT_EQ(half.At(1, 1), rt::Rgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
}

constexpr port::NativeWindow kParent = 0x2a00007;

class EmbeddedTest : public testing_support::HostFixture {
 protected:
  // The owner's window, with a recognisable picture in it.
  std::vector<std::uint32_t> AddParent(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = rt::Rgb(x, y, x ^ y);
    host.AddNativeWindow(kParent, w, h, pixels);
    return pixels;
  }
  port::WindowId Embedded() const {
    for (const auto& [id, w] : host.windows)
      if (w.definition.parent == kParent) return id;
    return 0;
  }
  // Runs the program with these arguments until the system asks it to end at `endAt`.
  int Run(std::vector<std::string> arguments, std::int64_t endAt) {
    host.At(endAt, [](port::EventSink& sink) { sink.OnTerminate(); });
    return app::Zindle(arguments);
  }
  int ClipStarts() const {
    int n = 0;
    for (const auto& s : host.sounds) n += s.stop ? 0 : 1;
    return n;
  }
};

TEST_F(EmbeddedTest, PlaysInTheGivenWindowWithoutSplashGateOrLock) {
  WriteIni("[ZINDLE]\nSOUND=1\nBLANK=0\n");
  const auto content = AddParent(800, 600);
  std::vector<std::uint32_t> firstShown;
  port::WindowId window = 0;
  std::size_t windowsMade = 0;
  host.At(1, [&](port::EventSink& sink) {
    window = Embedded();
    ASSERT_NE(window, 0);
    windowsMade = host.windows.size();
    firstShown = host.Shown(window);
    // Input never reaches the show: the owner ends it.
    sink.OnKeyDown(window, 'A', 0);
    sink.OnMouseDown(window, 1, 5, 5);
    sink.OnMouseMove(window, 700, 500);
  });
  EXPECT_EQ(Run({"--window-id", "0x2a00007"}, 60000), 0);
  EXPECT_EQ(firstShown, content);  // the window's own content is the snapshot
  EXPECT_EQ(windowsMade, 1u);  // no splash and no prompt: the embedded window alone
  EXPECT_TRUE(host.instanceLocks.empty());
  EXPECT_FALSE(host.screenSaverRunning);
  EXPECT_TRUE(host.cursorVisible);
  EXPECT_EQ(host.activeWindow, 0);
  EXPECT_TRUE(host.terminationWatched);
  // Scenes played at the window's size, with sound, until the request; then the sound stopped.
  int scenePresents = 0;
  for (const auto& p : host.presents) {
    EXPECT_EQ(p.window, window);
    if (p.timeMs >= 5000) ++scenePresents;
  }
  EXPECT_GT(scenePresents, 20);
  EXPECT_GT(ClipStarts(), 0);
  ASSERT_FALSE(host.sounds.empty());
  EXPECT_TRUE(host.sounds.back().stop);
  EXPECT_EQ(host.NowMs(), 60000);  // ended on the request, within the frame it came in
  // Nothing was written.
  EXPECT_FALSE(std::filesystem::exists(dir.Slash() + "ZINDLE.INI.tmp"));
  EXPECT_EQ(ReadIni(), "[ZINDLE]\nSOUND=1\nBLANK=0\n");
}

TEST_F(EmbeddedTest, TheFrameworkWindowIsTheHostsAnUnreadableOneStartsBlackAndFailuresAreReported) {
  AddParent(640, 480);
  host.frameworkWindow = kParent;
  EXPECT_EQ(Run({"-root"}, 100), 0);
  EXPECT_GT(host.presents.size(), 0u);
  rt::Application().Reset();
  // A window whose content cannot be read starts the show on black.
  host.AddNativeWindow(kParent, 640, 480);
  std::vector<std::uint32_t> firstShown;
  host.At(101, [&](port::EventSink&) { firstShown = host.Shown(Embedded()); });
  EXPECT_EQ(Run({"-root"}, 200), 0);
  EXPECT_EQ(firstShown, std::vector<std::uint32_t>(640 * 480, rt::kBlack));
  rt::Application().Reset();
  host.presents.clear();
  // No such window, no framework window, a malformed id: an error code and nothing shown.
  host.frameworkWindow = 0;
  EXPECT_EQ(app::Zindle({"--window-id", "99"}), 1);
  EXPECT_EQ(app::Zindle({"-root"}), 1);
  EXPECT_EQ(app::Zindle({"--window-id", "x"}), 2);
  EXPECT_TRUE(host.presents.empty());
  EXPECT_TRUE(host.windows.empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(EmbeddedTest, TheOwnerClosingItsWindowEndsTheShowAtOnce) {
  AddParent(640, 480);
  host.At(7000, [&](port::EventSink&) { host.DestroyNativeWindow(kParent); });
  EXPECT_EQ(app::Zindle({"--window-id", std::to_string(kParent)}), 0);
  EXPECT_EQ(host.NowMs(), 7000);  // mid-scene, without a goodbye
}

TEST_F(EmbeddedTest, ASmallWindowShowsTheVirtualScreenShrunkAndSilent) {
  WriteIni("[ZINDLE]\nSOUND=1\nBLANK=0\n");
  const auto content = AddParent(320, 240);
  std::vector<std::uint32_t> firstShown;
  int sceneWidth = 0;
  host.At(1, [&](port::EventSink&) {
    firstShown = host.Shown(Embedded());
    sceneWidth = saver::FormEmbedded->Width();
  });
  EXPECT_EQ(Run({"--window-id", std::to_string(kParent)}, 40000), 0);
  EXPECT_EQ(sceneWidth, 640);
  EXPECT_EQ(firstShown, content);  // stretched to the virtual screen and shrunk back, exactly
  for (const auto& p : host.presents) {
    EXPECT_LE(p.rect.x + p.rect.w, 320);
    EXPECT_LE(p.rect.y + p.rect.h, 240);
  }
  EXPECT_GT(host.presents.size(), 20u);
  EXPECT_EQ(ClipStarts(), 0);
}

TEST_F(EmbeddedTest, TheShowFollowsTheWindowsSize) {
  WriteIni("[ZINDLE]\nBLANK=0\n");
  AddParent(800, 600);
  struct Seen {
    int width, height, shownWidth, shownHeight;
    bool shrunk, busy;
  };
  std::vector<Seen> seen;
  auto look = [&](port::EventSink&) {
    saver::TFormEmbedded& form = *saver::FormEmbedded;
    const port::ImageView& shown = host.windows[Embedded()].surface;
    seen.push_back({form.Width(), form.Height(), shown.width, shown.height, form.Shrunk(), form.BusyFlag});
  };
  auto resize = [&](int w, int h) { return [this, w, h](port::EventSink&) { host.ResizeNativeWindow(kParent, w, h); }; };
  host.At(1000, resize(1024, 700));
  host.At(1001, look);
  host.At(2000, resize(200, 150));
  host.At(2001, look);
  host.At(5500, resize(160, 120));  // a scene runs: the shrunk screen follows at once
  host.At(5501, look);
  host.At(5600, resize(900, 700));  // the screen itself changes only after the scene
  host.At(5601, look);
  host.At(29999, look);
  EXPECT_EQ(Run({"--window-id", std::to_string(kParent)}, 30000), 0);
  const Seen expected[] = {
      {1024, 700, 1024, 700, false, false},
      {640, 480, 200, 150, true, false},
      {640, 480, 160, 120, true, true},
      {640, 480, 160, 120, true, true},
      {900, 700, 900, 700, false, false},
  };
  ASSERT_EQ(seen.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const Seen& a = seen[i];
    const Seen& e = expected[i];
    EXPECT_EQ(std::tie(a.width, a.height, a.shownWidth, a.shownHeight, a.shrunk),
              std::tie(e.width, e.height, e.shownWidth, e.shownHeight, e.shrunk))
        << "look " << i;
    if (i == 2 || i == 3) {
      EXPECT_TRUE(a.busy) << "look " << i;
    }
  }
}

}  // namespace
