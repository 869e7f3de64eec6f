// Resources carried by the program: by type and integer id.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rt {

// Resource types.
inline constexpr std::string_view kBitmapType = "BITMAP";    // headerless 8-bit DIB frames
inline constexpr std::string_view kWaveType = "WAV";         // RIFF WAVE clips
inline constexpr std::string_view kPictureType = "PICTURE";  // BMP files with their header

// Picture ids.
inline constexpr int kPictureBrovin = 1;
inline constexpr int kPictureIcon = 2;
inline constexpr int kPicturePadlock = 3;
inline constexpr int kPictureOkGlyph = 4;

// Through the host: what the running program carries (tests may add their own); empty when the
// resource does not exist.
std::span<const std::uint8_t> FindResource(std::string_view type, int id);

}  // namespace rt
