// A quick look at the X screen for the end-to-end scripts, far cheaper than an image tool per poll.
//   screen_probe grab FILE     stores the root window's pixels in FILE
//   screen_probe diff FILE     prints how many pixels of the root window differ from FILE
//   screen_probe desktop       sets the root window's background to a picture with detail
//                              everywhere, so a shifted or scaled copy of it shows
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

Shot Grab(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  Shot shot;
  XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes,
                            ZPixmap);
  if (image == nullptr) return shot;  // empty: the screen could not be read
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y) {
    std::uint32_t* out = shot.pixels.data() + static_cast<std::size_t>(y) * shot.width;
    if (image->bits_per_pixel == 32) {
      std::memcpy(out, image->data + static_cast<std::size_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(shot.width) * 4);
      for (int x = 0; x < shot.width; ++x) out[x] &= 0xFFFFFF;
    } else {
      for (int x = 0; x < shot.width; ++x)
        out[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return shot;
}

bool Save(const Shot& shot, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const std::int32_t size[2] = {shot.width, shot.height};
  out.write(reinterpret_cast<const char*>(size), sizeof size);
  out.write(reinterpret_cast<const char*>(shot.pixels.data()),
            static_cast<std::streamsize>(shot.pixels.size() * 4));
  return static_cast<bool>(out);
}

bool Load(Shot& shot, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::int32_t size[2] = {0, 0};
  if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] < 0 || size[1] < 0)
    return false;
  shot.width = size[0];
  shot.height = size[1];
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(shot.pixels.data()),
                                   static_cast<std::streamsize>(shot.pixels.size() * 4)));
}

std::uint32_t Hash(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  return v ^ (v >> 16);
}

// Soft colour fields in blocks of 16 pixels with a fine grain on top: every pixel differs from
// its neighbours, so no shift or scaling of the picture looks like the picture itself.
std::uint32_t DesktopPixel(int x, int y) {
  const std::uint32_t block = Hash(static_cast<std::uint32_t>(x / 16) * 7919u +
                                   static_cast<std::uint32_t>(y / 16) * 104729u);
  const std::uint32_t grain = Hash(static_cast<std::uint32_t>(x) * 73856093u ^
                                   static_cast<std::uint32_t>(y) * 19349663u);
  std::uint32_t pixel = 0;
  for (int c = 0; c < 3; ++c) {
    const int base = static_cast<int>((block >> (8 * c)) & 0xFF) / 2 + 64;
    const int fine = static_cast<int>((grain >> (8 * c)) & 0x3F) - 32;
    pixel |= static_cast<std::uint32_t>(base + fine) << (8 * c);
  }
  return pixel;
}

int SetDesktop(Display* display) {
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  const int depth = DefaultDepth(display, screen);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, nullptr,
                               width, height, 32, 0);
  if (image == nullptr) return 1;
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line),
                                               static_cast<std::size_t>(height)));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) XPutPixel(image, x, y, DesktopPixel(x, y));
  const Pixmap pixmap = XCreatePixmap(display, root, width, height, depth);
  const GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
  XSetWindowBackgroundPixmap(display, root, pixmap);
  XClearWindow(display, root);
  XFreeGC(display, gc);
  XFreePixmap(display, pixmap);  // the root window keeps its own reference
  XDestroyImage(image);
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (!((command == "grab" || command == "diff") && argc == 3) && !(command == "desktop" && argc == 2)) {
    std::cerr << "usage: screen_probe grab FILE | diff FILE | desktop\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "screen_probe: cannot open the display\n";
    return 1;
  }
  int status = 0;
  if (command == "desktop") {
    status = SetDesktop(display);
  } else if (command == "grab") {
    const Shot shot = Grab(display);
    status = !shot.pixels.empty() && Save(shot, argv[2]) ? 0 : 1;
  } else {
    Shot reference;
    if (!Load(reference, argv[2])) {
      std::cerr << "screen_probe: cannot read " << argv[2] << "\n";
      status = 1;
    } else {
      const Shot now = Grab(display);
      if (now.pixels.empty()) {
        std::cerr << "screen_probe: cannot read the screen\n";
        status = 1;
      } else if (now.width != reference.width || now.height != reference.height) {
        std::cout << static_cast<long long>(now.width) * now.height << "\n";  // every pixel
      } else {
        long long differing = 0;
        for (std::size_t i = 0; i < now.pixels.size(); ++i)
          differing += now.pixels[i] != reference.pixels[i];
        std::cout << differing << "\n";
      }
    }
  }
  XCloseDisplay(display);
  return status;
}
