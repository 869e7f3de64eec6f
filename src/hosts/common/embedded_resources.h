// The resources compiled into the executable (generated table), for the hosts to serve.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hosts {

struct EmbeddedResource {
  const char* type;
  int id;
  const unsigned char* begin;
  const unsigned char* end;
};
extern const EmbeddedResource kEmbeddedResources[];  // ends with a null type

std::span<const std::uint8_t> FindEmbeddedResource(std::string_view type, int id);

}  // namespace hosts
