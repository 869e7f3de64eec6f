#include "util/ini_file.h"

#include <cstdint>

#include "port/host.h"
#include "runtime/host_access.h"

namespace utils {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

enum class Kind { kOther, kSection, kKey };

struct LineView {
  Kind kind = Kind::kOther;
  std::string_view name;   // section name or key name, trimmed
  std::string_view value;  // key value, trimmed and unquoted
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// What one line means. Lines that are neither a section header nor "key=value" (comments,
// blank lines, stray text) mean nothing and are only carried along.
LineView Interpret(std::string_view text, bool firstLine) {
  if (firstLine && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  text = Trim(text);
  LineView view;
  if (text.empty() || text.front() == ';') return view;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close != std::string_view::npos) {
      view.kind = Kind::kSection;
      view.name = Trim(text.substr(1, close - 1));
      return view;
    }
  }
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return view;
  view.kind = Kind::kKey;
  view.name = Trim(text.substr(0, eq));
  std::string_view value = Trim(text.substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  view.value = value;
  return view;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    if (significant > 0 || d != 0) ++significant;
    if (significant > 8) return std::nullopt;  // beyond 32 bits
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return static_cast<int>(value);  // two's complement pattern
}

std::optional<int> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;  // beyond 32 bits
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  // A line ends at CR LF, LF or a lone CR; each line keeps its own ending.
  IniFile file;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    Line line;
    if (end == std::string_view::npos) {
      line.text = std::string(text);
      text = {};
    } else {
      line.text = std::string(text.substr(0, end));
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      line.eol = crlf ? "\r\n" : std::string(1, text[end]);
      text.remove_prefix(end + line.eol.size());
    }
    file.lines_.push_back(std::move(line));
  }
  return file;
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.eol;
  }
  return out;
}

std::string_view IniFile::NewLine() const {
  // New lines follow the file's own line endings.
  for (const Line& line : lines_) {
    if (!line.eol.empty()) return line.eol;
  }
  return "\n";
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LineView view = Interpret(lines_[i].text, i == 0);
    if (view.kind == Kind::kSection) {
      if (inSection) return std::nullopt;  // only the first section of that name counts
      inSection = EqualsNoCase(view.name, section);
    } else if (inSection && view.kind == Kind::kKey && EqualsNoCase(view.name, key)) {
      return std::string(view.value);
    }
  }
  return std::nullopt;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  // Refuse what would not read back as the same section and key, or would split the line.
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
    return false;
  }
  if (section != Trim(section) || section.find(']') != std::string_view::npos) return false;
  if (key.empty() || key != Trim(key) || key.find('=') != std::string_view::npos ||
      key.front() == '[' || key.front() == ';') {
    return false;
  }
  std::string keyLine = std::string(key) + "=" + std::string(value);

  std::size_t start = lines_.size();  // the first matching section header
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const LineView view = Interpret(lines_[i].text, i == 0);
    if (view.kind == Kind::kSection && EqualsNoCase(view.name, section)) {
      start = i;
      break;
    }
  }
  const std::string eol(NewLine());
  if (start == lines_.size()) {
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
    lines_.push_back({"[" + std::string(section) + "]", eol});
    lines_.push_back({std::move(keyLine), eol});
    return true;
  }

  std::size_t lastFilled = start;
  for (std::size_t i = start + 1; i < lines_.size(); ++i) {
    const LineView view = Interpret(lines_[i].text, false);
    if (view.kind == Kind::kSection) break;
    if (view.kind == Kind::kKey && EqualsNoCase(view.name, key)) {
      // The key keeps its own spelling; only the value changes.
      lines_[i].text = std::string(view.name) + "=" + std::string(value);
      return true;
    }
    if (!Trim(lines_[i].text).empty()) lastFilled = i;
  }
  if (lines_[lastFilled].eol.empty()) lines_[lastFilled].eol = eol;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1),
                Line{std::move(keyLine), eol});
  return true;
}

std::optional<int> ParseProfileInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '$') return ParseHex(text.substr(1));
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));
  }
  return ParseDecimal(text);
}

// ---- The file, through the host ----

std::optional<std::string> RefusalToRead(std::string_view text) {
  if (text.size() > kMaxIniFileBytes) {
    return "the file would be larger than " + std::to_string(kMaxIniFileBytes) +
           " bytes, more than a settings file may hold";
  }
  if (text.find('\0') != std::string_view::npos) return "the file holds a NUL byte, so it is not text";
  return std::nullopt;
}

LoadedIniFile ReadIniFile(const std::string& path) {
  LoadedIniFile loaded;
  std::string bytes;
  const port::FileResult read = rt::Host().ReadWholeFile(path, kMaxIniFileBytes, bytes);
  if (read.status == port::FileStatus::kMissing) {
    loaded.status = IniRead::kMissing;
    return loaded;
  }
  if (read.status != port::FileStatus::kOk) {
    loaded.status = IniRead::kUnreadable;
    loaded.reason = read.reason;
    return loaded;
  }
  if (std::optional<std::string> refusal = RefusalToRead(bytes)) {
    loaded.status = IniRead::kUnreadable;
    loaded.reason = std::move(*refusal);
    return loaded;
  }
  loaded.file = IniFile::Parse(bytes);
  return loaded;
}

IniFile LoadIniFile(const std::string& path) { return ReadIniFile(path).file; }

IniWrite UpdateIniFile(const std::string& path, const std::function<bool(IniFile&)>& edit) {
  LoadedIniFile loaded = ReadIniFile(path);
  // A file that exists but cannot be read would lose its content; leave it alone.
  if (loaded.status == IniRead::kUnreadable) return {false, std::move(loaded.reason)};
  if (!edit(loaded.file)) return {false, "the value cannot be stored in a settings file"};
  const std::string text = loaded.file.Serialize();
  if (std::optional<std::string> refusal = RefusalToRead(text)) return {false, std::move(*refusal)};
  const port::FileResult written = rt::Host().ReplaceWholeFile(path, text);
  if (written.status != port::FileStatus::kOk) return {false, written.reason};
  return {};
}

}  // namespace utils
