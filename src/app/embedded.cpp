/*
 * Recognises the switches that put the show inside an existing window, then plays it there.
 * ParseEmbedRequest looks at the first argument: no value means that it is none of these switches
 * and the normal start goes on, while a returned request carries exactly one of the framework
 * flag, a window or an error. RunEmbedded takes that request, finds the window and runs the
 * application loop, returning 2 for a malformed switch, 1 for a missing window and 0 after a show.
 */
#include "app/embedded.h"

#include <cstdio>
#include <limits>

#include "runtime/application.h"
#include "runtime/host_access.h"
#include "saver/embedded_form.h"

namespace app {

namespace {

// A window id in decimal or 0x hex, whole and non-zero.
std::optional<port::NativeWindow> ParseWindowId(const std::string& text) {
  std::size_t i = 0;
  unsigned base = 10;
  // A bare "0x" is too short for this test, so it is read as decimal and refused at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  }
  if (i >= text.size()) return std::nullopt;
  port::NativeWindow value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
    // Tests before multiplying, because the product could wrap round to some other window's id. If
    // the type had 32 bits, 429496729 could still take a 5 (4294967295) but not a 6.
    if (value > (std::numeric_limits<port::NativeWindow>::max() - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  // Zero is how RunEmbedded recognises that there is no window, so "0" and "0x0" are refused here.
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<EmbedRequest> ParseEmbedRequest(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  EmbedRequest request;
  if (first == "-root" || first == "--root") {
    request.frameworkWindow = true;
    return request;
  }
  std::string id;
  if (first == "-window-id" || first == "--window-id") {
    if (arguments.size() < 2) {
      request.error = first + " needs a window id";
      return request;
    }
    id = arguments[1];
  } else if (first.starts_with("--window-id=")) {
    // 12 is the length of "--window-id="; an empty rest fails in ParseWindowId and gives the error
    // text.
    id = first.substr(12);
  } else if (first.starts_with("-window-id=")) {
    id = first.substr(11);
  } else {
    return std::nullopt;
  }
  if (auto window = ParseWindowId(id))
    request.window = *window;
  else
    request.error = "'" + id + "' is not a window id (decimal, or hex after 0x)";
  return request;
}

int RunEmbedded(const EmbedRequest& request) {
  if (!request.error.empty()) {
    std::fprintf(stderr, "zindle: %s\n", request.error.c_str());
    return 2;
  }
  port::Host& host = rt::Host();
  host.WatchTermination();
  const port::NativeWindow window = request.frameworkWindow ? host.FrameworkWindow() : request.window;
  int width = 0, height = 0;
  // The size is asked for only to learn whether the window exists; a zero id never reaches that
  // call.
  if (window == 0 || !host.NativeWindowSize(window, width, height)) {
    if (request.frameworkWindow)
      std::fputs("zindle: no window to play in\n", stderr);
    else
      std::fprintf(stderr, "zindle: there is no window 0x%llx\n",
                   static_cast<unsigned long long>(window));
    return 1;
  }
  rt::TApplication& application = rt::Application();
  application.CreateForm(saver::FormEmbedded, window);
  application.Run();
  return 0;
}

}  // namespace app
