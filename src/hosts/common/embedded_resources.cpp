/*
 * Walks the table from the front, comparing type names by content; the first match wins, and no
 * match gives an empty span.
 */
#include "hosts/common/embedded_resources.h"

namespace hosts {

std::span<const std::uint8_t> FindEmbeddedResource(std::string_view type, int id) {
  for (const EmbeddedResource* r = kEmbeddedResources; r->type != nullptr; ++r)
    if (r->id == id && type == r->type) return {r->begin, r->end};
  return {};
}

}  // namespace hosts
