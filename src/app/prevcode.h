// The single-instance test.
#pragma once

namespace app {

inline constexpr const char* kInstanceMarker = "WobbinBear";

// True when another instance of the program already holds the marker. The first instance keeps it
// until its process ends, however it ends.
bool PrevInstance();

}  // namespace app
