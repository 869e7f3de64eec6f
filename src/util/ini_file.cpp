/*
 * Edits settings text while leaving the wording of other lines as it was. Parse keeps the whole
 * text beside a list of lines, which record their place, size, ending and the name and value found
 * in them. An edit has to keep text and list in step: Set patches both in place for one key, while
 * SetAll builds new ones in a single pass. Names match without regard to ASCII case, and the first
 * section of a name is the one that counts. Reading and writing through the host share one test of
 * size and content.
 */
#include "util/ini_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "port/host.h"
#include "runtime/host_access.h"

namespace utils {
namespace {

// Character classes by table: every line's ends and every name compared go through these.
constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> blank{};
  for (unsigned char c : {' ', '\t', '\r', '\v', '\f'}) blank[c] = true;
  return blank;
}();

constexpr std::array<char, 256> kLowerAscii = [] {
  std::array<char, 256> lower{};
  for (int c = 0; c < 256; ++c) {
    lower[static_cast<std::size_t>(c)] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return lower;
}();

// The cast matters where char is signed: a byte of 0x80 or more would otherwise index below the
// table.
bool IsBlank(char c) { return kBlank[static_cast<unsigned char>(c)]; }

// The result is a part of s even when it is empty, and Interpret relies on that to turn it into an
// offset.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return kLowerAscii[static_cast<unsigned char>(c)]; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool HasLineBreakOrNul(std::string_view s) {
  // The length 3 is given because a view built from the bare literal would stop before the NUL.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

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
    // Leading zeros are not counted, so 0000000001 is read as 1, while 100000000, with nine
    // significant digits, is refused.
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
  // The negative side reaches one further: -2147483648 is taken, 2147483648 is refused. Testing
  // after each digit also keeps the 64-bit value from overflowing on long input.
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

// Works out the kind, name and value of one line given without its ending; at, size and eolSize
// are left to the caller. Offsets count from the start of text, so they stay right when the line
// moves within the file. For the line Name = "x" the name is at 0 with size 4, and the value at 8
// with size 1, inside the quotes.
void IniFile::Interpret(std::string_view text, bool firstLine, Line& line) {
  const auto from = [&](std::string_view part) { return static_cast<std::size_t>(part.data() - text.data()); };
  line.kind = Kind::kOther;
  line.nameAt = line.nameSize = line.valueAt = line.valueSize = 0;
  std::string_view body = text;
  const bool bom = firstLine && body.starts_with(kUtf8Bom);
  if (bom) body.remove_prefix(kUtf8Bom.size());
  body = Trim(body);
  line.blank = body.empty() && !bom;  // the mark's bytes are not white space
  if (body.empty() || body.front() == ';') return;
  if (body.front() == '[') {
    // Text after the closing bracket is ignored. Without one the line is tried as a key, so [a=b
    // has the key [a.
    const std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      const std::string_view name = Trim(body.substr(1, close - 1));
      line.kind = Kind::kSection;
      line.nameAt = from(name);
      line.nameSize = name.size();
      return;
    }
  }
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view name = Trim(body.substr(0, eq));
  std::string_view value = Trim(body.substr(eq + 1));
  // One matching pair of quotes is dropped, and spaces inside it are kept. Two characters are
  // required so that a lone quote is not taken for both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  line.kind = Kind::kKey;
  line.nameAt = from(name);
  line.nameSize = name.size();
  line.valueAt = from(value);
  line.valueSize = value.size();
}

IniFile IniFile::Parse(std::string_view text) {
  // A line ends at CR LF, LF or a lone CR; each line keeps its own ending.
  IniFile file;
  file.text_ = std::string(text);
  const std::string_view all = file.text_;
  // Room for every line at once; a CR LF counts twice, which only over-reserves.
  std::size_t breaks = 0;
  for (const char c : {'\n', '\r'}) {
    for (std::size_t at = all.find(c); at != std::string_view::npos; at = all.find(c, at + 1)) ++breaks;
  }
  file.lines_.reserve(breaks + 1);
  // A break is searched for again only once at has passed it, so a file with LF endings alone is
  // not scanned for CR at every line.
  std::size_t nextLf = all.find('\n');
  std::size_t nextCr = all.find('\r');
  std::size_t at = 0;
  while (at < all.size()) {
    if (nextLf != std::string_view::npos && nextLf < at) nextLf = all.find('\n', at);
    if (nextCr != std::string_view::npos && nextCr < at) nextCr = all.find('\r', at);
    const std::size_t end = std::min(nextLf, nextCr);
    Line line;
    line.at = at;
    if (end == std::string_view::npos) {
      line.size = all.size() - at;
    } else {
      line.size = end - at;
      // In a, CR, LF, b the first line has size 1 and an ending of 2, so the next starts at 3.
      line.eolSize = (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1;
    }
    Interpret(all.substr(line.at, line.size), file.lines_.empty(), line);
    // After a final line break at equals the text's size and the loop ends, so no empty last line
    // is recorded.
    at = line.at + line.size + line.eolSize;
    file.lines_.push_back(line);
  }
  return file;
}

std::string IniFile::Serialize() const& { return text_; }

std::string IniFile::Serialize() && {
  // The lines would describe text that has been moved away.
  lines_.clear();
  return std::move(text_);
}

std::string_view IniFile::NewLine() const {
  // New lines follow the file's own line endings.
  for (const Line& line : lines_) {
    if (line.eolSize > 0) return std::string_view(text_).substr(line.at + line.size, line.eolSize);
  }
  return "\n";
}

void IniFile::Shift(std::size_t fromLine, std::size_t oldEnd, std::size_t newEnd) {
  // These lines start at or after oldEnd, so subtracting first cannot wrap: a start of 20, with
  // the end moving from 18 to 15, becomes 17.
  for (std::size_t i = fromLine; i < lines_.size(); ++i) lines_[i].at = lines_[i].at - oldEnd + newEnd;
}

void IniFile::ReplaceText(std::size_t index, std::string_view text) {
  Line& line = lines_[index];
  // Taken before size changes, since Shift needs to know where the old text ended. The line's
  // ending lies beyond the replaced range and is kept.
  const std::size_t oldEnd = line.at + line.size;
  text_.replace(line.at, line.size, text);
  line.size = text.size();
  Interpret(TextOf(line), index == 0, line);
  Shift(index + 1, oldEnd, line.at + line.size);
}

void IniFile::EndLine(std::size_t index, std::string_view eol) {
  Line& line = lines_[index];
  const std::size_t end = line.at + line.size;
  text_.insert(end, eol);
  line.eolSize = eol.size();
  Shift(index + 1, end, end + eol.size());
}

void IniFile::InsertLine(std::size_t index, std::string_view text, std::string_view eol) {
  // Only a file's last line can lack an ending: give it one before a line follows.
  if (index > 0 && lines_[index - 1].eolSize == 0) EndLine(index - 1, eol);
  Line line;
  line.at = index == 0 ? 0 : lines_[index - 1].at + lines_[index - 1].size + lines_[index - 1].eolSize;
  line.size = text.size();
  line.eolSize = eol.size();
  std::string bytes;
  bytes.reserve(text.size() + eol.size());
  bytes += text;
  bytes += eol;
  text_.insert(line.at, bytes);
  Interpret(text, index == 0, line);
  // Done before the insert, while index still names the line that follows; afterwards it would
  // move the new line too.
  Shift(index, line.at, line.at + bytes.size());
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), line);
}

