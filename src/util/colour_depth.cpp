/*
 * Asks the host for the screen's depth anew on each call.
 */
#include "util/colour_depth.h"

#include "runtime/host_access.h"

namespace utils {

int ScreenColourBits() { return rt::Host().ScreenDepth(); }

}  // namespace utils
