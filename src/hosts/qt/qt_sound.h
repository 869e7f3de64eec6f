// The Qt host's sound: clips played asynchronously from memory on the sound server's default
// output. Nothing of the sound system starts before the first clip, so a run that plays none
// (setup, a show with sound off) never connects to a sound server.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QTimer>
#include <memory>

#include "port/host.h"

class QAudioSink;

namespace qthost {

class ClipDevice;

class QtSound {
 public:
  QtSound();
  ~QtSound();
  QtSound(const QtSound&) = delete;
  QtSound& operator=(const QtSound&) = delete;

  void Play(const port::PcmView& clip, bool loop);  // cuts off any clip that plays
  void Stop();

 private:
  QAudioDevice Output();  // the server's default output, or a null device without a server

  bool started_ = false;
  QAudioDevice lastOutput_;
  // One sink, kept while the clips keep its format and output. Between clips it holds no stream
  // on the server: a clip played out lets its stream go.
  std::unique_ptr<QAudioSink> sink_;
  QAudioFormat sinkFormat_;
  QAudioDevice sinkOutput_;
  std::unique_ptr<ClipDevice> source_;
  QTimer release_;
};

}  // namespace qthost