void IniFile::ForEachKey(
    std::string_view section,
    const std::function<void(std::string_view key, std::string_view value)>& visit) const {
  // Keys above the first header belong to no section and are skipped. A key that occurs twice is
  // visited twice, where Get returns the first.
  bool inSection = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection) {
      if (inSection) return;  // only the first section of that name counts
      inSection = EqualsNoCase(NameOf(line), section);
    } else if (inSection && line.kind == Kind::kKey) {
      visit(NameOf(line), ValueOf(line));
    }
  }
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection) {
      if (inSection) return std::nullopt;  // only the first section of that name counts
      inSection = EqualsNoCase(NameOf(line), section);
    } else if (inSection && line.kind == Kind::kKey && EqualsNoCase(NameOf(line), key)) {
      return std::string(ValueOf(line));
    }
  }
  return std::nullopt;
}

bool IniFile::Storable(std::string_view section, std::string_view key, std::string_view value) {
  // Refuse what would not read back as the same section and key, or would split the line.
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
    return false;
  }
  // A section named a]b would read back as a, because the header ends at the first closing
  // bracket. An empty section name passes.
  if (section != Trim(section) || section.find(']') != std::string_view::npos) return false;
  // A key of a=b would read back as a, and one that starts with a semicolon as no key at all.
  return !key.empty() && key == Trim(key) && key.find('=') == std::string_view::npos &&
         key.front() != '[' && key.front() != ';';
}

