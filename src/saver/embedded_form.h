// The show inside a window of another program (a saver framework's window, a settings program's
// preview): the same scheduler, scenes, sound and blanking as the saver window, drawn into the
// given window at its size. No splash, no gate, no grab and no input: the owner ends the show, by
// closing the window or asking the program to end. A window smaller than the virtual screen shows
// the virtual screen scaled down to fit, without sound.
#pragma once

#include "port/host.h"
#include "runtime/surface.h"
#include "saver/main_form.h"

namespace saver {

inline constexpr int kVirtualWidth = 640;
inline constexpr int kVirtualHeight = 480;

class TFormEmbedded : public TFormMain {
 public:
  explicit TFormEmbedded(port::NativeWindow parent);

  void FormCloseQuery(bool& canClose) override;
  void FormKeyDown(int key, unsigned shift) override {}
  void FormMouseDown(int button, unsigned shift, int x, int y) override {}
  void FormMouseMove(unsigned shift, int x, int y) override {}
  void FormResize(int clientWidth, int clientHeight) override;
  void WMEraseBkgnd() override;
  void Present(port::Rect rect) override;

  // True while the window is smaller than the virtual screen and shows it scaled down.
  bool Shrunk() const { return shrunk_; }

 protected:
  void TakeSnapshot() override;
  void HoldScreen(bool hold) override {}
  // A window inside another program's is never the active one; the show plays all the same.
  bool CountsAsActive() override { return true; }

 private:
  void ChooseLayout(int windowWidth, int windowHeight);
  void ApplyPendingSize();
  void BindSurface();

  port::NativeWindow parent_;
  bool soundSetting_ = false;
  bool shrunk_ = false;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  port::Rect fit_;       // where the virtual screen lies in the window while shrunk
  rt::Surface shown_;    // what the window shows while shrunk
  port::ImageView bound_;  // the pixels the host was last given
  bool pending_ = false;
  int pendingWidth_ = 0;
  int pendingHeight_ = 0;
};

extern TFormEmbedded* FormEmbedded;

}  // namespace saver
