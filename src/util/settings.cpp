/*
 * Turns the saver's options, its password and its scene flags into INI text and back. The
 * functions that take an IniFile hold the reading and writing rules, and the overloads without one
 * wrap them in a load or an update of the file. Reads go through LoadSettings() and fall back to a
 * default where a number is missing or malformed. Writes go through Update(), which turns a
 * refusal into an exception. A stored password is tried as a digest first and as the older shifted
 * text only when it does not parse as one.
 */
#include "util/settings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/exception.h"
#include "runtime/host_access.h"
#include "util/ini_file.h"

namespace utils {
namespace {

// Why nothing can be saved when the system names no settings directory.
constexpr std::string_view kNoDirectory =
    "there is no settings directory, since the system names no home directory for this user";

// No directory gives the same empty document as a missing or unreadable file, so callers get their
// defaults without an error branch.
IniFile LoadSettings() {
  const std::string path = IniPath();
  return path.empty() ? IniFile{} : LoadIniFile(path);
}

// With no directory there is no full path to show, so the message names the bare file name
// instead.
[[noreturn]] void FailWrite(const std::string& path, std::string_view reason) {
  const std::string shown = path.empty() ? std::string(kIniFileName) : path;
  throw rt::Exception("Unable to write to " + shown + ": " + std::string(reason));
}

// One read, the edit, one write; the reason of a refusal goes into the error.
void Update(const std::function<bool(IniFile&)>& edit) {
  const std::string path = IniPath();
  // Tested before the file is touched, so that the error carries the real reason and not a failure
  // to open an empty path.
  if (path.empty()) FailWrite(path, kNoDirectory);
  const IniWrite written = UpdateIniFile(path, edit);
  if (!written.ok) FailWrite(path, written.reason);
}

void WriteMainValue(std::string_view key, std::string_view value) {
  Update([&](IniFile& file) { return file.Set(kMainSection, key, value); });
}

void WriteMainFlag(std::string_view key, bool value) { WriteMainValue(key, value ? "1" : "0"); }

constexpr char kHexDigits[] = "0123456789abcdef";

// The result is 0 to 15, or -1 for any other character; DecodeHex relies on the negative sign to
// spot bad input.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length must match exactly, so an odd number of digits fails too. The high digit comes first:
// "4f" gives 4 << 4 | 15 = 79. On false, `out` may already be partly overwritten.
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
  // Differences are gathered with OR, so one unequal byte keeps the result nonzero whatever
  // follows. The volatile accumulator keeps the compiler from ending the loop early.
  volatile std::uint8_t diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff = diff | (a[i] ^ b[i]);
  return diff == 0;
}

bool CheckLegacyPassword(std::string_view stored, std::string_view candidate) {
  if (stored.size() != candidate.size()) return false;
  volatile std::uint8_t diff = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // The subtraction is done in int, and the outer cast brings it back modulo 256: 0x6B gives
    // 0x41, while 0x10 gives -26, which becomes 0xE6.
    const auto decoded = static_cast<std::uint8_t>(static_cast<std::uint8_t>(stored[i]) -
                                                   kLegacyPasswordOffset);
    diff = diff | (decoded ^ static_cast<std::uint8_t>(candidate[i]));
  }
  return diff == 0;
}

// The index that a key of section "Scenes" names: i exactly as std::to_string(i) writes it.
std::optional<std::size_t> SceneIndex(std::string_view key) {
  // Nine digits at most keep the sum below 1,000,000,000, so it cannot overflow. "0" passes but
  // "07" does not, since std::to_string would write "7".
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key.front() == '0')) return std::nullopt;
  std::size_t index = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return index;
}

// A scene is enabled when the lowest byte of its value is not 0.
bool SceneFlag(int value) { return (static_cast<unsigned>(value) & 0xFFu) != 0; }

}  // namespace

