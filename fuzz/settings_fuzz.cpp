// The fuzz input is the settings file's text, read and written in memory by the same code that
// reads and writes the file. Every read must give a value or its default and never crash; the
// document must give back its bytes; a write must read back, touch nothing else, and never
// leave a text that the reader would refuse.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/fake/fake_host.h"
#include "runtime/host_access.h"
#include "util/ini_file.h"
#include "util/settings.h"

namespace {

// A stored count is verified as it stands. The check's own cap keeps hostile inputs cheap here;
// the product's cap is far higher and is covered by the unit tests.
constexpr std::uint64_t kFuzzMaxIterations = 16;

// Counts derivations and sees their counts.
class FuzzHost : public fake::FakeHost {
 public:
  std::uint64_t highestCount = 0;
  bool Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                    std::uint64_t iterations, std::span<std::uint8_t> key) override {
    if (iterations > highestCount) highestCount = iterations;
    return FakeHost::Pbkdf2Sha256(password, salt, iterations, key);
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

using Scenes = std::array<bool, 19>;

Scenes ReadAllScenes(const utils::IniFile& file) {
  Scenes scenes{};
  utils::ReadScenes(file, scenes);
  return scenes;
}

// Applies `edit` as a setter would and returns the document the next read sees.
bool Written(utils::LoadedIniFile loaded, const std::function<bool(utils::IniFile&)>& edit,
             utils::IniFile& after) {
  std::string text;
  const utils::IniWrite write = utils::EditIniText(std::move(loaded), edit, text);
  if (!write.ok) {
    Check(!write.reason.empty() && text.empty());
    return false;
  }
  utils::LoadedIniFile reread = utils::ParseIniText(text);
  Check(reread.status == utils::IniRead::kOk);  // a write never leaves an unreadable file
  Check(reread.file.Serialize() == text);
  after = std::move(reread.file);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzHost host;
  static const bool installed = [] {
    rt::SetHost(&host);
    return true;
  }();
  (void)installed;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  utils::LoadedIniFile loaded = utils::ParseIniText(text);
  if (loaded.status != utils::IniRead::kOk) {
    // Refused as a whole (a NUL byte): reads see an empty file; the document still keeps bytes.
    Check(!loaded.reason.empty() && loaded.file.Serialize().empty());
    Check(utils::IniFile::Parse(text).Serialize() == text);
    return 0;
  }
  const utils::IniFile& doc = loaded.file;
  Check(doc.Serialize() == text);

  // Every read, as the show and the setup dialog make them.
  const int delay = utils::ReadMainInt(doc, utils::kKeyDelay, utils::kDefaultDelay);
  const bool blank = utils::ReadMainFlag(doc, utils::kKeyBlank, utils::kDefaultBlank);
  (void)utils::ReadMainFlag(doc, utils::kKeySound, utils::kDefaultSound);
  (void)utils::ReadMainFlag(doc, utils::kKeyUsePassword, utils::kDefaultUsePassword);
  (void)utils::ReadMainFlag(doc, utils::kKeyBye, utils::kDefaultBye);
  const Scenes scenes = ReadAllScenes(doc);

  // The store answers "no password" exactly when the value it reads is empty, without a
  // derivation; no count above the cap is ever derived.
  std::optional<std::string> stored = doc.Get(utils::kMainSection, utils::kKeyPassword);
  host.highestCount = 0;
  const bool noPassword = utils::CheckPassword(doc, "", kFuzzMaxIterations);
  Check(noPassword == stored.value_or("").empty());
  Check(host.highestCount == 0);
  (void)utils::CheckPassword(doc, "WOBBIN", kFuzzMaxIterations);
  (void)utils::CheckPassword(doc, std::string_view("\x84\x00", 2), kFuzzMaxIterations);
  Check(host.highestCount <= kFuzzMaxIterations);
  if (stored) {
    if (stored->size() > utils::kMaxPasswordValueChars) stored->resize(utils::kMaxPasswordValueChars);
    if (auto digest = utils::ParsePasswordDigest(*stored)) {
      Check(utils::ParsePasswordDigest(utils::FormatPasswordDigest(*digest)).has_value());
    }
  }

  // One write per input, as a setter makes it, chosen by the input: it reads back and leaves
  // the other values as they were.
  utils::IniFile after;
  switch (size % 4) {
    case 0:
      if (Written(std::move(loaded),
                  [](utils::IniFile& f) { return f.Set(utils::kMainSection, utils::kKeyDelay, "42"); },
                  after)) {
        Check(utils::ReadMainInt(after, utils::kKeyDelay, utils::kDefaultDelay) == 42);
        Check(utils::ReadMainFlag(after, utils::kKeyBlank, utils::kDefaultBlank) == blank);
        Check(ReadAllScenes(after) == scenes);
      }
      break;
    case 1: {
      Scenes flipped{};
      for (std::size_t i = 0; i < flipped.size(); ++i) flipped[i] = !scenes[i];
      if (Written(std::move(loaded), [&](utils::IniFile& f) { return utils::WriteScenes(f, flipped); },
                  after)) {
        Check(ReadAllScenes(after) == flipped);
        Check(utils::ReadMainInt(after, utils::kKeyDelay, utils::kDefaultDelay) == delay);
      }
      break;
    }
    case 2: {
      // Several keys in one pass give what one write after another gives.
      const std::pair<std::string, std::string> entries[] = {
          {"0", "1"}, {"delay", "7"}, {"18", "0"}, {"Bye", ""}};
      utils::IniFile all = doc;
      utils::IniFile one = std::move(loaded.file);
      for (const auto& [key, value] : entries) Check(one.Set(utils::kScenesSection, key, value));
      Check(all.SetAll(utils::kScenesSection, entries));
      Check(all.Serialize() == one.Serialize());
      Check(ReadAllScenes(all) == ReadAllScenes(one));  // and both documents read alike
      break;
    }
    default:
      if (Written(std::move(loaded),
                  [](utils::IniFile& f) { return f.Set(utils::kMainSection, utils::kKeyPassword, ""); },
                  after)) {
        Check(utils::CheckPassword(after, "", kFuzzMaxIterations));
        Check(ReadAllScenes(after) == scenes);
      }
      break;
  }
  return 0;
}
