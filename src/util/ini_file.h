// Our reader and writer of profile (INI) files, with the rules of the Windows profile functions:
// section and key names match regardless of ASCII case, spaces around names and values do not
// count, a value in matching quotes loses them, and a write touches only the one key's line.
// Every other byte of the file survives a write unchanged, comments and line endings included.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

class IniFile {
 public:
  IniFile() = default;

  // Any bytes parse; Serialize() gives them back unchanged.
  static IniFile Parse(std::string_view text);
  std::string Serialize() const;

  // The value of the first matching key in the first matching section, trimmed and unquoted;
  // nullopt when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the value of the key's line, else adds the key after the last non-blank line of
  // its section, else appends the section with the key. Names and values must not hold a line
  // break or a NUL byte (they would split the line): such a write is refused with false.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Line {
    std::string text;  // without its line ending
    std::string eol;   // "\n", "\r\n", "\r", or "" for a last line without one
  };
  std::vector<Line> lines_;

  std::string_view NewLine() const;
};

// Profile-file integer: decimal with an optional sign, or hexadecimal after "$", "0x" or "0X".
// Decimal must fit a 32-bit signed integer; hexadecimal may have up to 32 significant bits, read
// as the two's-complement pattern ("$FFFFFFFF" is -1). Anything else, empty included, is nullopt.
// The caller passes the value as Get() gave it, already trimmed.
std::optional<int> ParseProfileInt(std::string_view text);

// ---- The file, through the host ----

// Largest settings file that we read; a bigger one is not ours to parse.
inline constexpr std::size_t kMaxIniFileBytes = 1 << 20;

// Why the reader refuses `text` as a settings file (too large, or it holds a NUL byte, which no
// text file does); nullopt when it reads it. Writes obey the same rule, so that a write never
// leaves a file that the next read would refuse.
std::optional<std::string> RefusalToRead(std::string_view text);

enum class IniRead {
  kOk,
  kMissing,     // no such file (or a directory on its path is missing)
  kUnreadable,  // exists but cannot be read as a settings file; `reason` says why
};

struct LoadedIniFile {
  IniRead status = IniRead::kOk;
  IniFile file;  // empty unless kOk
  std::string reason;
};

LoadedIniFile ReadIniFile(const std::string& path);

// The file's document; a missing or unreadable file gives an empty one. Never writes.
IniFile LoadIniFile(const std::string& path);

struct IniWrite {
  bool ok = true;
  std::string reason;  // why it was refused
};

// Reads the file once, applies `edit`, writes it back once, replacing it atomically. Refused,
// with the file as it was: the file cannot be read (its content would be lost), `edit` refuses,
// the result would be refused by the reader, or the host cannot replace the file.
IniWrite UpdateIniFile(const std::string& path, const std::function<bool(IniFile&)>& edit);

}  // namespace utils
