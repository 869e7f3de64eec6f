// Wobbin and the balloon, Querrin walking, Snibbet's greeting (and the goodbye), Ostrel reading.
#include <cmath>

#include "animation/scene_routines.h"
#include "animation/scenes.h"

namespace anim {
namespace {

// The balloon's widening wave around its base line, rounded as a whole.
int BalloonY(int baseY, int x) {
  // The arctangent widens the swing as x grows but keeps it below about 157 pixels either way, and
  // the sine repeats about every 377 pixels. At x = 0 the offset is 0; at x = 94 it is 44, so a
  // base of 300 gives 344.
  return static_cast<int>(std::lround(baseY + 100.0 * std::atan(0.005 * x) * std::sin(x / 60.0)));
}

}  // namespace

void SceneWobbinBalloon(SceneHost& host) {
  constexpr int kWidth = 132, kHeight = 325;
  int x0 = 0;
  // The placement leaves left and top at 0 for the whole-window buffer and only draws x0. That
  // draw happens even when the balloon then goes sideways and x0 goes unused, so the order of
  // random draws stays the same for every path.
  RunScene(host, {.boxWidth = kWidth,
                  .boxHeight = kHeight,
                  .layout = Layout::WholeWindow,
                  .baseId = 3100,
                  .count = 1,
                  .place = [&host, &x0](Scene&) { x0 = host.Random(host.Width() - kWidth); },
                  .sequence = [&host, &x0](SceneRun& run) {
                    const int width = host.Width(), height = host.Height();
                    // Half the runs go sideways. The second draw is made only for the other half,
                    // so rising and falling each get a quarter.
                    if (host.Random(2) == 0) {
                      // Sideways, from beyond the left edge to beyond the right edge.
                      int x = -kWidth;
                      // In a window 1080 high this gives 100 to 654. When the window is too low
                      // for a range, Random returns 0 and the base line is 100.
                      const int baseY = host.Random(height - kHeight - 200) + 100;
                      int y = baseY;
                      host.PlayClip(6);
                      while (x < width && run.Running()) {
                        run.Draw(1, x, y);
                        run.Pause(70);
                        x += 3;
                        y = BalloonY(baseY, x);
                      }
                    } else if (host.Random(2) == 0) {
                      // Rising from below the bottom edge to above the top edge.
                      host.PlayClip(6);
                      // Starts with the balloon just out of sight and stops once its whole height
                      // has passed the top edge. A height of 1080 takes 281 draws.
                      for (int y = height; y > -kHeight && run.Running(); y -= 5) {
                        run.Draw(1, x0, y);
                        run.Pause(70);
                      }
                    } else {
                      // Falling from above the top edge to below the bottom edge.
                      host.PlayClip(2);
                      for (int y = -kHeight; y < height && run.Running(); y += 5) {
                        run.Draw(1, x0, y);
                        run.Pause(70);
                      }
                    }
                  }});
}

void SceneQuerrinWalking(SceneHost& host) {
  RunScene(host, {.boxWidth = 170,
                  .boxHeight = 220,
                  .layout = Layout::Strip,
                  .baseId = 5000,
                  .count = 8,
                  .place = [&host](Scene& s) { s.top = host.Random(host.Height() - 220); },
                  .sequence = [&host](SceneRun& run) {
                    int i = 1;
                    bool playNext = true;  // the clip comes with every other step cycle
                    // Eight frames of 20 pixels make a cycle of 160, so the clip starts again
                    // every 320 pixels.
                    for (int x = 0; x < host.Width() && run.Running(); x += 20) {
                      if (i == 1) {
                        if (playNext) host.PlayClip(7);
                        playNext = !playNext;
                      }
                      run.Draw(i, x, 0);
                      i = i % 8 + 1;
                      run.Pause(100);
                    }
                  }});
}

// Serves both the numbered scene and the goodbye: the flag selects a random or centred place, the
// clip and when it starts, and the number of waves. The frame set and the timing are shared.
void SceneSnibbetGreeting(SceneHost& host, bool goodbye) {
  constexpr int kWidth = 120, kHeight = 148;
  RunScene(host,
           {.boxWidth = kWidth,
            .boxHeight = kHeight,
            .layout = Layout::InPlace,
            .baseId = 6000,
            .count = 10,
            .place =
                [&host, goodbye](Scene& s) {
                  if (goodbye) {
                    // Integer division centres the box: a window 640 wide gives left = 260.
                    s.left = (host.Width() - kWidth) / 2;
                    s.top = (host.Height() - kHeight) / 2;
                  } else {
                    s.left = host.Random(host.Width() - kWidth);
                    s.top = host.Random(host.Height() - kHeight);
                  }
                },
            .sequence =
                [&host, goodbye](SceneRun& run) {
                  // The greeting waves three more times (frames 5 to 7); the goodbye once.
                  const int extra = goodbye ? 0 : 3;
                  int repeats = 0;
                  if (!goodbye) host.PlayClip(10);
                  int i = 1;
                  // The greeting draws 1 to 7, then 5 to 7 three more times, then 8 to 10, which
                  // is 19 frames. The goodbye draws 1 to 10 straight through.
                  while (i <= 10 && run.Running()) {
                    run.Show(i, 150);
                    ++i;
                    // i has already moved on, so the goodbye clip starts after frame 2 has been
                    // held and just before frame 3. The jump back goes to 5, so this cannot come
                    // round twice.
                    if (goodbye && i == 3) host.PlayClip(8);
                    if (i > 7 && repeats < extra) {
                      i = 5;
                      ++repeats;
                    }
                  }
                },
            // A clip still playing from the scene before ends here.
            .afterGuard = [&host] { host.StopAllSound(); }});
}

void SceneOstrelReading(SceneHost& host) {
  Scene scene = RandomSpot(host, 245, 185, 7000, 7);
  scene.sequence = [&host](SceneRun& run) {
    int n = host.Random(5);
    int i = 1;
    // Random(5) gives 0 to 4, hence one to five rounds of frames 1 to 7. Frame 1 is held for 2500
    // ms and the others for 100, and the clip starts in each round between frames 2 and 3.
    while (n >= 0 && run.Running()) {
      run.Draw(i, 0, 0);
      run.Pause(i == 1 ? 2500 : 100);
      if (++i == 3) host.PlayClip(11);
      if (i > 7) {
        i = 1;
        --n;
      }
    }
    // Returns to the resting frame after the last round; an exit request goes straight to the
    // erase instead.
    if (run.Running()) run.Show(1, 2500);
  };
  RunScene(host, std::move(scene));
}

}  // namespace anim
