#include "util/bitmap_resource.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/dib.h"
#include "runtime/resources.h"

namespace utils {

std::optional<rt::Surface> LoadBitmapResource(int id) {
  const std::span<const std::uint8_t> dib = rt::FindResource(rt::kBitmapType, id);
  if (dib.empty()) return std::nullopt;
  // The reader wants a whole file: put a file header in front. Only its type counts; the other
  // twelve bytes stay zero.
  std::vector<std::uint8_t> file(14 + dib.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  std::memcpy(file.data() + 14, dib.data(), dib.size());
  return rt::DecodeBmp(file);
}

}  // namespace utils
