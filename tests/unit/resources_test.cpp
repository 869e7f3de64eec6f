// The resources the program carries, against the media catalogue: every frame at its size and in
// its format, without a halo round its silhouette; every clip in its format and at its length;
// the pictures at their sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>

#include "hosts/fake/fake_host.h"
#include "runtime/dib.h"
#include "runtime/host_access.h"
#include "runtime/resources.h"
#include "runtime/wave.h"
#include "support/catalogue.h"
#include "util/bitmap_resource.h"

namespace {

using testing_support::ClipCatalogue;
using testing_support::FrameCatalogue;
using testing_support::FrameSize;

// Holds the embedded bitmaps, clips and pictures to the catalogue's sizes and lengths. The tests
// fetch raw bytes by type and id, read header fields with the two little-endian readers, then
// decode the same resource, so that header and decoder must agree. The fixture installs a fake
// host before each test and withdraws it afterwards. The readers do no bounds checks, so a test
// has to establish that the bytes are there first.
std::int32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened to unsigned before its shift, since a value of 0x80 or more shifted by
  // 24 would not fit an int.
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}
int Le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }

class Resources : public ::testing::Test {
 protected:
  void SetUp() override { rt::SetHost(&host); }
  // The host is a member of the fixture, so the global pointer is cleared before the object dies.
  void TearDown() override { rt::SetHost(nullptr); }
  fake::FakeHost host;
};

TEST_F(Resources, EveryFrameIsAHeaderlessRle8BitmapOfItsCataloguedSize) {
  int frames = 0;
  for (const auto& [base, sizes] : FrameCatalogue()) {
    for (std::size_t k = 1; k <= sizes.size(); ++k) {
      // Ids in a set start one above its base: sizes[0] belongs to base + 1.
      const int id = base + static_cast<int>(k);
      const FrameSize want = sizes[k - 1];
      const auto bytes = rt::FindResource(rt::kBitmapType, id);
      // A 40-byte info header and 256 palette entries of 4 bytes make 1064 bytes. The assertion
      // stops the test before the reads below could run past a shorter resource.
      ASSERT_GE(bytes.size(), 40u + 1024u) << id;
      // 0x4D42 is the letters BM, which open a bitmap file header; a bare info header starts with
      // its own size, 40.
      EXPECT_NE(bytes[0] | bytes[1] << 8, 0x4D42) << id << ": a file header was left in";
      EXPECT_EQ(Le32(bytes, 0), 40) << id;            // info header size
      EXPECT_EQ(Le32(bytes, 4), want.w) << id;        // width
      EXPECT_EQ(Le32(bytes, 8), want.h) << id;        // positive height: rows bottom-up
      EXPECT_EQ(Le16(bytes, 12), 1) << id;            // planes
      EXPECT_EQ(Le16(bytes, 14), 8) << id;            // bits per pixel
      EXPECT_EQ(Le32(bytes, 16), 1) << id;            // RLE8
      const std::int32_t used = Le32(bytes, 32);
      // Zero is the format's way of saying the full palette, 256 entries at 8 bits.
      EXPECT_TRUE(used == 0 || used == 256) << id << ": colours used " << used;
      const auto frame = utils::LoadBitmapResource(id);
      ASSERT_TRUE(frame) << id;
      EXPECT_EQ(frame->Width(), want.w) << id;
      EXPECT_EQ(frame->Height(), want.h) << id;
      ++frames;
    }
    // The id after the last one must be empty, so a frame added without a catalogue entry is
    // noticed.
    EXPECT_TRUE(rt::FindResource(rt::kBitmapType, base + static_cast<int>(sizes.size()) + 1).empty())
        << "a frame past the set " << base;
  }
  // The total catches a set dropped from the catalogue, which the loop alone would pass over.
  EXPECT_EQ(frames, 124);
}

// Pure white is transparent, so an almost-white pixel on the silhouette would show as a pale
// halo over a dark desktop; and a character needs some opaque pixels at all.
TEST_F(Resources, NoFrameHasAHaloRoundItsSilhouette) {
  auto nearWhite = [](rt::Pixel p) {
    // Each channel has to reach 230: 0xE6E6E6 counts as near white, 0xFFFFE5 does not, as its blue
    // is 229.
    return (p >> 16 & 255) >= 230 && (p >> 8 & 255) >= 230 && (p & 255) >= 230;
  };
  for (const auto& [base, sizes] : FrameCatalogue()) {
    for (std::size_t k = 1; k <= sizes.size(); ++k) {
      const int id = base + static_cast<int>(k);
      const auto frame = utils::LoadBitmapResource(id);
      ASSERT_TRUE(frame) << id;
      int opaque = 0, halo = 0;
      for (int y = 0; y < frame->Height(); ++y)
        for (int x = 0; x < frame->Width(); ++x) {
          const rt::Pixel p = frame->At(x, y);
          if (p == rt::kWhite) continue;
          ++opaque;
          bool edge = false;
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // A neighbour outside the frame does not count as transparent, so touching the frame's
            // border does not by itself make a pixel an edge.
            if (nx >= 0 && ny >= 0 && nx < frame->Width() && ny < frame->Height() &&
                frame->At(nx, ny) == rt::kWhite)
              edge = true;
          }
          if (edge && nearWhite(p)) ++halo;
        }
      // A 100 by 100 frame needs more than 500 opaque pixels.
      EXPECT_GT(opaque, frame->Width() * frame->Height() / 20) << id << " is almost empty";
      EXPECT_EQ(halo, 0) << id << " has near-white pixels on its silhouette";
    }
  }
}

TEST_F(Resources, EveryClipIsMono8BitPcmAt11025HzOfItsCataloguedLength) {
  for (const auto& [id, ms] : ClipCatalogue()) {
    const auto bytes = rt::FindResource(rt::kWaveType, id);
    const auto pcm = rt::ParseWave(bytes);
    ASSERT_TRUE(pcm) << id;
    EXPECT_EQ(pcm->sampleRate, 11025) << id;
    EXPECT_EQ(pcm->channels, 1) << id;
    EXPECT_EQ(pcm->bitsPerSample, 8) << id;
    // Mono 8-bit sound takes one byte per sample, so 22050 bytes last 2000 ms.
    const double length = static_cast<double>(pcm->bytes) * 1000.0 / 11025.0;
    EXPECT_NEAR(length, ms, 10.0) << id;
  }
  EXPECT_TRUE(rt::FindResource(rt::kWaveType, 100).empty());
  EXPECT_TRUE(rt::FindResource(rt::kWaveType, 122).empty());
}

TEST_F(Resources, ThePicturesHaveTheirSizes) {
  struct Case {
    int id, w, h;
  } cases[] = {{rt::kPictureBrovin, 188, 134},
               {rt::kPictureIcon, 32, 32},
               {rt::kPicturePadlock, 32, 32},
               {rt::kPictureOkGlyph, 36, 18}};
  for (const Case& c : cases) {
    const auto bytes = rt::FindResource(rt::kPictureType, c.id);
    ASSERT_FALSE(bytes.empty()) << c.id;
    // Pictures keep their 14-byte file header, so the bit depth that frames hold at offset 14 is
    // at 28 here.
    EXPECT_EQ(Le16(bytes, 28), 8) << c.id << ": 256 colours";
    const auto picture = rt::DecodeBmp(bytes);
    ASSERT_TRUE(picture) << c.id;
    EXPECT_EQ(picture->Width(), c.w) << c.id;
    EXPECT_EQ(picture->Height(), c.h) << c.id;
    EXPECT_EQ(picture->At(0, 0), rt::kWhite) << c.id << ": white background";
  }
}

}  // namespace
