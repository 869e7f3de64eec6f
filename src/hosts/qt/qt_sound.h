// The Qt host's sound: clips played asynchronously from memory on the sound server's default
// output.
#pragma once

#include <QAudioDevice>
#include <memory>

#include "port/host.h"

class QAudioSink;
class QIODevice;

namespace qthost {

class QtSound {
 public:
  QtSound();
  ~QtSound();
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  void Play(const port::PcmView& clip, bool loop);  // cuts off any clip that plays
  void Stop();

 private:
  // One sink playing one clip from memory.
  std::unique_ptr<QAudioSink> audio_;
  std::unique_ptr<QIODevice> source_;
  QAudioDevice lastOutput_;
};

}  // namespace qthost