std::string IniDirectory() {
  std::string dir = rt::Host().SettingsDirectory();
  // No directory stays no directory: never the working directory, never a shared one.
  if (dir.empty()) return dir;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

std::string IniPath() {
  const std::string dir = IniDirectory();
  return dir.empty() ? dir : dir + std::string(kIniFileName);
}

// A missing key and a value that is no valid integer, the empty value included, both give
// `fallback`.
int ReadMainInt(const IniFile& file, std::string_view key, int fallback) {
  const std::optional<std::string> text = file.Get(kMainSection, key);
  if (!text) return fallback;
  return ParseProfileInt(*text).value_or(fallback);
}

// The fallback replaces only what does not parse: with a fallback of 1, "yes" reads as true but
// "2" as false.
bool ReadMainFlag(const IniFile& file, std::string_view key, int fallback) {
  return ReadMainInt(file, key, fallback) == 1;
}

bool GetBlank() { return ReadMainFlag(LoadSettings(), kKeyBlank, kDefaultBlank); }
void SetBlank(bool value) { WriteMainFlag(kKeyBlank, value); }

int GetDelay() { return ReadMainInt(LoadSettings(), kKeyDelay, kDefaultDelay); }
void SetDelay(int minutes) { WriteMainValue(kKeyDelay, std::to_string(minutes)); }

bool GetSound() { return ReadMainFlag(LoadSettings(), kKeySound, kDefaultSound); }
void SetSound(bool value) { WriteMainFlag(kKeySound, value); }

bool GetUsePassword() { return ReadMainFlag(LoadSettings(), kKeyUsePassword, kDefaultUsePassword); }
void SetUsePassword(bool value) { WriteMainFlag(kKeyUsePassword, value); }

bool GetBye() { return ReadMainFlag(LoadSettings(), kKeyBye, kDefaultBye); }
void SetBye(bool value) { WriteMainFlag(kKeyBye, value); }

// Splits at the first two colons; a third one lands in the key part, where hex decoding fails.
// CheckPassword takes nullopt to mean the older stored form.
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
  // Ten digits reach 9,999,999,999, which needs the 64-bit counter and cannot overflow it. Leading
  // zeros are accepted, but a count of all zeros is refused below.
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

bool CheckPassword(const IniFile& file, std::string_view candidate, std::uint64_t maxIterations) {
  std::string stored = file.Get(kMainSection, kKeyPassword).value_or("");
  // A digest has at most 32 + 1 + 10 + 1 + 64 = 108 characters, so this cut never shortens a valid
  // one.
  if (stored.size() > kMaxPasswordValueChars) stored.resize(kMaxPasswordValueChars);

  // The empty candidate asks whether a password is set; no derivation is needed to answer.
  if (candidate.empty() || stored.empty()) return candidate.empty() && stored.empty();

  // A value that parses as a digest is settled inside this branch and never reaches the older
  // comparison.
  if (const std::optional<PasswordDigest> digest = ParsePasswordDigest(stored)) {
    if (digest->iterations > maxIterations) return false;
    std::array<std::uint8_t, kPasswordKeyBytes> derived{};
    if (!rt::Host().Pbkdf2Sha256(candidate, digest->salt, digest->iterations, derived)) {
      return false;  // a count the host cannot run verifies nothing
    }
    return EqualConstantTime(derived, digest->key);
  }
  return CheckLegacyPassword(stored, candidate);
}

bool CheckPassword(std::string_view candidate) {
  return CheckPassword(LoadSettings(), candidate, kMaxPasswordIterations);
}

// An empty password skips the derivation and stores an empty value, which CheckPassword treats
// like a missing key. The file is updated last, after both host calls have succeeded.
void SetPassword(std::string_view password) {
  std::string value;
  if (!password.empty()) {
    PasswordDigest digest;
    digest.iterations = kPasswordIterations;
    // Without a fresh salt or a key there is nothing sound to store: the old value stays.
    if (!rt::Host().RandomBytes(digest.salt.data(), digest.salt.size())) {
      FailWrite(IniPath(), "the system gave no random bytes for the password's salt");
    }
    if (!rt::Host().Pbkdf2Sha256(password, digest.salt, digest.iterations, digest.key)) {
      FailWrite(IniPath(), "the password's digest could not be computed");
    }
    value = FormatPasswordDigest(digest);
  }
  Update([&](IniFile& file) { return file.Set(kMainSection, kKeyPassword, value); });
}

void ReadScenes(const IniFile& file, std::span<bool> enabled) {
  // One pass over the section; what key i holds is what Get(section, "i") would give.
  std::fill(enabled.begin(), enabled.end(), SceneFlag(kDefaultScene));
  // Keeps the first value of a repeated key, as Get() would.
  std::vector<bool> seen(enabled.size());
  file.ForEachKey(kScenesSection, [&](std::string_view key, std::string_view value) {
    const std::optional<std::size_t> index = SceneIndex(key);
    if (!index || *index >= enabled.size() || seen[*index]) return;
    // Marked before the value is parsed, so a malformed first entry takes the default and a later
    // duplicate cannot replace it.
    seen[*index] = true;
    // "256" disables a scene because its lowest byte is 0, while "-1" enables it.
    enabled[*index] = SceneFlag(ParseProfileInt(value).value_or(kDefaultScene));
  });
}

void ReadScenes(std::span<bool> enabled) { ReadScenes(LoadSettings(), enabled); }

// The keys are distinct indices, as SetAll() requires, and a refusal there leaves all scenes
// unchanged.
bool WriteScenes(IniFile& file, std::span<const bool> enabled) {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(enabled.size());
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    entries.emplace_back(std::to_string(i), enabled[i] ? "1" : "0");
  }
  return file.SetAll(kScenesSection, entries);
}

void WriteScenes(std::span<const bool> enabled) {
  Update([&](IniFile& file) { return WriteScenes(file, enabled); });
}

}  // namespace utils
