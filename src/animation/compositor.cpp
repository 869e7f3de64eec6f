#include "animation/compositor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "util/bitmap_resource.h"

namespace anim {
namespace {

// Positions come from scene paths; keep sums of them inside int.
int Sat(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

Frame::Frame(rt::Surface pixels) : pixels_(std::move(pixels)) {
  rowStart_.reserve(static_cast<std::size_t>(Height()) + 1);
  for (int y = 0; y < Height(); ++y) {
    rowStart_.push_back(static_cast<int>(runs_.size()));
    const rt::Pixel* row = pixels_.Row(y);
    for (int x = 0; x < Width();) {
      if (row[x] == rt::kWhite) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < Width() && row[x] != rt::kWhite) ++x;
      runs_.push_back({start, x - start});
    }
  }
  rowStart_.push_back(static_cast<int>(runs_.size()));
}

Compositor::Compositor(rt::Surface& window, std::function<void(port::Rect)> present,
                       FrameLoader load)
    : window_(window),
      present_(std::move(present)),
      load_(load ? std::move(load) : FrameLoader(utils::LoadBitmapResource)) {}

void Compositor::SetSceneRect(int left, int top, int width, int height) {
  sceneLeft_ = left;
  sceneTop_ = top;
  sceneWidth_ = width;
  sceneHeight_ = height;
}

void Compositor::LoadFrames(int baseId, int count, int bufferWidth, int bufferHeight) {
  count = std::clamp(count, 0, kMaxFrames);
  for (int k = 1; k <= count; ++k) {
    std::optional<rt::Surface> pixels = load_(baseId + k);
    frames_[k] = pixels ? std::make_unique<Frame>(std::move(*pixels)) : nullptr;
  }
  buffer_ = rt::Surface(bufferWidth, bufferHeight);
  save_.reset();
  loaded_ = true;
}

void Compositor::FillBufferFromWindow() {
  if (!loaded_) return;
  rt::Copy(buffer_, 0, 0, window_, sceneLeft_, sceneTop_, buffer_.Width(), buffer_.Height());
}

void Compositor::DrawFrame(const Frame* frame, int newX, int newY, int oldX, int oldY) {
  if (!loaded_) return;
  if (frame == nullptr) {
    if (!save_) return;
    const int x = Sat(static_cast<long long>(sceneLeft_) + oldX);
    const int y = Sat(static_cast<long long>(sceneTop_) + oldY);
    rt::Copy(window_, x, y, *save_, 0, 0, sceneWidth_, sceneHeight_);
    if (present_) present_({x, y, sceneWidth_, sceneHeight_});
    return;
  }

  // Put back the background of the previous draw, or make the save surface on the first one.
  if (save_)
    rt::Copy(buffer_, oldX, oldY, *save_, 0, 0, sceneWidth_, sceneHeight_);
  else
    save_.emplace(sceneWidth_, sceneHeight_);
  rt::Copy(*save_, 0, 0, buffer_, newX, newY, sceneWidth_, sceneHeight_);

  // Compose: opaque runs replace the buffer, white leaves it. The same result as the XOR, AND
  // NOT mask, XOR passes, in one pass over the frame's runs.
  const rt::CopyRegion c = rt::ClipCopy(frame->Width(), frame->Height(), buffer_.Width(),
                                        buffer_.Height(), 0, 0, newX, newY, frame->Width(),
                                        frame->Height());
  if (!c.Empty()) {
    const int x0 = c.sx, x1 = c.sx + c.w;
    for (int r = 0; r < c.h; ++r) {
      const int fy = c.sy + r;
      const rt::Pixel* src = frame->Pixels().Row(fy);
      rt::Pixel* dst = buffer_.Row(c.dy + r) + (c.dx - c.sx);
      for (const Frame::Run& run : frame->RowRuns(fy)) {
        const int a = std::max(run.x, x0), b = std::min(run.x + run.length, x1);
        if (a < b) std::memcpy(dst + a, src + a, static_cast<std::size_t>(b - a) * sizeof(rt::Pixel));
      }
    }
  }

  // Present one rectangle centred on the new box that reaches the old one.
  const long long dx = std::llabs(static_cast<long long>(newX) - oldX);
  const long long dy = std::llabs(static_cast<long long>(newY) - oldY);
  const int bx = Sat(newX - dx), by = Sat(newY - dy);
  const int w = Sat(sceneWidth_ + 2 * dx), h = Sat(sceneHeight_ + 2 * dy);
  const int wx = Sat(static_cast<long long>(sceneLeft_) + bx);
  const int wy = Sat(static_cast<long long>(sceneTop_) + by);
  rt::Copy(window_, wx, wy, buffer_, bx, by, w, h);
  if (present_) present_({wx, wy, w, h});
}

void Compositor::FreeFrames(int count) {
  count = std::clamp(count, 0, kMaxFrames);
  for (int k = 1; k <= count; ++k) frames_[k].reset();
  save_.reset();
  buffer_ = rt::Surface();
  loaded_ = false;
}

const Frame* Compositor::Frames(int k) const {
  return k >= 1 && k <= kMaxFrames ? frames_[k].get() : nullptr;
}

int Compositor::LiveFrames() const {
  return static_cast<int>(std::count_if(frames_.begin(), frames_.end(),
                                        [](const auto& f) { return f != nullptr; }));
}

}  // namespace anim
