#include "hosts/qt/qt_sound.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

namespace qthost {

namespace {

// Plays one clip from memory; a looping clip wraps around inside the device, so the seam has no
// gap.
class ClipDevice : public QIODevice {
 public:
  ClipDevice(const port::PcmView& clip, bool loop) : clip_(clip), loop_(loop) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return loop_ ? (1 << 20) : static_cast<qint64>(clip_.bytes - pos_) + QIODevice::bytesAvailable();
  }

 protected:
  qint64 readData(char* data, qint64 max) override {
    qint64 n = 0;
    while (n < max && clip_.bytes > 0) {
      if (pos_ == clip_.bytes) {
        if (!loop_) break;
        pos_ = 0;
      }
      const qint64 chunk = std::min<qint64>(max - n, static_cast<qint64>(clip_.bytes - pos_));
      std::memcpy(data + n, clip_.data + pos_, static_cast<std::size_t>(chunk));
      pos_ += static_cast<std::size_t>(chunk);
      n += chunk;
    }
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  port::PcmView clip_;
  bool loop_;
  std::size_t pos_ = 0;
};

}  // namespace

QtSound::QtSound() {
  // The sound server's devices are learnt in the background: ask early, so the first clip of the
  // show finds them.
  lastOutput_ = QMediaDevices::defaultAudioOutput();
}

QtSound::~QtSound() { Stop(); }

void QtSound::Play(const port::PcmView& clip, bool loop) {
  Stop();
  if (clip.data == nullptr) return;
  QAudioFormat format;
  format.setSampleRate(clip.sampleRate);
  format.setChannelCount(clip.channels);
  format.setSampleFormat(clip.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  // The sound server's default output. Its device list is refreshed in the background whenever
  // the server's sinks change, and reads as empty meanwhile: keep the last one known.
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) device = lastOutput_;
  if (device.isNull()) return;  // no sound server: silence
  lastOutput_ = device;
  audio_ = std::make_unique<QAudioSink>(device, format);
  auto source = std::make_unique<ClipDevice>(clip, loop);
  audio_->start(source.get());
  source_ = std::move(source);
}

void QtSound::Stop() {
  if (audio_) audio_->stop();
  audio_.reset();
  source_.reset();
}

}  // namespace qthost
