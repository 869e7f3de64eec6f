#include "runtime/host_access.h"

#include <cstdlib>

namespace rt {
namespace {
port::Host* g_host = nullptr;
}

port::Host& Host() {
  if (g_host == nullptr) std::abort();  // a host is installed before anything runs
  return *g_host;
}

void SetHost(port::Host* host) { g_host = host; }

}  // namespace rt
