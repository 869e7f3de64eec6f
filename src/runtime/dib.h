// Our own reader for device-independent bitmaps, so that every host shows the same pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "runtime/surface.h"

namespace rt {

// Decodes a BMP file image: the 14-byte file header, an info header of 40 bytes or more, the
// colour table and the pixels.
//
// - Of the file header only the type "BM" counts; the pixels are found right after the info
//   header and the colour table (colours-used entries, or 2^bits when that field is 0), never
//   through the stored offset.
// - Uncompressed 1, 4, 8, 24 and 32 bits per pixel, and RLE8 (8 bits): encoded and absolute
//   runs, end of line, end of bitmap, delta. Rows bottom-up (height > 0) or top-down (< 0).
// - Pixels that an RLE8 stream skips with a delta or an end of line take colour index 0, as the
//   common decoders do; so do the rows after an early end of bitmap.
// - A colour index beyond the colour table gives black.
// - Anything malformed gives none: no "BM", a header that does not fit or names an unsupported
//   format, width or height 0, negative (width) or above 16384, more than 256 colours, pixel
//   data that ends early, an RLE8 run past its row or past the last row, an RLE8 stream without
//   its end of bitmap. Sizes are checked before anything is allocated, and nothing is read or
//   written outside the input and the result.
std::optional<Surface> DecodeBmp(std::span<const std::uint8_t> fileBytes);

inline constexpr int kMaxBmpSide = 16384;

}  // namespace rt
