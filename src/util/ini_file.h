// Our reader and writer of profile (INI) files, with the rules of the Windows profile functions:
// section and key names match regardless of ASCII case, spaces around names and values do not
// count, a value in matching quotes loses them, and a write touches only the one key's line.
// Every other byte of the file survives a write unchanged, comments and line endings included.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace utils {

class IniFile {
 public:
  IniFile() = default;

  // Any bytes parse; Serialize() gives them back unchanged.
  static IniFile Parse(std::string_view text);
  std::string Serialize() const&;
  std::string Serialize() &&;  // gives up the text instead of copying it

  // The value of the first matching key in the first matching section, trimmed and unquoted;
  // nullopt when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the value of the key's line, else adds the key after the last non-blank line of
  // its section, else appends the section with the key. Names and values must not hold a line
  // break or a NUL byte (they would split the line): such a write is refused with false.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // As Set() for each entry in turn, with one pass over the file. The keys must differ from
  // each other (ignoring ASCII case); false, with nothing changed, when one entry is refused.
  bool SetAll(std::string_view section,
              std::span<const std::pair<std::string, std::string>> entries);

  // Calls `visit` with each key and value of the first matching section, in the file's order,
  // as Get() sees them (a key seen twice: the first counts).
  void ForEachKey(std::string_view section,
                  const std::function<void(std::string_view key, std::string_view value)>& visit)
      const;

 private:
  enum class Kind : unsigned char { kOther, kSection, kKey };
  // Where a line lies in the text and what it means, worked out whenever the line is read or
  // changed. Lines that are neither a section header nor "key=value" (comments, blank lines,
  // stray text) mean nothing and are only carried along.
  struct Line {
    std::size_t at = 0;    // offset of its first byte in text_
    std::size_t size = 0;  // without its line ending
    std::size_t eolSize = 0;  // "\n" or "\r": 1, "\r\n": 2, a last line without one: 0
    Kind kind = Kind::kOther;
    bool blank = true;  // nothing but white space
    // From the line's start: the section or key name, trimmed; the key's value, trimmed and
    // unquoted.
    std::size_t nameAt = 0, nameSize = 0;
    std::size_t valueAt = 0, valueSize = 0;
  };
  std::string text_;  // the whole file, every byte as it will be written
  std::vector<Line> lines_;

  static void Interpret(std::string_view text, bool firstLine, Line& line);
  static bool Storable(std::string_view section, std::string_view key, std::string_view value);
  // A line's parts always lie inside text_; these are read for every line of every lookup.
  std::string_view TextOf(const Line& line) const { return {text_.data() + line.at, line.size}; }
  std::string_view NameOf(const Line& line) const { return {text_.data() + line.at + line.nameAt, line.nameSize}; }
  std::string_view ValueOf(const Line& line) const { return {text_.data() + line.at + line.valueAt, line.valueSize}; }
  std::string_view NewLine() const;
  // Edits of text_ that keep every line's offsets right.
  void Shift(std::size_t fromLine, std::size_t oldEnd, std::size_t newEnd);
  void ReplaceText(std::size_t index, std::string_view text);  // keeps the line's ending
  void EndLine(std::size_t index, std::string_view eol);      // for a line without an ending
  void InsertLine(std::size_t index, std::string_view text, std::string_view eol);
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
// What ReadIniFile makes of the bytes it read.
LoadedIniFile ParseIniText(std::string_view bytes);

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
// The text that UpdateIniFile writes over a file that read as `loaded`; empty when refused.
IniWrite EditIniText(LoadedIniFile loaded, const std::function<bool(IniFile&)>& edit,
                     std::string& text);

}  // namespace utils
