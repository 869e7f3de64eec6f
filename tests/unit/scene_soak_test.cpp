// Many scenes drawn at random on the saver window, with exit requests at random moments: every
// run must put the window back and free what it took. ZINDLE_SOAK_SCENES sets the number of
// scenes (300 by default; the sanitizer build runs 10000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "animation/compositor.h"
#include "scene_fixtures.h"
#include "support/show_fixture.h"

namespace {

struct Screen {
  int width, height;
};

int SoakScenes() {
  const char* v = std::getenv("ZINDLE_SOAK_SCENES");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 300;
}

class SceneSoak : public testing_support::ShowFixture,
                  public ::testing::WithParamInterface<Screen> {
 protected:
  SceneSoak() : ShowFixture(GetParam().width, GetParam().height) {
    scene_testing::AddFixtureFrames(host);
    const rt::Surface d = scene_testing::Desktop(GetParam().width, GetParam().height);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < d.Height(); ++y)
      for (int x = 0; x < d.Width(); ++x) pixels.push_back(d.At(x, y));
    host.SetDesktop(std::move(pixels));
  }
};

TEST_P(SceneSoak, RandomScenesAndExitsLeaveNothingBehind) {
  // The scenes are shared out over the screen sizes.
  const int total = SoakScenes();
  const int scenes = GetParam().width == 640 ? total - total / 2 : total / 2;
  std::mt19937 rng(static_cast<unsigned>(GetParam().width * 31 + GetParam().height));
  saver::TFormMain& form = StartShow(static_cast<std::uint32_t>(rng()));
  const rt::Surface desktop = form.Canvas();
  const std::vector<std::uint32_t> shown = host.Shown(form.Handle());
  int cut = 0;
  for (int i = 0; i < scenes; ++i) {
    const int scene = static_cast<int>(rng() % 20) + 1;  // 20: the goodbye
    if (rng() % 4 != 0) {
      const std::int64_t at = host.NowMs() + static_cast<std::int64_t>(rng() % 12000);
      host.At(at, [&form](port::EventSink&) { form.ExitRequestedFlag = true; });
    }
    if (scene == scene_testing::kGoodbye)
      anim::SceneSnibbetGreeting(form, true);
    else
      anim::PlayScene(scene, form);
    if (form.ExitRequestedFlag) ++cut;
    form.ExitRequestedFlag = false;  // as the scheduler does
    const std::string what = "run " + std::to_string(i) + ", scene " + std::to_string(scene);
    ASSERT_EQ(form.Canvas(), desktop) << what;
    ASSERT_TRUE(host.Shown(form.Handle()) == shown) << what;
    ASSERT_EQ(form.Sprites().LiveFrames(), 0) << what;
    ASSERT_EQ(form.Sprites().LiveSurfaces(), 0) << what;
    ASSERT_FALSE(form.BusyFlag) << what;
    host.presents.clear();
    host.sounds.clear();
  }
  if (scenes >= 100) {
    EXPECT_GT(cut, scenes / 10) << "too few runs were cut short";
  }
}

INSTANTIATE_TEST_SUITE_P(SceneSoakScreens, SceneSoak,
                         ::testing::Values(Screen{640, 480}, Screen{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
