/*
 * Walks a RIFF image chunk by chunk until sample data follows a PCM format, and returns a view
 * into the caller's bytes, which must outlive it.
 */
#include "runtime/wave.h"

#include <cstring>

namespace rt {
namespace {
std::uint32_t Le32(const std::uint8_t* p) {
  // The top byte is widened first, since an int of 128 or more shifted by 24 would run into the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<port::PcmView> ParseWave(std::span<const std::uint8_t> image) {
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 ||
      std::memcmp(image.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  port::PcmView pcm;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= image.size()) {
    const std::uint8_t* chunk = image.data() + pos;
    const std::uint32_t size = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = image.size() - body;
    // Both the stated size and the bytes left are tested, so the reads below, up to chunk byte 23,
    // stay inside the image.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      if (Le16(chunk + 8) != 1) return std::nullopt;  // PCM only
      pcm.channels = Le16(chunk + 10);
      pcm.sampleRate = static_cast<int>(Le32(chunk + 12));
      pcm.bitsPerSample = Le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      pcm.data = image.data() + body;
      pcm.bytes = size < available ? size : available;  // a short file plays what it has
      if (pcm.channels < 1 || pcm.sampleRate <= 0 ||
          (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16))
        return std::nullopt;
      return pcm;
    }
    if (size > available) break;
    // Chunks start on even offsets: a body at 20 with size 5 leads to 26, past one pad byte.
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace rt
