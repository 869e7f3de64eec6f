// The show on the desktop it finds: input from its first moment meets the password gate, every
// monitor is covered pixel for pixel at any scale, and each scene plays inside one monitor.
#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "animation/compositor.h"
#include "app/zindle.h"
#include "dialogs/password.h"
#include "scene_fixtures.h"
#include "support/show_fixture.h"
#include "util/settings.h"

namespace {

using Input = std::function<void(port::EventSink&, port::WindowId)>;

class StartUpTest : public testing_support::ShowFixture {
 protected:
  // A stored password with few iterations, so the prompt answers at once.
  std::string QuickDigest(const std::string& password) {
    utils::PasswordDigest digest;
    digest.iterations = 10;
    digest.salt.fill(7);
    host.Pbkdf2Sha256(password, digest.salt, digest.iterations, digest.key);
    return utils::FormatPasswordDigest(digest);
  }
};

// Input while the saver window is still being built and the splash is up: the prompt asks, a
// cancelled prompt keeps the show, and only the password ends it.
TEST_F(StartUpTest, InputFromTheFirstMomentMeetsThePasswordGate) {
  const std::vector<std::pair<const char*, Input>> inputs = {
      {"a key", [](port::EventSink& s, port::WindowId w) { s.OnKeyDown(w, 'A', 0); }},
      {"a click", [](port::EventSink& s, port::WindowId w) { s.OnMouseDown(w, 1, 5, 5); }},
      {"a jump", [](port::EventSink& s, port::WindowId w) { s.OnMouseMove(w, 300, 300); }},
  };
  for (const auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    rt::Application().Reset();
    WriteIni("[ZINDLE]\nBye=0\nUsePassword=1\nPASSWORD=" + QuickDigest("SECRET") + "\n");
    bool askedAtOnce = false, goesOn = false;
    const std::int64_t t0 = host.NowMs();
    host.At(t0,
            [&, input = input](port::EventSink& sink) { input(sink, saver::FormMain->Handle()); });
    host.At(t0 + 50, [&](port::EventSink& sink) {
      askedAtOnce = dialogs::FormPassword != nullptr && dialogs::FormPassword->Visible();
      if (askedAtOnce) sink.OnClick(dialogs::FormPassword->BitBtn2.Handle());  // Cancel
    });
    host.At(t0 + 3000, [&](port::EventSink& sink) {
      goesOn = !rt::Application().Terminated() && saver::FormMain != nullptr;
      sink.OnKeyDown(saver::FormMain->Handle(), 'B', 0);
    });
    host.At(t0 + 3100, [&](port::EventSink& sink) {
      sink.OnTextChanged(dialogs::FormPassword->EditPassword.Handle(), "SECRET");
      sink.OnClick(dialogs::FormPassword->BitBtn1.Handle());
    });
    EXPECT_EQ(app::Zindle({"/s"}), 0);
    EXPECT_TRUE(askedAtOnce);
    EXPECT_TRUE(goesOn) << "a cancelled prompt ended the show";
    EXPECT_TRUE(rt::Application().Terminated());
    EXPECT_EQ(host.NowMs(), t0 + 3100) << "the show ended only with the password";
  }
}

// What a host reports is made safe before the show relies on it.
TEST(ScreenLayoutTest, TheHostsMonitorsAndScaleAreMadeSafe) {
  const struct {
    const char* name;
    std::vector<port::Monitor> monitors;
    double scale;
    int primary, wholeScale;
    port::Rect desktop;
  } cases[] = {
      {"none: the screen", {}, 1.0, 0, 1, {0, 0, 640, 480}},
      {"only empty ones", {{{5, 5, 0, 10}, false}}, 1.0, 0, 1, {0, 0, 640, 480}},
      {"no primary: the first",
       {{{0, 0, 100, 50}, false}, {{100, 0, 100, 60}, false}},
       1.25,
       0,
       1,
       {0, 0, 200, 60}},
      {"two primaries: the first of them",
       {{{-300, 0, 300, 40}, false}, {{0, 0, 100, 50}, true}, {{0, 50, 100, 50}, true}},
       1.5,
       1,
       2,
       {-300, 0, 400, 100}},
      {"scale rounded", {{{0, 0, 100, 50}, true}}, 2.6, 0, 3, {0, 0, 100, 50}},
      {"scale below 1", {{{0, 0, 100, 50}, true}}, 0.5, 0, 1, {0, 0, 100, 50}},
      {"scale not a number", {{{0, 0, 100, 50}, true}}, std::nan(""), 0, 1, {0, 0, 100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakeHost host(640, 480);
    if (!c.monitors.empty()) host.SetMonitors(c.monitors);
    host.SetScale(c.scale);
    const rt::ScreenLayout layout = rt::ReadScreenLayout(host);
    EXPECT_EQ(layout.primary, c.primary);
    EXPECT_EQ(layout.scale, c.wholeScale);
    EXPECT_EQ(std::tie(layout.desktop.x, layout.desktop.y, layout.desktop.w, layout.desktop.h),
              std::tie(c.desktop.x, c.desktop.y, c.desktop.w, c.desktop.h));
    int primaries = 0;
    for (const port::Monitor& m : layout.monitors) {
      primaries += m.primary;
      EXPECT_FALSE(m.rect.Empty());
    }
    EXPECT_EQ(primaries, 1);
  }
}

// Two monitors at 200 %: the primary at (0, 0), the other to its left and lower, so the virtual
// desktop starts left of the primary.
const std::vector<port::Monitor> kTwoScaled = {{{0, 0, 1280, 960}, true},
                                               {{-1280, 200, 1280, 960}, false}};

class MonitorsTest : public testing_support::ShowFixture {
 protected:
  void Use(const std::vector<port::Monitor>& monitors, double scale) {
    host.SetMonitors(monitors);
    host.SetScale(scale);
  }
  // Everything outside monitor m of the window shows the desktop.
  bool OnlyInside(const saver::TFormMain& form, const rt::Surface& desktop, int m) {
    const port::Rect r = form.Screen.monitors[m].rect;
    const int x0 = r.x - form.Screen.desktop.x, y0 = r.y - form.Screen.desktop.y;
    const rt::Surface& shown = const_cast<saver::TFormMain&>(form).Canvas();
    const int width = desktop.Width();
    const auto same = [&](int y, int from, int to) {  // columns [from, to) of row y
      from = std::clamp(from, 0, width);
      to = std::clamp(to, from, width);
      return std::equal(shown.Row(y) + from, shown.Row(y) + to, desktop.Row(y) + from);
    };
    for (int y = 0; y < desktop.Height(); ++y) {
      const bool inRows = y >= y0 && y < y0 + r.h;
      if (inRows ? !(same(y, 0, x0) && same(y, x0 + r.w, width)) : !same(y, 0, width))
        return false;
    }
    return true;
  }
};

TEST_F(MonitorsTest, TheShowCoversEveryMonitorPixelForPixelAndBlanksThemAll) {
  Use(kTwoScaled, 2.0);
  for (bool blank : {false, true}) {
    SCOPED_TRACE(blank ? "blank" : "snapshot");
    rt::Application().Reset();
    WriteIni(blank ? "[ZINDLE]\nBLANK=1\nDELAY=0\n" : "[ZINDLE]\nBLANK=0\n");
    saver::TFormMain& form = StartShow();
    const port::WindowSpec& definition = host.windows[form.Handle()].definition;
    EXPECT_EQ(std::tie(definition.left, definition.top, definition.clientWidth, definition.clientHeight),
              std::make_tuple(-1280, 0, 2560, 1160));
    std::vector<std::uint32_t> desktop;
    int w = 0, h = 0;
    ASSERT_TRUE(host.CaptureDesktop(desktop, w, h));
    const std::vector<std::uint32_t> black(desktop.size(), rt::kBlack);
    EXPECT_TRUE(host.Shown(form.Handle()) == (blank ? black : desktop));
    EXPECT_EQ(form.Width(), 640);  // the primary, in show pixels
    EXPECT_EQ(form.Height(), 480);
  }
}

TEST_F(MonitorsTest, EachScenePlaysInsideOneMonitorAtTheScale) {
  Use(kTwoScaled, 2.0);
  WriteIni("[ZINDLE]\nBye=0\nSOUND=0\n");
  saver::TFormMain& form = StartShow(4);
  const rt::Surface desktop = form.Canvas();
  std::vector<int> used;
  auto play = form.RunScene;
  form.RunScene = [&](int scene) {
    used.push_back(form.SceneMonitor);
    EXPECT_EQ(form.Width(), 640);
    EXPECT_EQ(form.Height(), 480);
    play(scene);
    EXPECT_TRUE(form.Canvas() == desktop) << "scene " << scene << " left a trace";
  };
  int outside = 0;
  for (int t = 5100; t < 40000; t += 250)
    host.At(t, [&](port::EventSink&) {
      if (form.BusyFlag && !OnlyInside(form, desktop, used.back())) ++outside;
    });
  RunUntil(40000);
  ASSERT_GE(used.size(), 4u);
  EXPECT_EQ(outside, 0) << "a scene drew outside its monitor";
  EXPECT_NE(std::count(used.begin(), used.end(), 0), 0);
  EXPECT_NE(std::count(used.begin(), used.end(), 1), 0);
}

// The monitors come from a generator of their own: the scenes, their placement and their
// random numbers are those of a show on one monitor of the same size, at any scale.
TEST_F(MonitorsTest, ScenesDrawTheSameWithOneMonitorOrSeveral) {
  struct Setup {
    const char* name;
    std::vector<port::Monitor> monitors;
    double scale;
  };
  const std::vector<Setup> setups = {
      {"one", {{{0, 0, 640, 480}, true}}, 1.0},
      {"two", {{{0, 0, 640, 480}, true}, {{640, 0, 640, 480}, false}}, 1.0},
      {"one at 200 %", {{{0, 0, 1280, 960}, true}}, 2.0},
      {"three at 200 %",
       {{{0, 0, 1280, 960}, false}, {{1280, 0, 1280, 960}, true}, {{0, 960, 1280, 960}, false}},
       2.0},
  };
  std::vector<std::vector<std::tuple<int, int, int>>> runs;
  runs.reserve(setups.size());
  for (const Setup& s : setups) {
    rt::Application().Reset();
    Use(s.monitors, s.scale);
    WriteIni("[ZINDLE]\nBye=0\nSOUND=0\n");
    saver::TFormMain& form = StartShow(9);
    auto play = form.RunScene;
    runs.emplace_back();
    form.RunScene = [&, &seen = runs.back()](int scene) {
      play(scene);
      seen.emplace_back(scene, form.Sprites().SceneLeft(), form.Sprites().SceneTop());
    };
    RunUntil(host.NowMs() + 60000);
    EXPECT_GE(runs.back().size(), 5u) << s.name;
    EXPECT_EQ(runs.back(), runs.front()) << s.name;
  }
}

TEST_F(MonitorsTest, TheGoodbyePlaysOnThePrimary) {
  Use({{{0, 0, 640, 480}, false}, {{640, 0, 800, 600}, true}}, 1.0);
  WriteIni("[ZINDLE]\nBye=1\nSOUND=0\n");
  for (bool duringScene : {false, true}) {
    SCOPED_TRACE(duringScene ? "after a scene" : "from the close query");
    rt::Application().Reset();
    saver::TFormMain& form = StartShow(2);
    form.RunScene = [&](int) {
      form.UseMonitor(0);  // as if the draw had picked the other monitor
      form.Pause(3000);
    };
    int goodbyeMonitor = -1, goodbyeWidth = 0;
    form.Goodbye = [&] {
      goodbyeMonitor = form.SceneMonitor;
      goodbyeWidth = form.Width();
    };
    host.At(host.NowMs() + (duringScene ? 6000 : 2000),
            [&](port::EventSink& sink) { sink.OnKeyDown(form.Handle(), 'Q', 0); });
    RunUntil(host.NowMs() + 20000);
    EXPECT_EQ(goodbyeMonitor, 1);
    EXPECT_EQ(goodbyeWidth, 800);
  }
}

// The 20-pixel threshold is in show pixels, and the window's corner and the cursor are compared
// in one space, also where the desktop starts left of the primary.
TEST_F(MonitorsTest, TheMouseThresholdIsInShowPixelsInOneSpace) {
  Use(kTwoScaled, 2.0);
  WriteIni("[ZINDLE]\nBye=0\n");
  const struct {
    int x, y;  // where the cursor goes, in desktop pixels, from (100, 100)
    bool ends;
  } cases[] = {{100, 100, false}, {140, 100, false}, {141, 100, true}, {59, 100, true},
               {100, 140, false}, {100, 141, true},  {-900, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    rt::Application().Reset();
    host.SetCursor({100, 100});
    saver::TFormMain& form = StartShow();
    ASSERT_TRUE(form.Active());
    host.SetCursor({c.x, c.y});
    host.Sink().OnMouseMove(form.Handle(), c.x + 1280, c.y);  // the window's corner is (-1280, 0)
    EXPECT_EQ(rt::Application().Terminated(), c.ends);
  }
}

}  // namespace
