// The one host the runtime talks to, installed by main() or by a test.
#pragma once

#include "port/host.h"

namespace rt {

port::Host& Host();
void SetHost(port::Host* host);

}  // namespace rt
