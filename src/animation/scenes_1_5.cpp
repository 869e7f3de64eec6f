// Zindle jumping, Zindle bouncing on his tail, Wobbin dancing, Kibby bouncing, Brovin.
#include "animation/scene_routines.h"

namespace anim {

void SceneZindleJumping(SceneHost& host) {
  RunScene(host, {.boxWidth = 200,
                  .boxHeight = 350,
                  .layout = Layout::InPlace,
                  .baseId = 1000,
                  .count = 11,
                  .place =
                      [&host](Scene& s) {
                        s.left = host.Random(host.Width() - 200);
                        // The box stands on the window's bottom edge, unlike RandomSpot, which
                        // picks a random top as well.
                        s.top = host.Height() - 350;
                        s.boxHeight = host.Height() - s.top;
                      },
                  .sequence = [&host](SceneRun& run) {
                    host.PlayClip(host.Random(2) == 0 ? 1 : 18);
                    // Read back from the compositor, so the frames are aligned to the box that was
                    // set after placement.
                    const int boxHeight = run.Sprites().SceneHeight();
                    // Every frame stands on the bottom of the box but the tucked one in mid-air.
                    for (int k = 1; k <= 11 && run.Running(); ++k) {
                      // Frames differ in height, so the top is worked out for each one: in a box
                      // of 350, a frame 200 high is drawn at y = 150, and frame 7 at that height
                      // would go to y = 0.
                      int y = boxHeight - run.FrameHeight(k);
                      if (k == 7) y -= 150;
                      run.Draw(k, 0, y);
                      run.Pause(60);
                    }
                  }});
}

void SceneZindleTailBounce(SceneHost& host) {
  Scene scene = RandomSpot(host, 121, 249, 1100, 8);
  scene.sequence = [&host](SceneRun& run) {
    int n = host.Random(7);
    int i = 1;
    // With n = 2 the draws are 1, 2, then 3 to 6 three times, then 7, 8. The clip starts again
    // with each bounce because frame 3 comes round each time.
    while (i <= 8 && run.Running()) {
      if (i == 3) host.PlayClip(5);
      run.Show(i, 120);
      ++i;
      // Frames 3 to 6 are the bounce, made n + 1 times.
      if (i > 6 && n > 0) {
        i = 3;
        --n;
      }
    }
  };
  RunScene(host, std::move(scene));
}

void SceneWobbinDancing(SceneHost& host) {
  // Only top is placed; left keeps its default of 0, as the strip buffer spans the window's width
  // and x in the sequence is then a window position.
  RunScene(host, {.boxWidth = 144,
                  .boxHeight = 201,
                  .layout = Layout::Strip,
                  .baseId = 3000,
                  .count = 8,
                  .place = [&host](Scene& s) { s.top = host.Random(host.Height() - 201); },
                  .sequence =
                      [&host](SceneRun& run) {
                        host.LoopClip(3);
                        int i = 1;
                        for (int x = 0; x < host.Width() && run.Running(); x += 20) {
                          run.Draw(i, x, 0);
                          // Steps 1 to 8 and wraps: 7 becomes 8, and 8 becomes 1.
                          i = i % 8 + 1;
                          run.Pause(150);
                        }
                      },
                  // The dance music loops; it must not outlive the dance.
                  .afterErase = [&host] { host.StopAllSound(); }});
}

void SceneKibbyBouncing(SceneHost& host) {
  RunScene(host, {.boxWidth = 180,
                  .boxHeight = 185,
                  .layout = Layout::Strip,
                  .baseId = 4000,
                  .count = 5,
                  .place = [&host](Scene& s) { s.top = host.Random(host.Height() - 185); },
                  .sequence = [&host](SceneRun& run) {
                    run.Show(1, 1500);
                    int x = 0;
                    int i = 2;
                    // x moves only after frame 5, so a hop that has begun is completed in place
                    // unless an exit is requested. A window 640 wide gets four hops, at x = 0,
                    // 180, 360 and 540.
                    while (x < host.Width() && run.Running()) {
                      if (i == 2) host.PlayClip(5);
                      run.Draw(i, x, 0);
                      // A hop is frames 2 to 5 in place; the next one lands a box further on.
                      if (++i > 5) {
                        i = 2;
                        x += 180;
                      }
                      run.Pause(150);
                    }
                  }});
}

void SceneBrovin(SceneHost& host) {
  bool laughing = false;  // set 2100; otherwise set 2000
  Scene scene = RandomSpot(host, 245, 185, 2000, 8);
  // Replaces the placement made by RandomSpot, because the frame set is chosen here too, after
  // left and top are drawn. RunScene calls this before it loads the frames and before the sequence
  // reads laughing. Capturing the local by reference works because RunScene returns only when the
  // scene is over.
  scene.place = [&host, &laughing](Scene& s) {
    s.left = host.Random(host.Width() - 245);
    s.top = host.Random(host.Height() - 185);
    laughing = host.Random(2) != 0;
    s.baseId = laughing ? 2100 : 2000;
  };
  scene.sequence = [&host, &laughing](SceneRun& run) {
    run.Show(1, 1500);
    int n = 3;
    if (laughing) {
      host.PlayClip(4);
      n = host.Random(4);
    } else {
      host.PlayClip(9);
    }
    int i = 2;
    // Frames 2 to 8 play n + 1 times: four rounds in the plain set, one to four when laughing.
    while (n >= 0 && run.Running()) {
      run.Show(i, 100);
      if (++i > 8) {
        i = 2;
        --n;
      }
    }
    if (run.Running()) run.Show(1, 1500);
  };
  RunScene(host, std::move(scene));
}

}  // namespace anim
