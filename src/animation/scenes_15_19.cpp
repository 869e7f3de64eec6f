// Wobbin eating honey, the butterflies, Wobbin with his honey pot, Querrin shouting,
// Brovin-in-a-box. All in place at a random spot but the butterflies, who cross the window.
#include <cmath>

#include "animation/scene_routines.h"

namespace anim {

void SceneWobbinEatingHoney(SceneHost& host) {
  Scene scene = RandomSpot(host, 125, 181, 13000, 5);
  scene.sequence = [&host](SceneRun& run) {
    int i = 1;
    bool back = false;
    bool done = false;
    while (!done && run.Running()) {
      run.Draw(i, 0, 0);
      if (!back && i == 3) host.PlayClip(19);
      run.Pause(i < 4 ? 150 : 500);
      if (i == 5) {
        // Each bite may be the last; the last one may be savoured again.
        if (host.Random(3) == 0)
          back = true;
        else
          i = 4;
      } else if (!back) {
        ++i;
      } else if (--i == 0) {
        done = true;
      }
    }
  };
  RunScene(host, std::move(scene));
}

void SceneButterflies(SceneHost& host) {
  constexpr int kWidth = 104, kHeight = 69;
  RunScene(host, {.boxWidth = kWidth,
                  .boxHeight = kHeight,
                  .layout = Layout::WholeWindow,
                  .baseId = 14000,
                  .count = 2,
                  .sequence = [&host](SceneRun& run) {
                    const int width = host.Width();
                    const int baseY = host.Random(host.Height() - kHeight - 200) + 100;
                    int x = -kWidth;
                    int y = baseY;
                    int i = 1;
                    while (x < width && run.Running()) {
                      run.Draw(i, x, y);
                      run.Pause(70);
                      x += 15;
                      y = static_cast<int>(std::lround(
                          baseY + 100.0 * std::atan(x * 0.005) * std::sin(x / 60.0)));
                      i = 3 - i;  // the two wing beats in turn
                    }
                  }});
}

void SceneWobbinHoneyPot(SceneHost& host) {
  Scene scene = RandomSpot(host, 135, 146, 15000, 6);
  scene.sequence = [&host](SceneRun& run) {
    int i = 1;
    bool done = false;
    while (!done && run.Running()) {
      run.Draw(i, 0, 0);
      if (i == 2) host.PlayClip(20);
      run.Pause(i == 1 || i == 6 ? 1000 : 250);
      ++i;
      // Drawn on every pass; it only decides when frame 5 is next.
      const int pick = host.Random(3);
      if (i == 5 && pick != 0) i = 3;
      if (i > 6) {
        if (host.Random(3) != 0)
          i = 2;
        else
          done = true;
      }
    }
  };
  RunScene(host, std::move(scene));
}

void SceneQuerrinShouting(SceneHost& host) {
  Scene scene = RandomSpot(host, 227, 285, 16000, 2);
  scene.sequence = [&host](SceneRun& run) {
    host.PlayClip(21);
    for (int i = 1; i <= 2 && run.Running(); ++i) run.Show(i, i == 1 ? 750 : 1200);
  };
  RunScene(host, std::move(scene));
}

void SceneBrovinInABox(SceneHost& host) {
  Scene scene = RandomSpot(host, 61, 102, 17000, 9);
  scene.sequence = [&host](SceneRun& run) {
    int i = 1;
    bool bouncing = false;
    while (i < 10 && run.Running()) {
      run.Draw(i, 0, 0);
      run.Pause(i == 1 ? 1000 : !bouncing && i < 8 ? 200 : 500);
      if (i == 2) host.PlayClip(5);
      if (i == 9) {
        // Two in three times the lid bounces once more (7, 8, 9).
        if (host.Random(3) != 0) {
          i = 7;
          bouncing = true;
        } else {
          i = 10;
        }
      } else {
        ++i;
      }
    }
  };
  RunScene(host, std::move(scene));
}

}  // namespace anim
