// Pelvin's advice, pulling Wobbin from Querrin's place, Wobbin thinking, Wobbin doing his
// exercise, Mordle. All in place at a random spot.
#include "animation/scene_routines.h"

namespace anim {

void ScenePelvinAdvice(SceneHost& host) {
  Scene scene = RandomSpot(host, 180, 210, 8000, 6);
  scene.sequence = [&host](SceneRun& run) {
    run.Show(1, 1500);
    host.PlayClip(12);
    // An exit request ends the loop before the next frame and also skips the closing one.
    for (int k = 2; k <= 6 && run.Running(); ++k) run.Show(k, 250);
    if (run.Running()) run.Show(1, 1500);
  };
  RunScene(host, std::move(scene));
}

void ScenePullingWobbin(SceneHost& host) {
  Scene scene = RandomSpot(host, 480, 167, 9000, 7);
  scene.sequence = [&host](SceneRun& run) {
    run.Show(1, 1500);
    enum class Phase { Pulling, PulledFree, SlippingBack };
    // Random(5) gives 0 to 4 and the loop runs while the count is at least 0, so there are 1 to 5
    // attempts. Coming free does not end the scene; it only uses up one attempt.
    int attempts = host.Random(5);
    int i = 2;
    Phase phase = Phase::Pulling;
    // A failed attempt draws 2, 3, 4, 4, 3, 2 and a successful one 2, 3, 4, 5, 6, 7. Frame 4
    // appears twice on failure because the change to SlippingBack leaves i alone, and for the same
    // reason the next attempt opens with frame 2 again.
    while (attempts >= 0 && run.Running()) {
      run.Draw(i, 0, 0);
      // Frame 3 is also drawn while slipping back, so the phase test keeps the clip to the pull
      // itself.
      if (phase == Phase::Pulling && i == 3) host.PlayClip(13);
      run.Pause(250);
      switch (phase) {
        case Phase::PulledFree:
          if (i == 6) run.Pause(500);
          if (i < 7) {
            ++i;
          } else {
            i = 2;
            phase = Phase::Pulling;
            --attempts;
          }
          break;
        case Phase::Pulling:
          if (i != 4) {
            ++i;
          } else if (host.Random(3) == 0) {
            phase = Phase::PulledFree;
            i = 5;
          } else {
            phase = Phase::SlippingBack;
          }
          break;
        case Phase::SlippingBack:
          if (i != 2) {
            --i;
          } else {
            phase = Phase::Pulling;
            --attempts;
          }
          break;
      }
    }
    if (run.Running()) run.Show(1, 1500);
  };
  RunScene(host, std::move(scene));
}

void SceneWobbinThinking(SceneHost& host) {
  Scene scene = RandomSpot(host, 101, 129, 10000, 2);
  scene.sequence = [&host](SceneRun& run) {
    run.Show(1, 1500);
    int n = host.Random(3) + 1;
    int i = 2;
    bool played = false;
    // The first round starts at frame 2 and is one frame short. With n = 1 the draws are 2, then
    // 1, 2; the clip waits for the first frame 1 and plays once.
    while (n >= 0 && run.Running()) {
      run.Draw(i, 0, 0);
      if (!played && i == 1) {
        host.PlayClip(14);
        played = true;
      }
      run.Pause(350);
      if (++i > 2) {
        i = 1;
        --n;
      }
    }
    // The closing frame comes even after an exit request; its pause then returns at once.
    run.Show(1, 1500);
  };
  RunScene(host, std::move(scene));
}

void SceneWobbinExercise(SceneHost& host) {
  Scene scene = RandomSpot(host, 148, 213, 11000, 5);
  scene.sequence = [&host](SceneRun& run) {
    run.Show(1, 1500);
    int i = 2;
    bool back = false;
    bool done = false;
    while (!done && run.Running()) {
      // Frame 4 is drawn on the way up and again on the way down; testing back keeps its clip to
      // the way up.
      if (!back && i == 2) host.PlayClip(15);
      if (!back && i == 4) host.PlayClip(16);
      run.Draw(i, 0, 0);
      run.Pause(300);
      if (!back) {
        ++i;
      } else if (--i == 3) {
        // A cycle is 2, 3, 4, 5, 4; after each the exercise ends with chance one in three.
        i = 2;
        back = false;
        done = host.Random(3) == 0;
      }
      // Set as soon as frame 5 is next, so that after frame 5 is drawn the index steps down rather
      // than on to 6.
      if (i == 5) back = true;
    }
    run.Show(1, 1500);
  };
  RunScene(host, std::move(scene));
}

void SceneMordle(SceneHost& host) {
  Scene scene = RandomSpot(host, 112, 116, 12000, 6);
  scene.sequence = [&host](SceneRun& run) {
    int i = 1;
    bool back = false;
    bool done = false;
    // The draws are 1, 2, 3, 4, 5, 3, 2, 1. Stepping past 5 gives 6, which is never drawn but
    // sends the index back to 3, and reaching 0 ends the scene. Frame 5 comes once, so its clip
    // plays once.
    while (!done && run.Running()) {
      run.Draw(i, 0, 0);
      if (i == 5) host.PlayClip(17);
      run.Pause(i < 4 ? 150 : 1000);
      if (!back) {
        ++i;
      } else if (--i == 0) {
        done = true;
      }
      if (i == 6) {
        back = true;
        i = 3;
      }
    }
  };
  RunScene(host, std::move(scene));
}

}  // namespace anim