bool IniFile::SetAll(std::string_view section,
                     std::span<const std::pair<std::string, std::string>> entries) {
  // The entries are all tested before anything changes, so a refusal leaves the file as it was.
  for (const auto& [key, value] : entries) {
    if (!Storable(section, key, value)) return false;
  }
  std::size_t start = lines_.size();  // the first matching section header
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && EqualsNoCase(NameOf(lines_[i]), section)) {
      start = i;
      break;
    }
  }
  const std::string eol(NewLine());
  // Which entry each line of the section takes (the first line of a key), and where new keys go.
  std::vector<const std::pair<std::string, std::string>*> replaced(lines_.size(), nullptr);
  std::vector<bool> found(entries.size(), false);
  // The section's last line that is not blank, where new keys go. After [A], x=1, an empty line
  // and [B], they land between x=1 and the empty line.
  std::size_t lastFilled = start;
  for (std::size_t i = start + 1; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) break;
    if (line.kind == Kind::kKey) {
      // An entry already found takes no further line. The first line of a key is the one Get
      // reads, so that is the one to rewrite.
      for (std::size_t e = 0; e < entries.size(); ++e) {
        if (!found[e] && EqualsNoCase(NameOf(line), entries[e].first)) {
          found[e] = true;
          replaced[i] = &entries[e];
          break;
        }
      }
    }
    if (!line.blank) lastFilled = i;
  }

  // The new text and its lines in one pass: a kept line keeps what it means and only moves,
  // a written one is worked out anew.
  std::string out;
  out.reserve(text_.size() + entries.size() * 8 + section.size() + 4);
  std::vector<Line> lines;
  lines.reserve(lines_.size() + entries.size() + 1);
  // Text is written straight to the end of out, so its size is known only after write has run. An
  // empty lines marks the file's first line, where Interpret allows for a byte order mark.
  const auto addLine = [&](std::string_view ending, const auto& write) {
    Line line;
    line.at = out.size();
    write();
    line.size = out.size() - line.at;
    line.eolSize = ending.size();
    out.append(ending);
    Interpret(std::string_view(out).substr(line.at, line.size), lines.empty(), line);
    lines.push_back(line);
  };
  const auto addNew = [&] {
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (found[e]) continue;
      addLine(eol, [&] { out.append(entries[e].first).append("=").append(entries[e].second); });
    }
  };
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    const std::string_view ending = std::string_view(text_).substr(line.at + line.size, line.eolSize);
    if (replaced[i] != nullptr) {
      // The key keeps its own spelling; only the value changes.
      addLine(ending, [&] { out.append(NameOf(line)).append("=").append(replaced[i]->second); });
    } else {
      // Name and value offsets count from the line's own start, so the copy needs only a new at.
      Line kept = line;
      kept.at = out.size();
      out.append(TextOf(line)).append(ending);
      lines.push_back(kept);
    }
    if (i == lastFilled && start < lines_.size()) {
      // Without an ending here the first new key would be joined to this line.
      if (line.eolSize == 0) {  // only a last line lacks one
        out.append(eol);
        lines.back().eolSize = eol.size();
      }
      addNew();
    }
  }
  if (start == lines_.size()) {
    if (!lines_.empty() && lines_.back().eolSize == 0) {
      out.append(eol);
      lines.back().eolSize = eol.size();
    }
    addLine(eol, [&] { out.append("[").append(section).append("]"); });
    addNew();
  }
  // Replaced only now, because the pass above reads the old text and lines throughout.
  text_ = std::move(out);
  lines_ = std::move(lines);
  return true;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!Storable(section, key, value)) return false;

  std::size_t start = lines_.size();  // the first matching section header
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && EqualsNoCase(NameOf(lines_[i]), section)) {
      start = i;
      break;
    }
  }
  // A copy, because NewLine may return a view into text_, which InsertLine is about to change.
  const std::string eol(NewLine());
  std::string keyLine;
  if (start == lines_.size()) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]", eol);
    keyLine.append(key).append("=").append(value);
    InsertLine(lines_.size(), keyLine, eol);
    return true;
  }

  std::size_t lastFilled = start;
  for (std::size_t i = start + 1; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) break;
    if (line.kind == Kind::kKey && EqualsNoCase(NameOf(line), key)) {
      // The key keeps its own spelling; only the value changes.
      keyLine.append(NameOf(line)).append("=").append(value);
      ReplaceText(i, keyLine);
      return true;
    }
    if (!line.blank) lastFilled = i;
  }
  keyLine.append(key).append("=").append(value);
  InsertLine(lastFilled + 1, keyLine, eol);
  return true;
}

