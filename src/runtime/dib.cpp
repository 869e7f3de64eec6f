#include "runtime/dib.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace rt {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

using Palette = std::array<Pixel, 256>;

// Stored rows are padded to 32 bits; the last one need not carry its padding.
std::size_t RowStride(int width, int bits) {
  return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}
std::size_t RgbDataSize(int width, int height, int bits) {
  return RowStride(width, bits) * static_cast<std::size_t>(height - 1) +
         (static_cast<std::size_t>(width) * bits + 7) / 8;
}

// Rows are numbered as stored; `topDown` says where stored row 0 goes.
Pixel* OutRow(Surface& s, int storedRow, bool topDown) {
  return s.Row(topDown ? storedRow : s.Height() - 1 - storedRow);
}

bool DecodeRgb(std::span<const std::uint8_t> data, int bits, const Palette& palette, bool topDown,
               Surface& out) {
  // The caller has checked that every row is there.
  const int w = out.Width(), h = out.Height();
  const std::size_t stride = RowStride(w, bits);
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* src = data.data() + stride * r;
    Pixel* dst = OutRow(out, r, topDown);
    switch (bits) {
      case 8:
        for (int x = 0; x < w; ++x) dst[x] = palette[src[x]];
        break;
      case 24:
        for (int x = 0; x < w; ++x, src += 3) dst[x] = Rgb(src[2], src[1], src[0]);
        break;
      case 32:
        for (int x = 0; x < w; ++x, src += 4) dst[x] = Rgb(src[2], src[1], src[0]);
        break;
      default: {  // 1 or 4: pixels packed from the high bits down
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1;
        for (int x = 0; x < w; ++x) {
          const int shift = 8 - bits * (x % perByte + 1);
          dst[x] = palette[(src[x / perByte] >> shift) & mask];
        }
      }
    }
  }
  return true;
}

bool DecodeRle8(std::span<const std::uint8_t> data, const Palette& palette, bool topDown,
                Surface& out) {
  const int w = out.Width(), h = out.Height();
  out.Fill(palette[0]);  // what deltas and ends of line skip
  std::size_t i = 0;
  int x = 0, row = 0;  // row as stored; row == h is just past the last one
  auto put = [&](int n, auto pixelAt) {
    if (row >= h || n > w - x) return false;
    Pixel* dst = OutRow(out, row, topDown) + x;
    for (int k = 0; k < n; ++k) dst[k] = pixelAt(k);
    x += n;
    return true;
  };
  while (data.size() - i >= 2) {
    const int count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      const Pixel p = palette[value];
      if (!put(count, [p](int) { return p; })) return false;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        if (row >= h) return false;
        x = 0;
        ++row;
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // delta: right and up (in stored order)
        if (data.size() - i < 2) return false;
        const int dx = data[i], dy = data[i + 1];
        i += 2;
        if (dx > w - x || dy > h - row) return false;
        x += dx;
        row += dy;
        break;
      }
      default: {  // absolute run of `value` indices, padded to a 16-bit boundary
        const std::size_t n = static_cast<std::size_t>(value) + (value & 1);
        if (data.size() - i < n) return false;
        const std::uint8_t* src = data.data() + i;
        if (!put(value, [&](int k) { return palette[src[k]]; })) return false;
        i += n;
      }
    }
  }
  return false;  // no end of bitmap
}

}  // namespace

std::optional<Surface> DecodeBmp(std::span<const std::uint8_t> fileBytes) {
  const std::size_t size = fileBytes.size();
  const std::uint8_t* b = fileBytes.data();
  if (size < kFileHeaderSize + kMinInfoSize || b[0] != 'B' || b[1] != 'M') return std::nullopt;

  const std::uint8_t* info = b + kFileHeaderSize;
  const std::uint32_t infoSize = U32(info);
  const std::int32_t width = I32(info + 4);
  const std::int32_t rawHeight = I32(info + 8);
  const std::uint16_t planes = U16(info + 12);
  const std::uint16_t bits = U16(info + 14);
  const std::uint32_t compression = U32(info + 16);
  const std::uint32_t coloursUsed = U32(info + 32);

  if (infoSize < kMinInfoSize || infoSize > size - kFileHeaderSize) return std::nullopt;
  if (planes != 1) return std::nullopt;
  const std::int64_t height = rawHeight < 0 ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (width <= 0 || width > kMaxBmpSide || height == 0 || height > kMaxBmpSide) return std::nullopt;
  const bool topDown = rawHeight < 0;

  const bool rle8 = compression == kBiRle8;
  if (rle8 ? bits != 8
           : compression != kBiRgb || (bits != 1 && bits != 4 && bits != 8 && bits != 24 &&
                                       bits != 32))
    return std::nullopt;
  if (coloursUsed > 256 || (bits <= 8 && coloursUsed > (1u << bits))) return std::nullopt;

  // Above 8 bits a colour table is only a hint for palette displays; it is skipped all the same.
  const std::size_t colours = coloursUsed != 0 ? coloursUsed : bits <= 8 ? (1u << bits) : 0;
  const std::size_t tableAt = kFileHeaderSize + infoSize;
  if (size - tableAt < colours * 4) return std::nullopt;

  Palette palette;
  palette.fill(kBlack);
  if (bits <= 8) {
    for (std::size_t c = 0; c < colours; ++c) {
      const std::uint8_t* q = b + tableAt + c * 4;  // blue, green, red, reserved
      palette[c] = Rgb(q[2], q[1], q[0]);
    }
  }
  const std::span<const std::uint8_t> data = fileBytes.subspan(tableAt + colours * 4);

  // Uncompressed pixels must all be there before the image is allocated.
  if (rle8 ? data.size() < 2 : data.size() < RgbDataSize(width, static_cast<int>(height), bits))
    return std::nullopt;

  Surface out(width, static_cast<int>(height));
  const bool ok = rle8 ? DecodeRle8(data, palette, topDown, out)
                       : DecodeRgb(data, bits, palette, topDown, out);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace rt
