// The colour-depth test of the program's start.
#pragma once

namespace utils {

int ScreenColourBits();  // bits per pixel of the screen

}  // namespace utils
