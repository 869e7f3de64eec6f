// What a scene routine needs from the saver window that runs it.
#pragma once

namespace anim {

class Compositor;

class SceneHost {
 public:
  virtual ~SceneHost() = default;
  virtual int Width() = 0;   // the saver window's size, which is the screen's
  virtual int Height() = 0;
  virtual int Random(int n) = 0;  // uniform 0..n-1; 0 for n <= 0
  virtual void Pause(int ms) = 0;  // returns early once an exit is requested
  virtual void PlayClip(int index) = 0;  // clip index 1..21, once, when sound is on
  virtual void LoopClip(int index) = 0;  // the same, repeating
  virtual void StopAllSound() = 0;       // whether or not sound is on
  virtual bool ExitRequested() = 0;
  virtual bool& Busy() = 0;  // a scene runs
  virtual Compositor& Sprites() = 0;
};

}  // namespace anim
