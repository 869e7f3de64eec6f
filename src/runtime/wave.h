// RIFF WAVE images: finds the format and the PCM data of a clip held in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "port/host.h"

namespace rt {

// The PCM samples of a WAVE image (pointing into it), or none when it is not PCM WAVE.
std::optional<port::PcmView> ParseWave(std::span<const std::uint8_t> image);

}  // namespace rt
