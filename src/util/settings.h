// The settings store: the saver's options, password and scene flags in ZINDLE.INI in the host's
// settings directory. No state: every call opens the file anew, so each read sees the last write
// of any process. Reads never fail and never write; a refused write throws rt::Exception with
// "Unable to write to <full path>" and leaves the file as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "util/ini_file.h"

namespace utils {

inline constexpr std::string_view kIniFileName = "ZINDLE.INI";
inline constexpr std::string_view kMainSection = "ZINDLE";
inline constexpr std::string_view kScenesSection = "Scenes";
inline constexpr std::string_view kKeyBlank = "BLANK";
inline constexpr std::string_view kKeyDelay = "DELAY";
inline constexpr std::string_view kKeySound = "SOUND";
inline constexpr std::string_view kKeyUsePassword = "UsePassword";
inline constexpr std::string_view kKeyBye = "Bye";
inline constexpr std::string_view kKeyPassword = "PASSWORD";
// Scene n is stored under the key n - 1 in decimal, "0" to "18".

inline constexpr int kDefaultBlank = 1;
inline constexpr int kDefaultDelay = 5;
inline constexpr int kDefaultSound = 1;
inline constexpr int kDefaultUsePassword = 0;
inline constexpr int kDefaultBye = 1;
inline constexpr int kDefaultScene = 1;

// PBKDF2-HMAC-SHA-256 rounds that SetPassword writes. Verification uses the count a value carries.
inline constexpr std::uint64_t kPasswordIterations = 600000;
// A stored count above this verifies nothing, at once: derivations of billions of rounds would
// freeze the prompt for minutes, and no value that we write comes near it.
inline constexpr std::uint64_t kMaxPasswordIterations = 10000000;
inline constexpr std::size_t kPasswordSaltBytes = 16;
inline constexpr std::size_t kPasswordKeyBytes = 32;
// The older stored form: each character raised by this constant, modulo 256. Read, never written.
inline constexpr std::uint8_t kLegacyPasswordOffset = 0x2A;
// Only the first this many characters of a stored password value count.
inline constexpr std::size_t kMaxPasswordValueChars = 255;

// The settings directory, ending in a separator; empty when the system names none. Then reads
// give the defaults and every write is refused with the reason.
std::string IniDirectory();
// IniDirectory() + kIniFileName, or empty when there is no directory.
std::string IniPath();

bool GetBlank();
void SetBlank(bool value);
int GetDelay();  // minutes, as stored: no range check
void SetDelay(int minutes);
bool GetSound();
void SetSound(bool value);
bool GetUsePassword();
void SetUsePassword(bool value);
bool GetBye();
void SetBye(bool value);

// True when `candidate` is the stored password; for the empty candidate, true exactly when no
// password is stored. Compares bytes: no case folding, no trimming.
bool CheckPassword(std::string_view candidate);
// Stores a fresh digest of `password`; the empty string stores no password.
void SetPassword(std::string_view password);

// Element i is scene i + 1: key "i" of section "Scenes", enabled when its lowest byte is not 0.
void ReadScenes(std::span<bool> enabled);
void WriteScenes(std::span<const bool> enabled);

// The same rules over a document in memory; the operations above apply them to the file.
int ReadMainInt(const IniFile& file, std::string_view key, int fallback);
bool ReadMainFlag(const IniFile& file, std::string_view key, int fallback);  // true for 1 only
void ReadScenes(const IniFile& file, std::span<bool> enabled);
bool WriteScenes(IniFile& file, std::span<const bool> enabled);  // false: refused, see Set
// Counts above `maxIterations` verify nothing, without a derivation.
bool CheckPassword(const IniFile& file, std::string_view candidate, std::uint64_t maxIterations);

// The digest form of a stored password: 32 hex digits of salt, ':', the iteration count in
// 1 to 10 decimal digits and not zero, ':', 64 hex digits of key. Either case of hex is read.
struct PasswordDigest {
  std::array<std::uint8_t, kPasswordSaltBytes> salt{};
  std::uint64_t iterations = 0;
  std::array<std::uint8_t, kPasswordKeyBytes> key{};
};
std::optional<PasswordDigest> ParsePasswordDigest(std::string_view value);
std::string FormatPasswordDigest(const PasswordDigest& digest);  // lower-case hex

}  // namespace utils
