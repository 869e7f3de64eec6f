// The scenes on the saver window itself, on the fake host: the real Pause, sound and input
// paths, the window surface before and after, and a whole show with real scenes.
#include <gtest/gtest.h>

#include <vector>

#include "animation/compositor.h"
#include "scene_fixtures.h"
#include "support/show_fixture.h"

namespace {

using scene_testing::kGoodbye;

// The constructor gives the fake host its frames and its desktop picture, so both are in place
// before a test body calls StartShow. Play marks where a scene's records begin, and SoundsSince
// reads from that mark.
class SceneShowTest : public testing_support::ShowFixture {
 protected:
  SceneShowTest() {
    scene_testing::AddFixtureFrames(host);
    const rt::Surface d = scene_testing::Desktop(640, 480);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < d.Height(); ++y)
      for (int x = 0; x < d.Width(); ++x) pixels.push_back(d.At(x, y));
    host.SetDesktop(std::move(pixels));
  }

  // Plays one scene on the window and returns how long it took on the virtual clock.
  std::int64_t Play(saver::TFormMain& form, int scene) {
    const std::int64_t start = host.NowMs();
    // The host's records pile up over a whole test, so the sizes before the scene mark where its
    // own records begin.
    firstPresent = host.presents.size();
    firstSound = host.sounds.size();
    if (scene == kGoodbye)
      anim::SceneSnibbetGreeting(form, true);
    else
      anim::PlayScene(scene, form);
    return host.NowMs() - start;
  }

  // Clip index of a recorded sound start; 0 for a stop.
  int ClipOf(const saver::TFormMain& form, const fake::Sound& s) {
    if (s.stop) return 0;
    // A clip is found by comparing its data with what the host was given. No match gives -1, which
    // no expected list holds, so the comparison of sounds then fails.
    for (int i = 1; i <= saver::kClipCount; ++i)
      if (form.WavRes[i].data == s.data) return i;
    return -1;
  }

  struct Heard {
    std::int64_t t;  // from the scene's start
    int clip;        // 0: stop all sound
    bool loop;
    bool operator==(const Heard&) const = default;
  };
  // Fits only the latest Play, whose mark it reads. The start passed in has to be the clock just
  // before that call, or the times come out shifted.
  std::vector<Heard> SoundsSince(const saver::TFormMain& form, std::int64_t start) {
    std::vector<Heard> out;
    for (std::size_t i = firstSound; i < host.sounds.size(); ++i)
      out.push_back({host.sounds[i].timeMs - start, ClipOf(form, host.sounds[i]),
                     host.sounds[i].loop});
    return out;
  }

  // The canvas and the screen are compared separately, because a scene could restore the window's
  // surface and still not present it.
  void ExpectLeftAsFound(saver::TFormMain& form, const rt::Surface& before, int scene) {
    EXPECT_EQ(form.Canvas(), before) << "scene " << scene;
    const auto& shown = host.Shown(form.Handle());
    // Takes width times height pixels as one run, so the rows have to lie back to back.
    std::vector<std::uint32_t> want(before.View().pixels,
                                    before.View().pixels + before.Width() * before.Height());
    EXPECT_TRUE(shown == want) << "scene " << scene << ": the screen differs";
    EXPECT_EQ(form.Sprites().LiveFrames(), 0) << "scene " << scene;
    EXPECT_EQ(form.Sprites().LiveSurfaces(), 0) << "scene " << scene;
    EXPECT_FALSE(form.BusyFlag) << "scene " << scene;
  }

  std::size_t firstPresent = 0;
  std::size_t firstSound = 0;
};

std::vector<int> AllScenes() {
  std::vector<int> all;
  // A new scene number has to be added here too, or the tests that loop over this list pass it by.
  for (int n = 1; n <= 19; ++n) all.push_back(n);
  all.push_back(kGoodbye);
  return all;
}

TEST_F(SceneShowTest, EverySceneLeavesTheWindowAsItFoundItOverTheDesktopAndOverBlack) {
  for (bool blanked : {false, true}) {
    rt::Application().Reset();
    WriteIni(blanked ? "[ZINDLE]\nBLANK=1\nDELAY=0\n" : "[ZINDLE]\nBLANK=0\n");
    saver::TFormMain& form = StartShow(blanked ? 7 : 3);
    form.Repaint();
    const rt::Surface before = form.Canvas();
    // The pixel is black exactly when blanking is on, which shows that the setting took hold and
    // that the two passes really have different backgrounds.
    EXPECT_EQ(before.At(5, 5) == rt::kBlack, blanked);
    // In the second round each scene follows a full run of the others in the same show, so
    // leftovers of one would meet the next.
    for (int round = 0; round < 2; ++round) {
      for (int scene : AllScenes()) {
        Play(form, scene);
        // Without this a scene that drew nothing would pass, since it also leaves the window as it
        // was.
        EXPECT_GT(host.presents.size(), firstPresent) << scene;
        ExpectLeftAsFound(form, before, scene);
      }
    }
  }
}