std::optional<int> ParseProfileInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '$') return ParseHex(text.substr(1));
  // Both $1F and 0x1F give 31. A bare 0x is too short for this test and goes to ParseDecimal,
  // which refuses the x; a sign is accepted only before decimal digits.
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

LoadedIniFile ParseIniText(std::string_view bytes) {
  LoadedIniFile loaded;
  if (std::optional<std::string> refusal = RefusalToRead(bytes)) {
    loaded.status = IniRead::kUnreadable;
    loaded.reason = std::move(*refusal);
    return loaded;
  }
  loaded.file = IniFile::Parse(bytes);
  return loaded;
}

LoadedIniFile ReadIniFile(const std::string& path) {
  LoadedIniFile loaded;
  std::string bytes;
  const port::FileResult read = rt::Host().ReadWholeFile(path, kMaxIniFileBytes, bytes);
  // A missing file is kept apart from an unreadable one: EditIniText lets an edit start from the
  // first but refuses the second.
  if (read.status == port::FileStatus::kMissing) {
    loaded.status = IniRead::kMissing;
    return loaded;
  }
  if (read.status != port::FileStatus::kOk) {
    loaded.status = IniRead::kUnreadable;
    loaded.reason = read.reason;
    return loaded;
  }
  return ParseIniText(bytes);
}

// Drops the status, so the caller cannot tell a missing or unreadable file from an empty one.
// UpdateIniFile keeps them apart.
IniFile LoadIniFile(const std::string& path) { return ReadIniFile(path).file; }

IniWrite EditIniText(LoadedIniFile loaded, const std::function<bool(IniFile&)>& edit,
                     std::string& text) {
  text.clear();
  // A file that exists but cannot be read would lose its content; leave it alone.
  if (loaded.status == IniRead::kUnreadable) return {false, std::move(loaded.reason)};
  if (!edit(loaded.file)) return {false, "the value cannot be stored in a settings file"};
  std::string edited = std::move(loaded.file).Serialize();
  // The limits hold for the result too, so an edit that grows the text past them fails before
  // UpdateIniFile replaces the file.
  if (std::optional<std::string> refusal = RefusalToRead(edited)) return {false, std::move(*refusal)};
  text = std::move(edited);
  return {};
}

IniWrite UpdateIniFile(const std::string& path, const std::function<bool(IniFile&)>& edit) {
  std::string text;
  IniWrite written = EditIniText(ReadIniFile(path), edit, text);
  // Nothing has been written at this point, so a refused edit leaves the file on disk alone.
  if (!written.ok) return written;
  const port::FileResult replaced = rt::Host().ReplaceWholeFile(path, text);
  if (replaced.status != port::FileStatus::kOk) return {false, replaced.reason};
  return {};
}

}  // namespace utils
