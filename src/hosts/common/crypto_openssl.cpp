/*
 * Fits size_t lengths and a 64-bit iteration count to OpenSSL calls that take int. Random requests
 * are split into chunks that fit, while key derivation refuses what does not fit. In both, only a
 * return of 1 from OpenSSL counts as success.
 */
#include "hosts/common/crypto_openssl.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace hosts {

bool OpenSslRandomBytes(std::uint8_t* out, std::size_t count) {
  // RAND_bytes takes an int length, so large requests go in chunks.
  while (count > 0) {
    const std::size_t chunk = std::min<std::size_t>(count, INT_MAX);
    // On failure earlier chunks are already in the buffer, so the caller must not use its
    // contents.
    if (RAND_bytes(out, static_cast<int>(chunk)) != 1) return false;
    out += chunk;
    count -= chunk;
  }
  return true;
}

bool OpenSslPbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                         std::uint64_t iterations, std::span<std::uint8_t> key) {
  // Tested before the cast to int: 4294967297 (2^32 + 1) would otherwise narrow to a single
  // iteration.
  if (iterations == 0 || iterations > static_cast<std::uint64_t>(INT_MAX)) return false;
  if (password.size() > INT_MAX || salt.size() > INT_MAX || key.empty() || key.size() > INT_MAX) {
    return false;
  }
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), static_cast<int>(iterations),
                           EVP_sha256(), static_cast<int>(key.size()), key.data()) == 1;
}

}  // namespace hosts
