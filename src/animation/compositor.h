// The sprite compositor: masked frames drawn over an off-screen copy of the window without
// flicker, one copy to the window per frame.
//
// A scene's run: SetSceneRect; LoadFrames; FillBufferFromWindow; DrawFrame with frames, each
// passing as old position the new position of the draw before (the first passes its own);
// DrawFrame(nullptr, ..) at the last drawn position to erase; FreeFrames.
//
// Positions are buffer coordinates: (0, 0) is the buffer's top-left pixel, which lies at
// (SceneLeft, SceneTop) on the window. Every copy follows rt::ClipCopy: only pixels inside both
// surfaces take part, so a sprite box may lie partly or wholly outside the buffer. The window,
// the buffer and the save surface end up exactly as the classic masked blit leaves them (put
// back, save, frame XOR, AND NOT mask, frame XOR, copy to the window).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "port/host.h"
#include "runtime/surface.h"

namespace anim {

// A decoded frame. Exactly white pixels are transparent; the opaque ones are kept as runs per
// row, so that composing one is a copy of its runs.
class Frame {
 public:
  explicit Frame(rt::Surface pixels);

  int Width() const { return pixels_.Width(); }
  int Height() const { return pixels_.Height(); }
  const rt::Surface& Pixels() const { return pixels_; }

  struct Run {
    int x;
    int length;
  };
  // The opaque runs of row y, left to right.
  std::span<const Run> RowRuns(int y) const {
    return {runs_.data() + rowStart_[y], runs_.data() + rowStart_[y + 1]};
  }

 private:
  rt::Surface pixels_;
  std::vector<Run> runs_;
  std::vector<int> rowStart_;  // Height() + 1 entries into runs_
};

class Compositor {
 public:
  static constexpr int kMaxFrames = 20;
  // Reads a frame bitmap by resource id; none when it is missing or unreadable.
  using FrameLoader = std::function<std::optional<rt::Surface>(int id)>;

  // `window` is the saver window's surface; `present` shows a rectangle of it (window
  // coordinates) now. `load` defaults to the program's bitmap resources.
  Compositor(rt::Surface& window, std::function<void(port::Rect)> present,
             FrameLoader load = nullptr);

  // Where and how large a run plays: the scene's (0, 0) lies at (originX, originY) of the window
  // (the corner of the monitor it plays on), and every scene unit (SceneRect, buffer sizes,
  // positions) is `scale` window pixels. Frames are then drawn `scale` times larger, each pixel a
  // block, with no smoothing; everything else keeps the window's own pixels, so the background
  // comes back exactly. The monitor is monitorWidth x monitorHeight scene units (0: up to the
  // window's edge); no copy writes past it, so a sprite leaving it never reaches the next one.
  // Scale 1 at (0, 0) with no bound is the plain path. Set between runs.
  void SetScale(int scale, int originX = 0, int originY = 0, int monitorWidth = 0,
                int monitorHeight = 0);
  int Scale() const { return scale_; }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }

  void SetSceneRect(int left, int top, int width, int height);
  int SceneLeft() const { return sceneLeft_; }
  int SceneTop() const { return sceneTop_; }
  int SceneWidth() const { return sceneWidth_; }
  int SceneHeight() const { return sceneHeight_; }

  // Frames[k] := resource baseId + k for k = 1..count (at most 20); a missing or unreadable one
  // leaves its slot empty. Makes the buffer, bufferWidth x bufferHeight; the save surface is made
  // by the first draw. Both start black.
  void LoadFrames(int baseId, int count, int bufferWidth, int bufferHeight);
  // The window's buffer-sized rectangle at (SceneLeft, SceneTop) into the buffer.
  void FillBufferFromWindow();

  // With a frame: puts the saved background back at (oldX, oldY) (not on the first draw), saves
  // the sprite box at (newX, newY), composes the frame there and presents the one rectangle
  // centred on the new box that covers the old box too: (SceneWidth + 2 dx) x (SceneHeight +
  // 2 dy) for a move by (dx, dy). The present callback gets that rectangle as is; only its part
  // inside the buffer and the window was copied.
  // With none: the erase. Copies the whole save surface to the window at (oldX, oldY) and
  // presents the sprite box there; buffer and save surface stay. Where the box hangs over an
  // edge of the buffer the save surface holds what an earlier save left there (black at first),
  // so a run ends with its box inside the buffer or past an edge of the window. Before any draw
  // the erase does nothing.
  // Outside LoadFrames..FreeFrames nothing happens.
  void DrawFrame(const Frame* frame, int newX, int newY, int oldX, int oldY);

  // Empties Frames[1..count] and releases the buffer and the save surface.
  void FreeFrames(int count);

  const Frame* Frames(int k) const;  // nullptr for an empty slot or k outside 1..20

  // For tests. Scaled, the buffer and the save surface are in window pixels.
  bool Loaded() const { return loaded_; }
  const rt::Surface& Buffer() const { return scaled_ ? scaled_->Buffer() : buffer_; }
  const rt::Surface* SaveSurface() const {
    return scaled_ ? scaled_->SaveSurface() : save_ ? &*save_ : nullptr;
  }
  int LiveFrames() const;
  int LiveSurfaces() const {
    return scaled_ ? scaled_->LiveSurfaces() : (loaded_ ? 1 : 0) + (save_ ? 1 : 0);
  }

 private:
  void Present(port::Rect r);

  // The scaled path (compositor_scaled.cpp): the same run on a compositor in window pixels, with
  // every frame enlarged and every scene unit multiplied.
  void LoadFramesScaled(int baseId, int count, int bufferWidth, int bufferHeight);
  void FillBufferScaled();
  void DrawFrameScaled(const Frame* frame, int newX, int newY, int oldX, int oldY);
  void FreeFramesScaled(int count);
  int scale_ = 1, originX_ = 0, originY_ = 0, monitorWidth_ = 0, monitorHeight_ = 0;
  std::unique_ptr<Compositor> scaled_;  // set while scale or origin differ from the plain path
  std::unique_ptr<Frame> enlargedOther_;  // a frame from outside the set, enlarged for one draw

  rt::Surface& window_;
  std::function<void(port::Rect)> present_;
  FrameLoader load_;
  std::array<std::unique_ptr<Frame>, kMaxFrames + 1> frames_;  // [0] unused
  bool loaded_ = false;
  rt::Surface buffer_;
  std::optional<rt::Surface> save_;
  int sceneLeft_ = 0, sceneTop_ = 0, sceneWidth_ = 0, sceneHeight_ = 0;
};

}  // namespace anim
