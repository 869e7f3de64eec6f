/*
 * Hands resource lookups by type and id to the installed host.
 */
#include "runtime/resources.h"

#include "runtime/host_access.h"

namespace rt {

std::span<const std::uint8_t> FindResource(std::string_view type, int id) {
  return Host().FindResource(type, id);
}

}  // namespace rt
