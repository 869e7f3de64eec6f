// A small X client for the end-to-end tests: it holds or tries the keyboard and pointer grabs,
// and maps a window of its own, as another program on the desktop would.
//   xprobe hold              grabs keyboard and pointer, prints "held", keeps them until stdin ends
//   xprobe try               exit 0 when the keyboard could be grabbed (released at once), 1 when
//                            another client holds it, 2 on any other failure
//   xprobe window NAME X Y W H [override]
//                            maps a red window there (unmanaged with "override") until killed
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Hold(Display* display) {
  const Window root = DefaultRootWindow(display);
  for (;;) {
    const int k = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int p = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                               None, None, CurrentTime);
    if (k == GrabSuccess && p == GrabSuccess) break;
    usleep(20000);
  }
  XSync(display, False);
  std::puts("held");
  std::fflush(stdout);
  char buffer[64];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return 0;
}

int Try(Display* display) {
  const int k = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                              GrabModeAsync, CurrentTime);
  if (k == GrabSuccess) {
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return 0;
  }
  return k == AlreadyGrabbed || k == GrabFrozen ? 1 : 2;
}

int MapWindow(Display* display, int argc, char** argv) {
  if (argc < 7) return 2;
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0xFF0000;
  attributes.override_redirect = argc > 7 && std::strcmp(argv[7], "override") == 0;
  const Window w =
      XCreateWindow(display, RootWindow(display, screen), std::atoi(argv[3]), std::atoi(argv[4]),
                    std::atoi(argv[5]), std::atoi(argv[6]), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XStoreName(display, w, argv[2]);
  XMapRaised(display, w);
  XSync(display, False);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  // The display going away ends the probe quietly.
  XSetIOErrorHandler([](Display*) -> int { std::_Exit(0); });
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const std::string what = argv[1];
  if (what == "hold") return Hold(display);
  if (what == "try") return Try(display);
  if (what == "window") return MapWindow(display, argc, argv);
  return 2;
}
