// The frame around every scene routine: the busy guard, the sprite box and its placement, the
// frame set, the buffer filled from the window, the scene's own sequence, the erase at the last
// drawn position, the release of frames and surfaces, and Busy cleared again. A scene states
// only what is its own:
//
//   anim::RunScene(host, {.boxWidth = 121, .boxHeight = 249, .layout = anim::Layout::InPlace,
//                         .baseId = 1100, .count = 8,
//                         .place = [&](anim::Scene& s) {
//                           s.left = host.Random(host.Width() - 121);
//                           s.top = host.Random(host.Height() - 249);
//                         },
//                         .sequence = [&](anim::SceneRun& run) { run.Show(1, 120); ... }});
#pragma once

#include <functional>

#include "animation/compositor.h"
#include "animation/scene_host.h"

namespace anim {

// Where the composition buffer lies and how big it is.
enum class Layout {
  InPlace,      // the sprite box itself
  Strip,        // the window's width x the box height (left is 0)
  WholeWindow,  // the whole window (left and top are 0)
};

class SceneRun;

struct Scene {
  int boxWidth = 0;
  int boxHeight = 0;
  Layout layout = Layout::InPlace;
  int baseId = 0;
  int count = 0;
  // Sets left and top (the buffer's place on the window), drawing host.Random in the scene's
  // order. It may also settle the box or the frame set, which are read after it.
  std::function<void(Scene&)> place = {};
  std::function<void(SceneRun&)> sequence = {};
  // A scene's own extra steps: right after Busy is set, before the placement; and right after
  // the erase, before the frames are freed.
  std::function<void()> afterGuard = {};
  std::function<void()> afterErase = {};
  int left = 0;
  int top = 0;
};

// What a sequence draws with. Every draw goes from the last drawn position, which the run keeps
// for the erase at its end.
class SceneRun {
 public:
  SceneRun(SceneHost& host, Compositor& sprites) : host_(host), sprites_(sprites) {}

  // Frame k at (x, y) of the buffer, from the last drawn position (the first draw from (x, y)
  // itself). An empty slot draws as a frame with no opaque pixel: the background shows.
  void Draw(int k, int x, int y);
  // Frame k at (0, 0), then Pause(ms).
  void Show(int k, int ms);
  void Pause(int ms) { host_.Pause(ms); }
  // The test at the head of every loop of a sequence.
  bool Running() { return !host_.ExitRequested(); }

  const Frame* Frames(int k) const { return sprites_.Frames(k); }
  int FrameWidth(int k) const;   // 0 for an empty slot
  int FrameHeight(int k) const;  // 0 for an empty slot
  SceneHost& Host() { return host_; }
  Compositor& Sprites() { return sprites_; }

  bool Drawn() const { return drawn_; }
  int LastX() const { return lastX_; }
  int LastY() const { return lastY_; }

 private:
  friend bool RunScene(SceneHost& host, Scene scene);
  void Erase();

  SceneHost& host_;
  Compositor& sprites_;
  bool drawn_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
};

// Runs one scene to its end. Returns false, touching nothing, when a scene is already running.
bool RunScene(SceneHost& host, Scene scene);

}  // namespace anim