TEST_F(SceneShowTest, ClipStartsAndDurations) {
  const struct {
    int scene;
    // The sum of the scene's pauses. These scenes draw random numbers only for their place, so the
    // seed does not matter: scene 3 on 640 pixels is 32 steps of 150 ms, or 4800.
    std::int64_t ms;
    // In order of start. The second start in scene 7 comes after 16 frames of 100 ms, and the clip
    // of scene 14 after 3 * 150 + 1000 = 1450 ms.
    std::vector<Heard> sounds;
  } cases[] = {
      {3, 32 * 150, {{0, 3, true}, {4800, 0, false}}},
      {7, 32 * 100, {{0, 7, false}, {1600, 7, false}}},
      {8, 2850, {{0, 0, false}, {0, 10, false}}},
      {10, 1500 + 5 * 250 + 1500, {{1500, 12, false}}},
      {14, 2900, {{1450, 17, false}}},
      {18, 1950, {{0, 21, false}}},
      {kGoodbye, 1500, {{0, 0, false}, {300, 8, false}}},
  };
  // The durations must be the same with sound off, so no scene may wait for its clip.
  for (bool sound : {true, false}) {
    rt::Application().Reset();
    WriteIni(sound ? "[ZINDLE]\nSOUND=1\n" : "[ZINDLE]\nSOUND=0\n");
    saver::TFormMain& form = StartShow();
    for (const auto& c : cases) {
      const std::int64_t start = host.NowMs();
      EXPECT_EQ(Play(form, c.scene), c.ms) << c.scene;
      std::vector<Heard> want;
      // Sound off plays nothing; the stops still happen.
      for (const Heard& h : c.sounds)
        if (sound || h.clip == 0) want.push_back(h);
      EXPECT_TRUE(SoundsSince(form, start) == want) << "scene " << c.scene << " sound " << sound;
    }
  }
}

// The box is 120 by 148, so its corner is at (640 - 120) / 2 = 260 and (480 - 148) / 2 = 166.
TEST_F(SceneShowTest, TheGoodbyeIsCentredOn640x480) {
  saver::TFormMain& form = StartShow();
  EXPECT_EQ(Play(form, kGoodbye), 1500);
  ASSERT_EQ(host.presents.size() - firstPresent, 11u);  // ten frames and the erase
  for (std::size_t i = firstPresent; i < host.presents.size(); ++i) {
    const port::Rect r = host.presents[i].rect;
    EXPECT_EQ(r.x, 260);
    EXPECT_EQ(r.y, 166);
    EXPECT_EQ(r.w, 120);
    EXPECT_EQ(r.h, 148);
  }
}

TEST_F(SceneShowTest, AKeyPressMidSceneStopsItAtOnce) {
  const struct {
    int scene;
    std::int64_t at;         // from the scene's start
    std::size_t lateDraws;   // presents after the key: the erase, and a closing frame
  } cases[] = {
      {1, 250, 1},  {2, 500, 1},   {3, 1000, 1},  {4, 2000, 1},  {5, 1700, 1},
      {6, 3000, 1}, {7, 1000, 1},  {8, 1000, 1},  {9, 2600, 1},  {10, 1800, 1},
      {11, 1800, 1}, {12, 1700, 2}, {13, 1700, 2}, {14, 1000, 1}, {15, 200, 1},
      {16, 700, 1}, {17, 1100, 1}, {18, 800, 1},  {19, 1100, 1},
  };
  for (const auto& c : cases) {
    rt::Application().Reset();
    saver::TFormMain& form = StartShow(11);
    const rt::Surface before = form.Canvas();
    const std::int64_t start = host.NowMs();
    // The key takes the window's own input path instead of setting the flag directly, so the test
    // also covers the way from a key to the exit request.
    host.At(start + c.at, [&form](port::EventSink& sink) { sink.OnKeyDown(form.Handle(), 'A', 0); });
    // The length equals the moment of the key, so the pause under way was cut and no later one
    // took time.
    EXPECT_EQ(Play(form, c.scene), c.at) << c.scene;
    std::size_t late = 0;
    // The clock stands still after the key, so what is drawn then carries exactly that time and
    // the comparison must include it.
    for (std::size_t i = firstPresent; i < host.presents.size(); ++i)
      if (host.presents[i].timeMs >= start + c.at) ++late;
    EXPECT_EQ(late, c.lateDraws) << c.scene;
    EXPECT_TRUE(form.ExitRequestedFlag) << "a scene never clears the request";
    ExpectLeftAsFound(form, before, c.scene);
  }
}

TEST_F(SceneShowTest, ASceneEnteredWhileBusyDoesNothing) {
  saver::TFormMain& form = StartShow();
  form.BusyFlag = true;
  for (int scene : AllScenes()) {
    Play(form, scene);
    EXPECT_EQ(host.presents.size(), firstPresent) << scene;
    EXPECT_EQ(host.sounds.size(), firstSound) << scene;  // not even the goodbye's stop
    // The early return must not clear the flag, which belongs to whoever set it.
    EXPECT_TRUE(form.BusyFlag);
  }
}

TEST_F(SceneShowTest, AShowOfRealScenesEndsWithTheGoodbyeOnTheDesktop) {
  saver::TFormMain& form = StartShow(5);
  const rt::Surface desktop = form.Canvas();
  host.At(5000 + 1234, [&form](port::EventSink& sink) { sink.OnMouseDown(form.Handle(), 1, 3, 3); });
  RunUntil(60000);
  EXPECT_TRUE(rt::Application().Terminated());
  EXPECT_GE(form.CurrentScene, 1);
  ASSERT_FALSE(host.presents.empty());
  // The last presents are the goodbye's, centred, and 1500 ms long.
  const fake::Presented& last = host.presents.back();
  EXPECT_EQ(last.rect.x, 260);
  EXPECT_EQ(last.rect.y, 166);
  // The click comes at 5000 + 1234 = 6234 ms. The scene under way takes no more time after it, and
  // the goodbye's erase follows 1500 ms later.
  EXPECT_EQ(last.timeMs, 6234 + 1500);
  ExpectLeftAsFound(form, desktop, form.CurrentScene);
}

}  // namespace
