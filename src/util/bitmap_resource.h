// Frame bitmaps from the program's resources.
#pragma once

#include <optional>

#include "runtime/surface.h"

namespace utils {

// The bitmap resource `id` (type BITMAP: a device-independent bitmap without its file header),
// decoded; none when it is missing or cannot be read.
std::optional<rt::Surface> LoadBitmapResource(int id);

}  // namespace utils
