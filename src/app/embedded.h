// Starting the show inside a given window: the switches saver frameworks pass.
//   -root, --root                the framework's window (on X11 $XSCREENSAVER_WINDOW, else the root)
//   -window-id ID, --window-id ID   that window; ID in decimal or 0x hex
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "port/host.h"

namespace app {

struct EmbedRequest {
  bool frameworkWindow = false;  // -root: the host names the window
  port::NativeWindow window = 0;
  std::string error;  // set when the switch is malformed
};

// The request that the command line makes, when its first argument is one of these switches.
std::optional<EmbedRequest> ParseEmbedRequest(const std::vector<std::string>& arguments);

// Plays the show inside the requested window until its owner ends it; the process's exit code.
int RunEmbedded(const EmbedRequest& request);

}  // namespace app
