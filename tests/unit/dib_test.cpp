// The bitmap reader and the bitmap-resource loader.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/fake/fake_host.h"
#include "runtime/dib.h"
#include "runtime/host_access.h"
#include "runtime/resources.h"
#include "util/bitmap_resource.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Indices = std::vector<std::vector<int>>;  // rows top-down

// The colour of index i in the test colour tables: every index a different colour.
rt::Pixel Pal(int i) { return rt::Rgb(i, (i * 7 + 3) & 255, 255 - i); }

struct Header {
  int width = 0;
  int height = 0;
  int bits = 8;
  std::uint32_t compression = 0;
  std::uint32_t infoSize = 40;
  std::uint32_t coloursUsed = 0;
  int tableEntries = 256;  // entries actually written
  int planes = 1;
};

void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}

// A BMP file. The file header's size and offset fields carry nonsense on purpose: the reader
// must not use them.
Bytes Bmp(const Header& h, const Bytes& data) {
  Bytes b = {'B', 'M'};
  Put32(b, 0xDEADBEEF);
  Put32(b, 0x12345678);
  Put32(b, 0xFFFFFFFF);
  Put32(b, h.infoSize);
  Put32(b, static_cast<std::uint32_t>(h.width));
  Put32(b, static_cast<std::uint32_t>(h.height));
  Put16(b, h.planes);
  Put16(b, h.bits);
  Put32(b, h.compression);
  Put32(b, static_cast<std::uint32_t>(data.size()));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, h.coloursUsed);
  Put32(b, 0);
  b.resize(14 + h.infoSize, 0xEE);  // the rest of a larger info header
  for (int i = 0; i < h.tableEntries; ++i) {
    const rt::Pixel p = Pal(i);
    b.insert(b.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                       static_cast<std::uint8_t>(p >> 16), 0});
  }
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

rt::Surface Expected(const Indices& rows) {
  rt::Surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Set(x, y, Pal(rows[y][x]));
  return s;
}

// Uncompressed 8-bit rows as stored, each padded to 4 bytes.
Bytes Rows8(const Indices& storedOrder) {
  Bytes d;
  for (const auto& row : storedOrder) {
    for (int v : row) d.push_back(static_cast<std::uint8_t>(v));
    while (d.size() % 4) d.push_back(0xAB);
  }
  return d;
}

Indices Reversed(Indices rows) { return {rows.rbegin(), rows.rend()}; }

void ExpectImage(const std::optional<rt::Surface>& got, const rt::Surface& want) {
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->Width(), want.Width());
  ASSERT_EQ(got->Height(), want.Height());
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x)
      ASSERT_EQ(got->At(x, y), want.At(x, y)) << "at (" << x << ", " << y << ")";
}

const Indices kImage = {{1, 2, 3}, {4, 5, 6}, {7, 8, 200}};  // 3 wide: each row padded by one

TEST(DibUncompressed, EightBitBottomUpAndTopDown) {
  ExpectImage(rt::DecodeBmp(Bmp({.width = 3, .height = 3}, Rows8(Reversed(kImage)))),
              Expected(kImage));
  ExpectImage(rt::DecodeBmp(Bmp({.width = 3, .height = -3}, Rows8(kImage))), Expected(kImage));
  // The last row may come without its padding.
  Bytes unpadded = Rows8(Reversed(kImage));
  unpadded.pop_back();
  ExpectImage(rt::DecodeBmp(Bmp({.width = 3, .height = 3}, unpadded)), Expected(kImage));
}

TEST(DibUncompressed, PixelsFollowAShortColourTableAndALongInfoHeader) {
  // Four colours used: the pixels start 16 bytes after the info header, whatever the offset says.
  const Indices img = {{0, 1}, {2, 3}};
  ExpectImage(rt::DecodeBmp(Bmp({.width = 2, .height = -2, .coloursUsed = 4, .tableEntries = 4},
                                Rows8(img))),
              Expected(img));
  ExpectImage(rt::DecodeBmp(Bmp({.width = 2, .height = -2, .infoSize = 124, .coloursUsed = 4,
                                 .tableEntries = 4},
                                Rows8(img))),
              Expected(img));
}

TEST(DibUncompressed, IndexBeyondTheColourTableIsBlack) {
  auto got = rt::DecodeBmp(
      Bmp({.width = 2, .height = 1, .coloursUsed = 2, .tableEntries = 2}, {1, 9, 0, 0}));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->At(0, 0), Pal(1));
  EXPECT_EQ(got->At(1, 0), rt::kBlack);
}

