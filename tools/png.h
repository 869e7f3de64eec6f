// A small PNG writer for developer tools: 8-bit RGB, each row Sub-filtered, one zlib stream of
// fixed-Huffman deflate with a simple hash-chain match finder. No libraries.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace png {

// Passing an earlier result as `crc` continues the checksum over further bytes, because the
// inversion on entry undoes the one on exit. The default 0 starts a new one.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      // The polynomial is in bit-reversed form, so the bits leave at the low end and the shifts go
      // right.
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

inline std::uint32_t Adler32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Reducing at every byte keeps both sums below 65521, so neither addition can overflow. For
    // the single byte 0x61 both sums are 98, giving 0x00620062; empty input gives 1.
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

namespace detail {

// Bits collect in `acc_` from the lowest position up, and each full byte goes to the caller's
// vector, which must outlive the writer. The last partial byte is written only by an explicit
// Flush.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Plain values go in least significant bit first.
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit(value >> i & 1);
  }
  // Huffman codes go in most significant bit first.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit(code >> i & 1);
  }
  void Flush() {
    // The unused high bits of a partial byte stay zero. On a byte boundary nothing is added, so an
    // extra call does no harm.
    if (used_) out_.push_back(acc_);
    acc_ = 0;
    used_ = 0;
  }

 private:
  void Bit(std::uint32_t b) {
    acc_ |= static_cast<std::uint8_t>(b << used_);
    if (++used_ == 8) Flush();
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t acc_ = 0;
  int used_ = 0;
};

// Takes a symbol of the shared literal and length alphabet: 0 to 255 are bytes, 256 ends the
// block, and 257 up are match lengths. Byte 65 becomes 0x71 in 8 bits, byte 200 becomes 0x1C8 in
// 9, and 256 is seven zero bits.
inline void Literal(BitWriter& w, int v) {
  if (v < 144)
    w.Code(0x30 + v, 8);
  else if (v < 256)
    w.Code(0x190 + v - 144, 9);
  else if (v < 280)
    w.Code(v - 256, 7);
  else
    w.Code(0xC0 + v - 280, 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768; smaller values would run the searches
// off the front of the tables. Length 20 at distance 100 gives symbol 269 with extra value 1 in 2
// bits, then distance code 13 with extra value 3 in 5 bits.
inline void Match(BitWriter& w, int length, int distance) {
  static constexpr int kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr int kDistBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                        33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  // Searching from the top gives length 258 its own symbol without extra bits, instead of 227 plus
  // 31.
  int l = 28;
  while (kLenBase[l] > length) --l;
  Literal(w, 257 + l);
  w.Bits(static_cast<std::uint32_t>(length - kLenBase[l]), kLenExtra[l]);
  int d = 29;
  while (kDistBase[d] > distance) --d;
  w.Code(static_cast<std::uint32_t>(d), 5);
  w.Bits(static_cast<std::uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

}  // namespace detail

// A zlib stream of `data`: one fixed-Huffman deflate block.
inline std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& data) {
  constexpr int kWindow = 32768, kMaxMatch = 258, kHashBits = 15, kChain = 24;
  std::vector<std::uint8_t> out = {0x78, 0x01};
  detail::BitWriter w(out);
  w.Bits(1, 1);  // the final block
  w.Bits(1, 2);  // fixed Huffman codes
  const std::size_t n = data.size();
  // `head` holds the newest position for each hash and `prev` links every position to the one
  // before it with the same hash; -1 ends a chain. Positions are stored as int, so the input
  // length must fit one.
  std::vector<int> head(1 << kHashBits, -1), prev(n, -1);
  auto hash = [&](std::size_t i) {
    // Reads three bytes, so callers must make sure that i + 2 is inside the data. Different
    // triples may share a hash, which is harmless because candidates are compared byte by byte.
    return (data[i] << 10 ^ data[i + 1] << 5 ^ data[i + 2]) & ((1 << kHashBits) - 1);
  };
  auto insert = [&](std::size_t i) {
    if (i + 2 >= n) return;
    const int h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  std::size_t i = 0;
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + 2 < n) {
      int cand = head[hash(i)];
      for (int steps = 0; cand >= 0 && steps < kChain; ++steps, cand = prev[cand]) {
        const std::size_t c = static_cast<std::size_t>(cand);
        // Chains run from newest to oldest, so once one candidate is too far back, the rest are
        // too.
        if (i - c > kWindow) break;
        int len = 0;
        // The match may run past i into the bytes it is producing, which the format allows. Ten
        // equal bytes become one literal and a match of length 9 at distance 1.
        const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, n - i));
        while (len < limit && data[c + len] == data[i + len]) ++len;
        // Only a strictly longer match replaces the best, so among equals the nearest is kept,
        // whose distance never takes more bits.
        if (len > bestLen) {
          bestLen = len;
          bestDist = static_cast<int>(i - c);
          if (len == limit) break;
        }
      }
    }
    if (bestLen >= 3) {
      detail::Match(w, bestLen, bestDist);
      // Positions inside the match are entered too, so later matches can start in the middle of
      // it.
      for (int k = 0; k < bestLen; ++k) insert(i + k);
      i += static_cast<std::size_t>(bestLen);
    } else {
      detail::Literal(w, data[i]);
      insert(i);
      ++i;
    }
  }
  detail::Literal(w, 256);
  // The checksum must start on a byte boundary. It covers the uncompressed data and goes out
  // highest byte first.
  w.Flush();
  const std::uint32_t adler = Adler32(data.data(), n);
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(adler >> s));
  return out;
}

// Encodes pixels 0xAARRGGBB (alpha ignored), `width` per row, as an RGB PNG file image.
inline std::vector<std::uint8_t> Encode(const std::uint32_t* pixels, int width, int height,
                                        int stride) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(1);  // Sub: each byte less the one a pixel to its left
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    // Each row starts with nothing to its left, so its first pixel is stored unchanged.
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      // The cast keeps the difference modulo 256: 0x10 after 0x20 is stored as 0xF0. It also drops
      // the higher channels left over by the shift.
      for (int s : {16, 8, 0})
        raw.push_back(static_cast<std::uint8_t>((p >> s) - (left >> s)));
      left = p;
    }
  }
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&file](const char* type, const std::vector<std::uint8_t>& body) {
    const std::uint32_t len = static_cast<std::uint32_t>(body.size());
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<std::uint8_t>(len >> s));
    // Taken after the length is written, because the CRC covers the chunk's type and body but not
    // its length.
    const std::size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), body.begin(), body.end());
    const std::uint32_t crc = Crc32(file.data() + start, file.size() - start);
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<std::uint8_t>(crc >> s));
  };
  std::vector<std::uint8_t> ihdr;
  for (std::uint32_t v : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<std::uint8_t>(v >> s));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  chunk("IHDR", ihdr);
  chunk("IDAT", Zlib(raw));
  chunk("IEND", {});
  return file;
}

inline bool Write(const std::string& path, const std::uint32_t* pixels, int width, int height,
                  int stride) {
  const std::vector<std::uint8_t> bytes = Encode(pixels, width, height, stride);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A path that could not be opened leaves the stream failed, so the write does nothing and the
  // result is false.
  return static_cast<bool>(out);
}

}  // namespace png
