/*
 * Plays one scene around its sequence of draws. RunScene claims the host through Busy, lets the
 * scene settle its placement, prepares the compositor and its buffer, then hands the sequence a
 * SceneRun. SceneRun turns each draw into a move from the last position, and Erase reuses that
 * position at the end. The erase comes before the frames are freed, both on the normal path and
 * when the sequence throws.
 */
#include "animation/scene_run.h"

#include "runtime/surface.h"

namespace anim {
namespace {

// A null frame tells DrawFrame to erase, so an empty slot needs a real frame without pixels to
// stay an ordinary draw.
const Frame& NoPixels() {
  static const Frame empty{rt::Surface()};
  return empty;
}

struct BufferSize {
  int width, height;
};

BufferSize BufferFor(const Scene& scene, SceneHost& host) {
  switch (scene.layout) {
    case Layout::Strip:
      return {host.Width(), scene.boxHeight};
    case Layout::WholeWindow:
      return {host.Width(), host.Height()};
    case Layout::InPlace:
      break;
  }
  return {scene.boxWidth, scene.boxHeight};
}

}  // namespace

void SceneRun::Draw(int k, int x, int y) {
  const Frame* frame = sprites_.Frames(k);
  if (!drawn_) {
    lastX_ = x;
    lastY_ = y;
  }
  sprites_.DrawFrame(frame ? frame : &NoPixels(), x, y, lastX_, lastY_);
  drawn_ = true;
  lastX_ = x;
  lastY_ = y;
}

void SceneRun::Show(int k, int ms) {
  Draw(k, 0, 0);
  Pause(ms);
}

int SceneRun::FrameWidth(int k) const {
  const Frame* f = sprites_.Frames(k);
  return f ? f->Width() : 0;
}

int SceneRun::FrameHeight(int k) const {
  const Frame* f = sprites_.Frames(k);
  return f ? f->Height() : 0;
}

void SceneRun::Erase() { sprites_.DrawFrame(nullptr, 0, 0, lastX_, lastY_); }

bool RunScene(SceneHost& host, Scene scene) {
  if (host.Busy()) return false;
  host.Busy() = true;
  if (scene.afterGuard) scene.afterGuard();
  if (scene.place) scene.place(scene);

  Compositor& sprites = host.Sprites();
  sprites.SetSceneRect(scene.left, scene.top, scene.boxWidth, scene.boxHeight);
  const BufferSize buffer = BufferFor(scene, host);
  sprites.LoadFrames(scene.baseId, scene.count, buffer.width, buffer.height);
  sprites.FillBufferFromWindow();

  SceneRun run(host, sprites);
  // Should the sequence throw, the window, the frames and Busy are still put right.
  struct Unwind {
    SceneRun& run;
    SceneHost& host;
    int count;
    bool armed = true;
    ~Unwind() {
      if (!armed) return;
      run.Erase();
      run.Sprites().FreeFrames(count);
      host.Busy() = false;
    }
  } unwind{run, host, scene.count};

  if (scene.sequence) scene.sequence(run);
  // Disarmed before the normal ending starts, so the destructor does not erase and free a second
  // time.
  unwind.armed = false;
  run.Erase();
  if (scene.afterErase) scene.afterErase();
  sprites.FreeFrames(scene.count);
  host.Busy() = false;
  return true;
}

}  // namespace anim