TEST(DibUncompressed, OtherBitCounts) {
  // 1 and 4 bits pack from the high bits; 24 and 32 bits store blue, green, red.
  auto one = rt::DecodeBmp(Bmp({.width = 10, .height = 1, .bits = 1, .tableEntries = 2},
                               {0b10110000, 0b01000000, 0, 0}));
  ASSERT_TRUE(one);
  const int oneWant[10] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 1};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(one->At(x, 0), Pal(oneWant[x])) << x;

  auto four = rt::DecodeBmp(
      Bmp({.width = 3, .height = 1, .bits = 4, .tableEntries = 16}, {0x3A, 0x70, 0, 0}));
  ASSERT_TRUE(four);
  EXPECT_EQ(four->At(0, 0), Pal(3));
  EXPECT_EQ(four->At(1, 0), Pal(10));
  EXPECT_EQ(four->At(2, 0), Pal(7));

  // Two rows of 24 bits, bottom-up, 6 bytes each padded to 8.
  auto rgb = rt::DecodeBmp(Bmp({.width = 2, .height = 2, .bits = 24, .tableEntries = 0},
                               {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->At(0, 1), rt::Rgb(3, 2, 1));
  EXPECT_EQ(rgb->At(1, 1), rt::Rgb(6, 5, 4));
  EXPECT_EQ(rgb->At(0, 0), rt::Rgb(9, 8, 7));
  EXPECT_EQ(rgb->At(1, 0), rt::Rgb(12, 11, 10));

  auto argb = rt::DecodeBmp(
      Bmp({.width = 1, .height = -1, .bits = 32, .tableEntries = 0}, {10, 20, 30, 77}));
  ASSERT_TRUE(argb);
  EXPECT_EQ(argb->At(0, 0), rt::Rgb(30, 20, 10));  // the fourth byte is not alpha
}

// RLE8 streams of a 6 x 4 image.
constexpr std::uint32_t kRle8 = 1;
Header Rle(int height) { return {.width = 6, .height = height, .compression = kRle8}; }

TEST(DibRle8, EncodedAndAbsoluteRunsBottomUpAndTopDown) {
  const Bytes stream = {
      6, 9,                      // stored row 0: an encoded run of the whole row
      0, 0,                      // end of line
      0, 3, 4, 5, 6, 0,          // absolute run of 3 (odd: padded), then
      3, 1,                      // an encoded run of 3
      0, 0,                      //
      2, 7, 0, 4, 1, 2, 3, 4,    // encoded run, then an even absolute run
      0, 0,                      //
      1, 8, 0, 5, 10, 11, 12, 13, 14, 0,  // 1 + absolute 5 (padded)
      0, 0, 0, 1};               // end of line, end of bitmap
  const Indices stored = {
      {9, 9, 9, 9, 9, 9}, {4, 5, 6, 1, 1, 1}, {7, 7, 1, 2, 3, 4}, {8, 10, 11, 12, 13, 14}};
  ExpectImage(rt::DecodeBmp(Bmp(Rle(4), stream)), Expected(Reversed(stored)));
  ExpectImage(rt::DecodeBmp(Bmp(Rle(-4), stream)), Expected(stored));
}

TEST(DibRle8, SkippedPixelsTakeIndexZero) {
  const Bytes stream = {
      2, 5,        // row 0: 5 5, then the end of line skips 4 pixels
      0, 0,        //
      0, 2, 3, 1,  // delta: 3 right, 1 up, to row 2 at x = 3
      1, 6,        // row 2: x = 3
      0, 2, 1, 0,  // delta: 1 right, same row
      1, 7,        // row 2: x = 5
      0, 1};       // end of bitmap: row 3 and the rest stay index 0
  const Indices stored = {
      {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 6, 0, 7}, {0, 0, 0, 0, 0, 0}};
  ExpectImage(rt::DecodeBmp(Bmp(Rle(4), stream)), Expected(Reversed(stored)));
  ExpectImage(rt::DecodeBmp(Bmp(Rle(-4), stream)), Expected(stored));
}

TEST(DibRle8, DeltaToTheEndOfTheImageThenEndOfBitmap) {
  // Moving to just past the last row is allowed as long as nothing is drawn there.
  const Bytes stream = {6, 2, 0, 2, 0, 4, 0, 1};
  auto got = rt::DecodeBmp(Bmp(Rle(4), stream));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->At(0, 3), Pal(2));
  EXPECT_EQ(got->At(0, 0), Pal(0));
}

struct Malformed {
  std::string name;
  Bytes file;
};

Bytes Truncated(Bytes b, std::size_t by) {
  b.resize(b.size() - by);
  return b;
}

Bytes Patched32(Bytes b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 255;
  return b;
}

