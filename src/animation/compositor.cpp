#include "animation/compositor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "util/bitmap_resource.h"

namespace anim {
namespace {

constexpr std::size_t kPx = sizeof(rt::Pixel);

// Positions come from scene paths; keep sums of them inside int.
int Sat(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Where a copy's rows meet the buffer: buffer rows first..last, none when empty.
struct RowSpan {
  int first = INT_MAX;
  int last = INT_MIN;
  RowSpan() = default;
  RowSpan(const rt::CopyRegion& c, int firstBufferRow) {
    if (!c.Empty()) {
      first = firstBufferRow;
      last = firstBufferRow + c.h - 1;
    }
  }
  bool Has(int row) const { return row >= first && row <= last; }
};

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
  if (scaled_) return LoadFramesScaled(baseId, count, bufferWidth, bufferHeight);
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
  if (scaled_) return FillBufferScaled();
  if (!loaded_) return;
  rt::Copy(buffer_, 0, 0, window_, sceneLeft_, sceneTop_, buffer_.Width(), buffer_.Height());
}

void Compositor::DrawFrame(const Frame* frame, int newX, int newY, int oldX, int oldY) {
  if (scaled_) return DrawFrameScaled(frame, newX, newY, oldX, oldY);
  if (!loaded_) return;
  if (frame == nullptr) {
    if (!save_) return;
    const int x = Sat(static_cast<long long>(sceneLeft_) + oldX);
    const int y = Sat(static_cast<long long>(sceneTop_) + oldY);
    rt::Copy(window_, x, y, *save_, 0, 0, sceneWidth_, sceneHeight_);
    return Present({x, y, sceneWidth_, sceneHeight_});
  }

  const bool firstDraw = !save_;
  if (firstDraw) save_.emplace(sceneWidth_, sceneHeight_);
  rt::Surface& save = *save_;
  const int bw = buffer_.Width(), bh = buffer_.Height();

  // The four steps, each a copy clipped by the one rule: put the background of the previous draw
  // back (not on the first draw), save the box at the new place, compose the frame there, and
  // present the rectangle centred on the new box that reaches the old one.
  const rt::CopyRegion putBack =
      firstDraw ? rt::CopyRegion{}
                : rt::ClipCopy(save.Width(), save.Height(), bw, bh, 0, 0, oldX, oldY,
                               sceneWidth_, sceneHeight_);
  // Drawn in place, the save would copy back exactly what the put-back just wrote.
  const bool inPlace = !firstDraw && newX == oldX && newY == oldY;
  const rt::CopyRegion saveBox =
      inPlace ? rt::CopyRegion{}
              : rt::ClipCopy(bw, bh, save.Width(), save.Height(), newX, newY, 0, 0, sceneWidth_,
                             sceneHeight_);
  const rt::CopyRegion compose = rt::ClipCopy(frame->Width(), frame->Height(), bw, bh, 0, 0, newX,
                                              newY, frame->Width(), frame->Height());
  const long long dx = std::llabs(static_cast<long long>(newX) - oldX);
  const long long dy = std::llabs(static_cast<long long>(newY) - oldY);
  const int px = Sat(newX - dx), py = Sat(newY - dy);
  const int pw = Sat(sceneWidth_ + 2 * dx), ph = Sat(sceneHeight_ + 2 * dy);
  const int wx = Sat(static_cast<long long>(sceneLeft_) + px);
  const int wy = Sat(static_cast<long long>(sceneTop_) + py);
  const rt::CopyRegion present =
      rt::ClipCopy(bw, bh, window_.Width(), window_.Height(), px, py, wx, wy, pw, ph);

  // Every step keeps to its buffer row, so the steps run in one pass over the rows while each
  // row is at hand. The one dependency across rows: the put-back reads save row r at buffer row
  // oldY + r and the save overwrites it at newY + r, so the pass runs downwards when the sprite
  // moves down and upwards when it moves up.
  const RowSpan pb(putBack, putBack.dy), sv(saveBox, saveBox.sy), cp(compose, compose.dy),
      pr(present, present.sy);
  const int first = std::min({pb.first, sv.first, cp.first, pr.first});
  const int last = std::max({pb.last, sv.last, cp.last, pr.last});
  const int step = newY >= oldY ? 1 : -1;
  for (int b = step > 0 ? first : last; first <= last && b >= first && b <= last; b += step) {
    rt::Pixel* row = buffer_.Row(b);
    if (pb.Has(b))
      std::memcpy(row + putBack.dx, save.Row(putBack.sy + b - pb.first) + putBack.sx,
                  putBack.w * kPx);
    if (sv.Has(b))
      std::memcpy(save.Row(saveBox.dy + b - sv.first) + saveBox.dx, row + saveBox.sx,
                  saveBox.w * kPx);
    if (cp.Has(b)) {
      // Opaque runs replace the buffer, white leaves it: what the XOR, AND NOT mask, XOR passes
      // give, in one pass over the frame's runs.
      const int fy = compose.sy + b - cp.first;
      const rt::Pixel* src = frame->Pixels().Row(fy);
      rt::Pixel* dst = row + (compose.dx - compose.sx);
      const int x0 = compose.sx, x1 = compose.sx + compose.w;
      for (const Frame::Run& run : frame->RowRuns(fy)) {
        const int a = std::max(run.x, x0), e = std::min(run.x + run.length, x1);
        if (a < e) std::memcpy(dst + a, src + a, static_cast<std::size_t>(e - a) * kPx);
      }
    }
    if (pr.Has(b))
      std::memcpy(window_.Row(present.dy + b - pr.first) + present.dx, row + present.sx,
                  present.w * kPx);
  }
  Present({wx, wy, pw, ph});
}

void Compositor::Present(port::Rect r) {
  if (present_) present_(r);
}

void Compositor::FreeFrames(int count) {
  if (scaled_) return FreeFramesScaled(count);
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
