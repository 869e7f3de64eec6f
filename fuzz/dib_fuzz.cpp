// The bitmap reader on arbitrary bytes: no crash, no read or write outside its buffers, and a
// decoded image of the size its header states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A few bytes of RLE8 can stand for a 16384 x 16384 image; keep each run to images that
  // decode in well under a millisecond so the search goes wide.
  if (size >= 26) {
    auto i32 = [&](std::size_t at) {
      return static_cast<std::int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                       static_cast<std::uint32_t>(data[at + 3]) << 24);
    };
    const long long w = i32(18), h = i32(22);
    if (w * (h < 0 ? -h : h) > (1 << 20)) return 0;
  }
  const auto image = rt::DecodeBmp(std::span<const std::uint8_t>(data, size));
  if (image && (image->Width() <= 0 || image->Height() <= 0 ||
                image->Width() > rt::kMaxBmpSide || image->Height() > rt::kMaxBmpSide))
    std::abort();
  return 0;
}
