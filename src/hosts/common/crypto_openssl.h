// The settings store's crypto on OpenSSL, shared by every host that links OpenSSL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace hosts {

// Fills `out` with `count` bytes from the operating system's cryptographic source.
bool OpenSslRandomBytes(std::uint8_t* out, std::size_t count);

// PBKDF2 with HMAC-SHA-256 over the password's bytes. False when `iterations` is 0 or beyond
// INT_MAX (OpenSSL counts in int), or a length does not fit the library's int.
bool OpenSslPbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                         std::uint64_t iterations, std::span<std::uint8_t> key);

}  // namespace hosts