std::vector<Malformed> MalformedCases() {
  const Bytes good8 = Rows8(Reversed(kImage));
  const Header h8{.width = 3, .height = 3};
  auto with = [&](auto change) {
    Header h = h8;
    change(h);
    return Bmp(h, good8);
  };
  Bytes badType = Bmp(h8, good8);
  badType[1] = 'A';
  std::vector<Malformed> cases = {
      {"empty", {}},
      {"file header only", Truncated(Bmp(h8, good8), Bmp(h8, good8).size() - 14)},
      {"info header cut short", Truncated(Bmp(h8, {}), 256 * 4 + 1)},
      {"type not BM", badType},
      {"core info header", with([](Header& h) { h.infoSize = 12; })},
      {"info header past the end", Patched32(Bmp(h8, good8), 14, 100000)},
      {"width 0", with([](Header& h) { h.width = 0; })},
      {"negative width", with([](Header& h) { h.width = -3; })},
      {"width above 16384", with([](Header& h) { h.width = 16385; })},
      {"height 0", with([](Header& h) { h.height = 0; })},
      {"height above 16384", with([](Header& h) { h.height = 16385; })},
      {"top-down height above 16384", with([](Header& h) { h.height = -16385; })},
      {"most negative height", with([](Header& h) { h.height = INT_MIN; })},
      {"two planes", with([](Header& h) { h.planes = 2; })},
      {"16 bits", with([](Header& h) { h.bits = 16; })},
      {"RLE4", with([](Header& h) { h.compression = 2; })},
      {"bit fields", with([](Header& h) { h.compression = 3; })},
      {"RLE8 at 4 bits", with([](Header& h) {
         h.bits = 4;
         h.compression = kRle8;
       })},
      {"257 colours", with([](Header& h) { h.coloursUsed = 257; })},
      // 256 colours announced, 200 written, and the 4 pixel bytes cannot make up the rest.
      {"colour table cut short", Bmp({.width = 1, .height = 1, .tableEntries = 200}, {0, 0, 0, 0})},
      {"uncompressed pixels cut short", Truncated(Bmp(h8, good8), 2)},
      {"huge image with no pixels", Bmp({.width = 16384, .height = 16384}, {})},
  };
  // RLE8 on the 6 x 4 image.
  const std::vector<std::pair<std::string, Bytes>> streams = {
      {"empty stream", {}},
      {"one byte", {6}},
      {"no end of bitmap", {6, 1, 0, 0}},
      {"encoded run past the row", {7, 1, 0, 1}},
      {"runs adding up past the row", {4, 1, 3, 1, 0, 1}},
      {"absolute run past the row", {2, 1, 0, 5, 1, 2, 3, 4, 5, 0, 0, 1}},
      {"absolute run cut short", {0, 5, 1, 2, 3}},
      {"absolute run without its padding", {0, 5, 1, 2, 3, 4, 5}},
      {"delta cut short", {0, 2, 1}},
      {"delta past the row", {3, 1, 0, 2, 4, 0, 0, 1}},
      {"delta past the image", {0, 2, 0, 5, 0, 1}},
      {"run after the last row",
       {6, 1, 0, 0, 6, 1, 0, 0, 6, 1, 0, 0, 6, 1, 0, 0, 1, 1, 0, 1}},
      {"end of line after the last row",
       {6, 1, 0, 0, 6, 1, 0, 0, 6, 1, 0, 0, 6, 1, 0, 0, 0, 0, 0, 1}},
      {"run at the end of a delta to the end", {0, 2, 0, 4, 1, 1, 0, 1}},
  };
  for (const auto& [name, stream] : streams) cases.push_back({"RLE8 " + name, Bmp(Rle(4), stream)});
  return cases;
}

TEST(DibMalformed, GivesNone) {
  for (const Malformed& c : MalformedCases())
    EXPECT_FALSE(rt::DecodeBmp(c.file).has_value()) << c.name;
}

TEST(DibMalformed, EveryPrefixOfAGoodFileIsRejected) {
  // Cutting an RLE8 file anywhere must never read past the cut (the sanitizer build checks) and
  // must give none: the stream loses its end of bitmap.
  const Bytes file = Bmp(Rle(2), {0, 3, 4, 5, 6, 0, 3, 1, 0, 0, 6, 2, 0, 0, 0, 1});
  ASSERT_TRUE(rt::DecodeBmp(file));
  for (std::size_t n = 0; n < file.size(); ++n) {
    const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(rt::DecodeBmp(prefix)) << n << " bytes";
  }
}

// The loader: a headerless DIB resource, as the build embeds the frames.
class DibResource : public ::testing::Test {
 protected:
  void SetUp() override { rt::SetHost(&host_); }
  void TearDown() override { rt::SetHost(nullptr); }
  fake::FakeHost host_;
};

TEST_F(DibResource, DecodesTheResourceWithoutItsFileHeader) {
  const Bytes file = Bmp({.width = 3, .height = 3}, Rows8(Reversed(kImage)));
  host_.AddResource("BITMAP", 77001, Bytes(file.begin() + 14, file.end()));
  ExpectImage(utils::LoadBitmapResource(77001), Expected(kImage));
}

TEST_F(DibResource, MissingOrUnreadableGivesNone) {
  EXPECT_FALSE(utils::LoadBitmapResource(77002));
  const Bytes file = Bmp(Rle(4), {7, 1, 0, 1});
  host_.AddResource("BITMAP", 77003, Bytes(file.begin() + 14, file.end()));
  EXPECT_FALSE(utils::LoadBitmapResource(77003));
  // A resource of another type under the same id is not a frame.
  host_.AddResource("WAV", 77004, Bytes(file.begin() + 14, file.end()));
  EXPECT_FALSE(utils::LoadBitmapResource(77004));
}

}  // namespace
