// The compositor at a whole-number scale, or on a monitor that does not start at the window's
// corner: the run is replayed on a compositor in window pixels, with each frame enlarged into
// blocks and every scene unit multiplied, so the result is the plain run pixel-multiplied while
// the background keeps every window pixel.
#include <algorithm>
#include <climits>

#include "animation/compositor.h"

namespace anim {
namespace {

int Sat(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

rt::Surface Enlarge(const rt::Surface& small, int k) {
  rt::Surface big(Sat(static_cast<long long>(small.Width()) * k),
                  Sat(static_cast<long long>(small.Height()) * k));
  for (int y = 0; y < big.Height(); ++y) {
    const rt::Pixel* src = small.Row(y / k);
    rt::Pixel* dst = big.Row(y);
    for (int x = 0; x < big.Width(); ++x) dst[x] = src[x / k];
  }
  return big;
}

}  // namespace

void Compositor::SetScale(int scale, int originX, int originY, int monitorWidth,
                          int monitorHeight) {
  if (loaded_) return;  // a run keeps the place it started in
  scale_ = std::clamp(scale, 1, 16);
  originX_ = originX;
  originY_ = originY;
  monitorWidth_ = std::max(monitorWidth, 0);
  monitorHeight_ = std::max(monitorHeight, 0);
  if (scale_ == 1 && originX_ == 0 && originY_ == 0 && monitorWidth_ == 0 && monitorHeight_ == 0) {
    scaled_.reset();
    return;
  }
  // The enlarged frames come from this compositor's own slots, filled by LoadFramesScaled.
  scaled_ =
      std::make_unique<Compositor>(window_, present_, [this](int id) -> std::optional<rt::Surface> {
        const Frame* small = Frames(id);
        if (small == nullptr) return std::nullopt;
        return Enlarge(small->Pixels(), scale_);
      });
}

void Compositor::LoadFramesScaled(int baseId, int count, int bufferWidth, int bufferHeight) {
  count = std::clamp(count, 0, kMaxFrames);
  for (int k = 1; k <= count; ++k) {
    std::optional<rt::Surface> pixels = load_(baseId + k);
    frames_[k] = pixels ? std::make_unique<Frame>(std::move(*pixels)) : nullptr;
  }
  const long long k = scale_;
  scaled_->SetSceneRect(Sat(originX_ + k * sceneLeft_), Sat(originY_ + k * sceneTop_),
                        Sat(k * sceneWidth_), Sat(k * sceneHeight_));
  // The inner loader reads slot n by id n.
  scaled_->LoadFrames(0, count, Sat(k * bufferWidth), Sat(k * bufferHeight));
  loaded_ = true;
}

void Compositor::FillBufferScaled() {
  if (loaded_) scaled_->FillBufferFromWindow();
}

void Compositor::DrawFrameScaled(const Frame* frame, int newX, int newY, int oldX, int oldY) {
  if (!loaded_) return;
  const long long k = scale_;
  if (frame == nullptr) {
    // The erase writes the save surface straight to the window: keep it inside the monitor.
    const rt::Surface* save = scaled_->SaveSurface();
    if (save == nullptr) return;
    const int x = Sat(originX_ + k * (static_cast<long long>(sceneLeft_) + oldX));
    const int y = Sat(originY_ + k * (static_cast<long long>(sceneTop_) + oldY));
    const int right = monitorWidth_ > 0 ? Sat(originX_ + k * monitorWidth_) : window_.Width();
    const int bottom = monitorHeight_ > 0 ? Sat(originY_ + k * monitorHeight_) : window_.Height();
    const int x0 = std::max({x, originX_, 0}), y0 = std::max({y, originY_, 0});
    const int x1 =
        std::min({Sat(static_cast<long long>(x) + save->Width()), right, window_.Width()});
    const int y1 =
        std::min({Sat(static_cast<long long>(y) + save->Height()), bottom, window_.Height()});
    for (int wy = y0; wy < y1; ++wy)
      std::copy_n(save->Row(wy - y) + (x0 - x), std::max(x1 - x0, 0), window_.Row(wy) + x0);
    return Present({x, y, save->Width(), save->Height()});
  }
  const Frame* big = nullptr;
  if (frame != nullptr) {
    for (int n = 1; n <= kMaxFrames && big == nullptr; ++n)
      if (frames_[n].get() == frame) big = scaled_->Frames(n);
    if (big == nullptr) {  // a frame of the caller's own, not one of the set
      enlargedOther_ = std::make_unique<Frame>(Enlarge(frame->Pixels(), scale_));
      big = enlargedOther_.get();
    }
  }
  scaled_->DrawFrame(big, Sat(k * newX), Sat(k * newY), Sat(k * oldX), Sat(k * oldY));
}

void Compositor::FreeFramesScaled(int count) {
  count = std::clamp(count, 0, kMaxFrames);
  scaled_->FreeFrames(count);
  for (int k = 1; k <= count; ++k) frames_[k].reset();
  enlargedOther_.reset();
  loaded_ = false;
}

}  // namespace anim
