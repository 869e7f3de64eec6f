#include "util/settings.h"

#include <string>

#include "runtime/exception.h"
#include "runtime/host_access.h"
#include "util/ini_file.h"

namespace utils {
namespace {

int ReadInt(const IniFile& file, std::string_view section, std::string_view key, int fallback) {
  const std::optional<std::string> text = file.Get(section, key);
  if (!text) return fallback;
  return ParseProfileInt(*text).value_or(fallback);
}

int ReadMainInt(std::string_view key, int fallback) {
  return ReadInt(LoadIniFile(IniPath()), kMainSection, key, fallback);
}

[[noreturn]] void FailWrite(const std::string& path) {
  throw rt::Exception("Unable to write to " + path);
}

void WriteMainValue(std::string_view key, std::string_view value) {
  const std::string path = IniPath();
  if (!UpdateIniFile(path, [&](IniFile& file) { return file.Set(kMainSection, key, value); }).ok) {
    FailWrite(path);
  }
}

void WriteMainFlag(std::string_view key, bool value) { WriteMainValue(key, value ? "1" : "0"); }

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool DecodeHex(std::string_view text, std::span<std::uint8_t> out) {
  if (text.size() != out.size() * 2) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = HexValue(text[2 * i]);
    const int lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return true;
}

void AppendHex(std::string& out, std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0xF];
  }
}

// Equal lengths are public; the bytes are compared without an early exit.
bool EqualConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  if (a.size() != b.size()) return false;
  volatile std::uint8_t diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff = diff | (a[i] ^ b[i]);
  return diff == 0;
}

bool CheckLegacyPassword(std::string_view stored, std::string_view candidate) {
  if (stored.size() != candidate.size()) return false;
  volatile std::uint8_t diff = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto decoded = static_cast<std::uint8_t>(static_cast<std::uint8_t>(stored[i]) -
                                                   kLegacyPasswordOffset);
    diff = diff | (decoded ^ static_cast<std::uint8_t>(candidate[i]));
  }
  return diff == 0;
}

}  // namespace

std::string IniDirectory() {
  std::string dir = rt::Host().SettingsDirectory();
  // The host promises a separator at the end; an empty answer falls back to the working
  // directory rather than to the file system's root.
  if (dir.empty()) return "./";
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

std::string IniPath() { return IniDirectory() + std::string(kIniFileName); }

bool GetBlank() { return ReadMainInt(kKeyBlank, kDefaultBlank) == 1; }
void SetBlank(bool value) { WriteMainFlag(kKeyBlank, value); }

int GetDelay() { return ReadMainInt(kKeyDelay, kDefaultDelay); }
void SetDelay(int minutes) { WriteMainValue(kKeyDelay, std::to_string(minutes)); }

bool GetSound() { return ReadMainInt(kKeySound, kDefaultSound) == 1; }
void SetSound(bool value) { WriteMainFlag(kKeySound, value); }

bool GetUsePassword() { return ReadMainInt(kKeyUsePassword, kDefaultUsePassword) == 1; }
void SetUsePassword(bool value) { WriteMainFlag(kKeyUsePassword, value); }

bool GetBye() { return ReadMainInt(kKeyBye, kDefaultBye) == 1; }
void SetBye(bool value) { WriteMainFlag(kKeyBye, value); }

std::optional<PasswordDigest> ParsePasswordDigest(std::string_view value) {
  const std::size_t first = value.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = value.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view salt = value.substr(0, first);
  const std::string_view count = value.substr(first + 1, second - first - 1);
  const std::string_view key = value.substr(second + 1);

  PasswordDigest digest;
  if (!DecodeHex(salt, digest.salt) || !DecodeHex(key, digest.key)) return std::nullopt;
  if (count.empty() || count.size() > 10) return std::nullopt;
  for (char c : count) {
    if (c < '0' || c > '9') return std::nullopt;
    digest.iterations = digest.iterations * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (digest.iterations == 0) return std::nullopt;
  return digest;
}

std::string FormatPasswordDigest(const PasswordDigest& digest) {
  std::string out;
  AppendHex(out, digest.salt);
  out += ':';
  out += std::to_string(digest.iterations);
  out += ':';
  AppendHex(out, digest.key);
  return out;
}

bool CheckPassword(std::string_view candidate) {
  std::string stored = LoadIniFile(IniPath()).Get(kMainSection, kKeyPassword).value_or("");
  if (stored.size() > kMaxPasswordValueChars) stored.resize(kMaxPasswordValueChars);

  // The empty candidate asks whether a password is set; no derivation is needed to answer.
  if (candidate.empty() || stored.empty()) return candidate.empty() && stored.empty();

  if (const std::optional<PasswordDigest> digest = ParsePasswordDigest(stored)) {
    std::array<std::uint8_t, kPasswordKeyBytes> derived{};
    if (!rt::Host().Pbkdf2Sha256(candidate, digest->salt, digest->iterations, derived)) {
      return false;  // a count the host cannot run verifies nothing
    }
    return EqualConstantTime(derived, digest->key);
  }
  return CheckLegacyPassword(stored, candidate);
}

void SetPassword(std::string_view password) {
  const std::string path = IniPath();
  std::string value;
  if (!password.empty()) {
    PasswordDigest digest;
    digest.iterations = kPasswordIterations;
    // Without a fresh salt or a key there is nothing sound to store: the old value stays.
    if (!rt::Host().RandomBytes(digest.salt.data(), digest.salt.size()) ||
        !rt::Host().Pbkdf2Sha256(password, digest.salt, digest.iterations, digest.key)) {
      FailWrite(path);
    }
    value = FormatPasswordDigest(digest);
  }
  if (!UpdateIniFile(path,
                     [&](IniFile& file) { return file.Set(kMainSection, kKeyPassword, value); })
           .ok) {
    FailWrite(path);
  }
}

void ReadScenes(std::span<bool> enabled) {
  const IniFile file = LoadIniFile(IniPath());
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    const int value = ReadInt(file, kScenesSection, std::to_string(i), kDefaultScene);
    enabled[i] = (static_cast<unsigned>(value) & 0xFFu) != 0;
  }
}

void WriteScenes(std::span<const bool> enabled) {
  const std::string path = IniPath();
  const bool written = UpdateIniFile(path, [&](IniFile& file) {
    for (std::size_t i = 0; i < enabled.size(); ++i) {
      if (!file.Set(kScenesSection, std::to_string(i), enabled[i] ? "1" : "0")) return false;
    }
    return true;
  }).ok;
  if (!written) FailWrite(path);
}

}  // namespace utils
