#include "hosts/qt/qt_sound.h"

#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QString>

#include <algorithm>
#include <cstring>

namespace qthost {

// Plays one clip from memory; a looping clip wraps around inside the device, so the seam has no
// gap.
class ClipDevice : public QIODevice {
 public:
  ClipDevice(const port::PcmView& clip, bool loop) : clip_(clip), loop_(loop) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  bool AllRead() const { return !loop_ && pos_ == clip_.bytes; }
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

namespace {

// The sound backend reports a missing or failing server on stderr. Here a missing server means
// silence, so those reports are dropped; every other message goes on as before.
QtMessageHandler previousHandler = nullptr;

void QuietSoundBackend(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("PulseAudioService:")) ||
      message.startsWith(QLatin1String("QPulseAudioSink:")))
    return;
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

// The sink's buffer: large enough that the sink is fed a few times a second, not every few
// milliseconds; a new clip still starts at once, since the clip lies in memory.
constexpr int kBufferMs = 500;

}  // namespace

QtSound::QtSound() {
  release_.setSingleShot(true);
  release_.callOnTimeout([this] {
    if (sink_ && sink_->state() == QAudio::IdleState) Stop();
  });
}

QtSound::~QtSound() { Stop(); }

QAudioDevice QtSound::Output() {
  if (!started_) {
    started_ = true;
    previousHandler = qInstallMessageHandler(QuietSoundBackend);
  }
  // The sound server's device list is refreshed in the background whenever the server's sinks
  // change, and reads as empty meanwhile: keep the last output known.
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return lastOutput_;
  lastOutput_ = device;
  return device;
}

void QtSound::Play(const port::PcmView& clip, bool loop) {
  Stop();
  if (clip.data == nullptr || clip.bytes == 0) return;
  QAudioFormat format;
  format.setSampleRate(clip.sampleRate);
  format.setChannelCount(clip.channels);
  format.setSampleFormat(clip.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  const QAudioDevice output = Output();
  if (output.isNull()) return;  // no sound server: silence
  if (!sink_ || format != sinkFormat_ || output != sinkOutput_) {
    sink_ = std::make_unique<QAudioSink>(output, format);
    sinkFormat_ = format;
    sinkOutput_ = output;
    // The sink runs dry while its buffer still plays: the stream goes once that has played too.
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
      if (state == QAudio::IdleState && source_ && source_->AllRead()) release_.start(kBufferMs + 250);
    });
  }
  source_ = std::make_unique<ClipDevice>(clip, loop);
  // Asked anew for every clip: left alone, the sink takes the size the server granted last time,
  // which shrinks from clip to clip until the sink no longer keeps up.
  sink_->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
  sink_->start(source_.get());
}

void QtSound::Stop() {
  release_.stop();
  if (sink_ && sink_->state() != QAudio::StoppedState) sink_->stop();
  source_.reset();
}

}  // namespace qthost
