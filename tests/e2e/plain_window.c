/* A plain window of another client: a solid background and no drawing of its own, so whatever
 * shows in it was drawn by someone else.
 *   plain_window WIDTH HEIGHT [RRGGBB]
 * Prints the window's id in hex once it is mapped, then serves the connection until killed. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s WIDTH HEIGHT [RRGGBB]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "%s: no display\n", argv[0]);
    return 1;
  }
  const unsigned long colour = argc > 3 ? strtoul(argv[3], NULL, 16) : 0x336699;
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                      (unsigned)atoi(argv[1]), (unsigned)atoi(argv[2]), 0, 0, colour);
  XStoreName(display, window, "plain");
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XEvent event;
  do XNextEvent(display, &event); while (event.type != MapNotify);
  printf("0x%lx\n", window);
  fflush(stdout);
  for (;;) XNextEvent(display, &event);
}
