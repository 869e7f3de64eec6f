// The fuzz input is the settings file. Every read must give a value or its default and never
// crash; the profile-file document must give back its bytes, and a write must read back.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "hosts/fake/fake_host.h"
#include "runtime/host_access.h"
#include "util/ini_file.h"
#include "util/settings.h"

namespace {

// A stored count is verified as it stands, so a hostile input could ask for billions of rounds.
constexpr std::uint64_t kMaxFuzzIterations = 1000;

char g_dir[] = "/tmp/zindle-settings-fuzz-XXXXXX";

std::string Directory() {
  static const bool made = [] {
    if (::mkdtemp(g_dir) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    return true;
  }();
  (void)made;
  return std::string(g_dir) + "/";
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fake::FakeHost host;
  static const bool installed = [] {
    host.SetSettingsDirectory(Directory());
    rt::SetHost(&host);
    return true;
  }();
  (void)installed;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  utils::IniFile doc = utils::IniFile::Parse(text);
  Check(doc.Serialize() == text);

  // What the store will see of the password (the file reads as empty when it holds a NUL).
  if (text.find('\0') == std::string_view::npos) {
    std::string stored = doc.Get(utils::kMainSection, utils::kKeyPassword).value_or("");
    if (stored.size() > utils::kMaxPasswordValueChars) stored.resize(utils::kMaxPasswordValueChars);
    if (auto digest = utils::ParsePasswordDigest(stored);
        digest && digest->iterations > kMaxFuzzIterations) {
      return -1;  // not worth the time; keep it out of the corpus
    }
    if (auto digest = utils::ParsePasswordDigest(stored)) {
      Check(utils::ParsePasswordDigest(utils::FormatPasswordDigest(*digest)).has_value());
    }
  }

  const std::string path = utils::IniPath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  (void)utils::GetBlank();
  (void)utils::GetSound();
  (void)utils::GetUsePassword();
  (void)utils::GetBye();
  (void)utils::GetDelay();
  std::array<bool, 19> scenes{};
  utils::ReadScenes(scenes);
  const bool noPassword = utils::CheckPassword("");
  // The store answers "no password" exactly when the value it reads is empty.
  if (text.find('\0') == std::string_view::npos && text.size() <= utils::kMaxIniFileBytes) {
    Check(noPassword == doc.Get(utils::kMainSection, utils::kKeyPassword).value_or("").empty());
  }
  (void)utils::CheckPassword("WOBBIN");
  (void)utils::CheckPassword(std::string_view("\x84\x00", 2));

  // A write replaces the one line and reads back; every other line survives.
  if (doc.Set("ZINDLE", "DELAY", "42")) {
    Check(doc.Get("ZINDLE", "DELAY") == "42");
    const std::string again = doc.Serialize();
    Check(utils::IniFile::Parse(again).Serialize() == again);
  }
  return 0;
}
