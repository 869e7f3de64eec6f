// The settings store over a real file in a scratch directory, on the fake host.
#include "util/settings.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/crypto_openssl.h"
#include "hosts/fake/fake_host.h"
#include "runtime/exception.h"
#include "runtime/host_access.h"
#include "util/ini_file.h"

namespace {

namespace fs = std::filesystem;

// Counts the derivations and can refuse random bytes, to show what the store asks of the host.
class CountingHost : public fake::FakeHost {
 public:
  // Starts at 0 for each test, since the fixture holds a new host per test. Tests that check the
  // cost of one step set it back to 0 first.
  int derivations = 0;
  bool randomWorks = true;
  bool RandomBytes(std::uint8_t* out, std::size_t count) override {
    // When randomWorks is false the short circuit returns before the fake's generator is reached,
    // so out stays unwritten and the caller sees a plain failure.
    return randomWorks && FakeHost::RandomBytes(out, count);
  }
  bool Pbkdf2Sha256(std::string_view password, std::span<const std::uint8_t> salt,
                    std::uint64_t iterations, std::span<std::uint8_t> key) override {
    // Counted before the call is passed on, so a derivation the fake refuses counts too. A count
    // of 0 therefore proves that the store never reached the host.
    ++derivations;
    return FakeHost::Pbkdf2Sha256(password, salt, iterations, key);
  }
};

// Gives each test its own scratch directory and installs host_ as the process-wide host, which is
// how the free functions in utils find the file. The members are public because the refusal cases
// below receive the fixture as a plain SettingsTest& and call Path() from lambdas outside the
// class.
class SettingsTest : public ::testing::Test {
 public:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/zindle-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The directory is set before the host is installed, so no settings call can run against a
    // host that still points elsewhere.
    host_.SetSettingsDirectory(dir_ + "/");
    rt::SetHost(&host_);
  }
  void TearDown() override {
    // The host is a member of the fixture and dies with it, so the global pointer is cleared
    // first.
    rt::SetHost(nullptr);
    // Undo what the refusal cases did, so the scratch directory can go.
    std::error_code ec;
    // The loop body runs before the iterator descends, so a subdirectory gets its permissions back
    // in time to be entered. The error_code overloads keep a failed cleanup from throwing out of
    // TearDown.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
      ::chmod(entry.path().c_str(), 0700);
    }
    ::chmod(dir_.c_str(), 0700);
    fs::remove_all(dir_, ec);
  }

  std::string Path() const { return dir_ + "/ZINDLE.INI"; }
  // Truncates and rewrites in place, so an existing file keeps its inode and its mode. This is
  // unlike the store's own writes, which bring a new inode, and tests that compare inodes or modes
  // depend on the difference.
  void WriteFile(const std::string& text, const std::string& path = "") const {
    std::ofstream out(path.empty() ? Path() : path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string ReadFile(const std::string& path = "") const {
    std::ifstream in(path.empty() ? Path() : path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Lists names directly inside the scratch directory, without descending. Comparing the whole set
  // catches a leftover temporary file whatever it is called.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // Follows symbolic links, so for a link it reports on the target. A failed stat is recorded as a
  // test failure and yields a zeroed struct.
  struct stat Stat(const std::string& path = "") const {
    struct stat st {};
    EXPECT_EQ(::stat((path.empty() ? Path() : path).c_str(), &st), 0);
    return st;
  }

  std::string dir_;
  CountingHost host_;
};

// The array starts all false, so each true in the result was put there by ReadScenes and is not
// left over from the initial value.
std::array<bool, 19> Scenes() {
  std::array<bool, 19> flags{};
  utils::ReadScenes(flags);
  return flags;
}

// Pins the defaults that later tests lean on: a delay of 5, no password use, and everything else
// on. With no password stored, the empty candidate passes and any other fails. The last check
// shows that reading leaves no file behind.
TEST_F(SettingsTest, NoFileReadsAsDefaultsAndReadingCreatesNothing) {
  EXPECT_TRUE(utils::GetBlank());
  EXPECT_EQ(utils::GetDelay(), 5);
  EXPECT_TRUE(utils::GetSound());
  EXPECT_FALSE(utils::GetUsePassword());
  EXPECT_TRUE(utils::GetBye());
  std::array<bool, 19> expected;
  expected.fill(true);
  EXPECT_EQ(Scenes(), expected);
  EXPECT_TRUE(utils::CheckPassword(""));
  EXPECT_FALSE(utils::CheckPassword("A"));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SettingsTest, ReadingAnExistingFileLeavesItUntouched) {
  // The password is in the older form, so this also covers a check that succeeds: it must not
  // rewrite the stored value in the digest form.
  const std::string text = "[ZINDLE]\nDELAY=3\nPASSWORD=\x81yllsx\n";
  WriteFile(text);
  ::chmod(Path().c_str(), 0640);
  const struct stat before = Stat();
  utils::GetBlank();
  utils::GetDelay();
  utils::GetSound();
  utils::GetUsePassword();
  utils::GetBye();
  Scenes();
  utils::CheckPassword("WOBBIN");
  const struct stat after = Stat();
  EXPECT_EQ(ReadFile(), text);
  // Inode, modification time to the nanosecond, and mode are compared besides the text, so a
  // rewrite with identical contents would still be noticed.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{"ZINDLE.INI"});
}

// The second write goes behind the store's back, directly to the file. A getter that kept the
// first parse in memory would still answer 3.
TEST_F(SettingsTest, EveryReadSeesTheFileAsItIsNow) {
  WriteFile("[ZINDLE]\nDELAY=3\n");
  EXPECT_EQ(utils::GetDelay(), 3);
  WriteFile("[ZINDLE]\nDELAY=4\n");
  EXPECT_EQ(utils::GetDelay(), 4);
}

// One stored line and what one getter makes of it.
struct ValueCase {
  const char* lines;  // the body of section ZINDLE
  const char* getter;
  // Flags are compared as 1 or 0, because Read turns a bool into an int.
  int expected;
};

// Found by GoogleTest through argument-dependent lookup; it makes a failing case show its getter
// and its line instead of the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.getter << " of " << c.lines; }

// Maps the getter name of a case to the call. The -1 at the end is also a legitimate delay, so an
// unknown name is reported through ADD_FAILURE and not by the return value alone.
int Read(std::string_view getter) {
  if (getter == "Blank") return utils::GetBlank();
  if (getter == "Delay") return utils::GetDelay();
  if (getter == "Sound") return utils::GetSound();
  if (getter == "UsePassword") return utils::GetUsePassword();
  if (getter == "Bye") return utils::GetBye();
  ADD_FAILURE() << "no getter " << getter;
  return -1;
}

class SettingsValueTest : public SettingsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValueTest, ReadsStoredValue) {
  WriteFile(std::string("[ZINDLE]\n") + GetParam().lines + "\n");
  EXPECT_EQ(Read(GetParam().getter), GetParam().expected) << GetParam().lines;
}

// BLANK=257 has a low byte of 1 yet reads as false, so flags compare the whole number, unlike the
// scene flags. For the delay, decimal 2147483648 does not fit an int and gives the default 5,
// while $FFFFFFFF is taken as a 32-bit pattern and gives -1. Quotes and outer blanks are dropped,
// but inner blanks or a trailing comment make the value no number. Of two equal keys the first
// wins, so 7 and not 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValueTest,
    ::testing::Values(
        // Flags are true for exactly 1; a value that is no number gives the key's default.
        ValueCase{"BLANK=1", "Blank", 1}, ValueCase{"BLANK=0", "Blank", 0},
        ValueCase{"BLANK=2", "Blank", 0}, ValueCase{"BLANK=-1", "Blank", 0},
        ValueCase{"BLANK=yes", "Blank", 1}, ValueCase{"BLANK=", "Blank", 1},
        ValueCase{"BLANK=$1", "Blank", 1}, ValueCase{"BLANK=0x01", "Blank", 1},
        ValueCase{"BLANK=257", "Blank", 0},
        ValueCase{"UsePassword=yes", "UsePassword", 0},
        ValueCase{"UsePassword=1", "UsePassword", 1},
        ValueCase{"usepassword = 1 ", "UsePassword", 1},
        ValueCase{"SOUND=0", "Sound", 0}, ValueCase{"SOUND=on", "Sound", 1},
        ValueCase{"Bye=0", "Bye", 0}, ValueCase{"BYE=x", "Bye", 1},
        // The delay comes back as stored, in any of the number forms.
        ValueCase{"DELAY=0x0A", "Delay", 10}, ValueCase{"DELAY=100", "Delay", 100},
        ValueCase{"DELAY=-3", "Delay", -3}, ValueCase{"DELAY=0", "Delay", 0},
        ValueCase{"DELAY=$1E", "Delay", 30}, ValueCase{"DELAY=  12  ", "Delay", 12},
        ValueCase{"DELAY=\"12\"", "Delay", 12}, ValueCase{"DELAY=1 2", "Delay", 5},
        ValueCase{"DELAY=0x", "Delay", 5}, ValueCase{"DELAY=2147483648", "Delay", 5},
        ValueCase{"DELAY=$FFFFFFFF", "Delay", -1}, ValueCase{"DELAY=12 ; minutes", "Delay", 5},
        ValueCase{"; DELAY=7", "Delay", 5}, ValueCase{"DELAY=7\nDELAY=8", "Delay", 7}));

TEST_F(SettingsTest, SceneFlagsTakeTheLowestByte) {
  // Key i holds scene i + 1; the ones not listed are missing and default to enabled. Only the
  // first of two equal keys counts, "010" and "+11" are not keys 10 and 11, and a second
  // section of the same name is not read.
  WriteFile(
      "[scenes]\n0=2\n1=-1\n2=0\n3=256\n4=abc\n5=0x100\n6=$1FF\n7=1\n8=\n9=0\n"
      " 18 = 0 \n2=1\n010=0\n+11=0\n[ZINDLE]\n12=0\n[Scenes]\n13=0\n");
  // Traced by key: 2 and -1 have low bytes 2 and 0xFF, so true; 0, 256 and 0x100 have low byte 0,
  // so false; $1FF gives 0xFF, so true. "abc" and the empty value fall back to true. Key 2 stays
  // false despite the later 2=1, keys 12 and 13 stay true because their zeros stand in other
  // sections, and 18 is false although blanks surround its key and value.
  const std::array<bool, 19> expected = {true, true, false, false, true, false, true,
                                         true, true, false, true, true, true, true,
                                         true, true, true, true, false};
  EXPECT_EQ(Scenes(), expected);
}

TEST_F(SettingsTest, ScenesWorkForAnyLength) {
  WriteFile("[Scenes]\n0=0\n19=0\n");
  // The span's length decides which keys are asked for: key 19 lies beyond the usual 19 scenes but
  // is read here. Starting from false makes the defaults at 18 and 20 visible.
  std::array<bool, 21> many{};
  utils::ReadScenes(many);
  EXPECT_FALSE(many[0]);
  EXPECT_TRUE(many[18]);
  EXPECT_FALSE(many[19]);
  EXPECT_TRUE(many[20]);
  // An empty span asks for nothing and must simply return.
  utils::ReadScenes(std::span<bool>());

  const bool three[] = {false, true, false};
  utils::WriteScenes(three);
  // Key 0 is replaced where it stands, key 19 is outside the three flags and survives, and keys 1
  // and 2 are new, so they go to the end of the section and not into numeric order.
  EXPECT_EQ(ReadFile(), "[Scenes]\n0=0\n19=0\n1=1\n2=0\n");
}

TEST_F(SettingsTest, WritesGiveTheDocumentedFile) {
  utils::SetBlank(false);
  utils::SetDelay(-12);
  utils::SetSound(true);
  utils::SetUsePassword(true);
  utils::SetBye(false);
  utils::SetPassword("");
  std::array<bool, 19> flags{};
  // Every third scene is off, starting with key 0: 0, 3, 6 and so on. The mixed pattern would
  // expose flags written under a shifted key.
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = i % 3 != 0;
  utils::WriteScenes(flags);

  // New keys appear in the order of the calls above, so reordering those calls changes the
  // expected text. An empty password is stored as a key with an empty value, not left out.
  std::string expected =
      "[ZINDLE]\nBLANK=0\nDELAY=-12\nSOUND=1\nUsePassword=1\nBye=0\nPASSWORD=\n[Scenes]\n";
  for (std::size_t i = 0; i < flags.size(); ++i) {
    expected += std::to_string(i) + "=" + (flags[i] ? "1" : "0") + "\n";
  }
  EXPECT_EQ(ReadFile(), expected);
  EXPECT_FALSE(utils::GetBlank());
  EXPECT_EQ(utils::GetDelay(), -12);
  EXPECT_TRUE(utils::GetSound());
  EXPECT_TRUE(utils::GetUsePassword());
  EXPECT_FALSE(utils::GetBye());
  EXPECT_EQ(Scenes(), flags);
  EXPECT_TRUE(utils::CheckPassword(""));

  // Writing again replaces the lines in place; the store writes only 1 and 0.
  WriteFile("[ZINDLE]\nBLANK=2\n[Scenes]\n0=-1\n1=256\n");
  utils::SetBlank(true);
  // Reading normalizes what the file held: -1 becomes true, 256 becomes false and the missing key
  // 2 becomes true. Writing the flags back therefore gives 0=1, 1=0 and 2=1.
  const std::array<bool, 19> read = Scenes();
  utils::WriteScenes(read);
  EXPECT_TRUE(ReadFile().starts_with("[ZINDLE]\nBLANK=1\n[Scenes]\n0=1\n1=0\n2=1\n"));
}

// The input mixes what a rewrite could easily lose: CRLF endings, comments, bytes outside ASCII, a
// same-named key in another section, odd letter case and a last line without an ending.
TEST_F(SettingsTest, WriteKeepsEveryOtherLine) {
  const std::string before =
      "; Wobbin settings, edited by hand\r\n"
      "[Other]\r\n"
      "BLANK=7\r\n"
      "\r\n"
      "[zindle]\r\n"
      "  blank = 2   \r\n"
      "; keep me\r\n"
      "Extra=\xC4\xFF\r\n"
      "\r\n"
      "[Scenes]\r\n"
      "4=0\r\n"
      "trailing words without an equals sign";
  WriteFile(before);
  utils::SetBlank(false);
  utils::SetDelay(9);
  utils::SetPassword("");
  const bool scenes[] = {true, false, true, true, false};
  utils::WriteScenes(scenes);
  // The existing key keeps its spelling "blank" but loses the blanks around it. DELAY and PASSWORD
  // go after the last non-blank line of their section, so the empty line still separates it from
  // [Scenes]. The unterminated last line gets a CRLF before the new scene keys follow, and 4=0
  // stays in its place.
  EXPECT_EQ(ReadFile(),
            "; Wobbin settings, edited by hand\r\n"
            "[Other]\r\n"
            "BLANK=7\r\n"
            "\r\n"
            "[zindle]\r\n"
            "blank=0\r\n"
            "; keep me\r\n"
            "Extra=\xC4\xFF\r\n"
            "DELAY=9\r\n"
            "PASSWORD=\r\n"
            "\r\n"
            "[Scenes]\r\n"
            "4=0\r\n"
            "trailing words without an equals sign\r\n"
            "0=1\r\n"
            "1=0\r\n"
            "2=1\r\n"
            "3=1\r\n");
}

TEST_F(SettingsTest, WriteReplacesTheFileAtomically) {
  WriteFile("[ZINDLE]\nDELAY=1\n");
  // The old file still exists while its replacement is created, so the two cannot share an inode
  // number and the comparison below is dependable.
  const ino_t before = Stat().st_ino;
  utils::SetDelay(2);
  EXPECT_NE(Stat().st_ino, before);  // a new file renamed over, not rewritten in place
  EXPECT_EQ(ReadFile(), "[ZINDLE]\nDELAY=2\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"ZINDLE.INI"});  // no temporary file stays
}

TEST_F(SettingsTest, NewFileIsTheOwnersAloneWhateverTheUmask) {
  // Mask 0 would show a creation mode that is too wide. Mask 0277 takes the owner's write bit, so
  // 0600 passed to open alone would end as 0400; the result must not depend on the mask in either
  // direction.
  for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    fs::remove(Path());
    // The umask belongs to the whole process, so it is put back right after the write and before
    // the check.
    const mode_t old = ::umask(mask);
    utils::SetSound(false);
    ::umask(old);
    EXPECT_EQ(Stat().st_mode & 07777, 0600u) << "umask " << mask;
  }
}

TEST_F(SettingsTest, ExistingFileKeepsItsPermissions) {
  // The write makes a new file, so the old mode has to be carried over to it. These modes all
  // differ from the 0600 that a fresh file gets, so a forgotten copy would show.
  for (mode_t mode : {mode_t{0644}, mode_t{0640}, mode_t{0660}}) {
    WriteFile("[ZINDLE]\n");
    ::chmod(Path().c_str(), mode);
    utils::SetSound(false);
    EXPECT_EQ(Stat().st_mode & 07777, mode);
  }
}

TEST_F(SettingsTest, WriteThroughALinkReplacesItsTarget) {
  fs::create_directory(dir_ + "/real");
  WriteFile("[ZINDLE]\nDELAY=1\n", dir_ + "/real/zindle.ini");
  // The link text is relative and counts from the directory of the link, not from the working
  // directory.
  fs::create_symlink("real/zindle.ini", Path());
  utils::SetDelay(3);
  // A rename onto the link's own path would turn the link into a regular file and leave the target
  // at DELAY=1.
  EXPECT_TRUE(fs::is_symlink(Path()));
  EXPECT_EQ(ReadFile(dir_ + "/real/zindle.ini"), "[ZINDLE]\nDELAY=3\n");
  EXPECT_EQ(utils::GetDelay(), 3);
  // One entry in the target's directory means that no temporary file was left beside the target
  // either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ + "/real"), fs::directory_iterator()), 1);
}

// Ways to make every write fail. Each runs also as root: the settings directory under a regular
// file fails the temporary file with ENOTDIR, and a file without any write bit counts as
// read-only whoever writes.
struct RefusalCase {
  // Also becomes part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // Runs after the host has its directory and before the snapshot, so whatever it creates counts
  // as the state that must survive. dir and path are those the store is expected to use, which may
  // differ from the fixture's own Path().
  std::function<void(SettingsTest&, const std::string& dir, const std::string& path)> arrange;
  const char* directory;  // relative to the scratch directory, "" for itself; null for none
  const char* reason;     // what the error says after the path
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SettingsRefusalTest : public SettingsTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// Renders the tree as text, one entry at a time with path, type, permission bits and, for regular
// files, contents, so two states can be compared with one string comparison. Inodes and times are
// left out. lstat describes a link itself, which lets a dangling one be recorded.
std::string Snapshot(const std::string& root) {
  std::ostringstream out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    // 0170777 keeps the file type and the nine permission bits and masks out the set-id and sticky
    // bits.
    out << entry.path().string() << " " << std::oct << (st.st_mode & 0170777) << " ";
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(entry.path(), std::ios::binary);
      out << std::string(std::istreambuf_iterator<char>(in), {});
    }
    out << "\n";
  }
  return out.str();
}

TEST_P(SettingsRefusalTest, EveryWriteThrowsAndLeavesTheFileAsItWas) {
  const char* relative = GetParam().directory;
  // A null directory stands for a host that names none. It becomes an empty string, and the
  // expected path is then the bare file name.
  const std::string dir = relative != nullptr ? dir_ + "/" + relative : "";
  const std::string path =
      relative != nullptr ? dir + (dir.back() == '/' ? "" : "/") + "ZINDLE.INI" : "ZINDLE.INI";
  host_.SetSettingsDirectory(dir);
  GetParam().arrange(*this, dir, path);
  const std::string before = Snapshot(dir_);

  // One entry for each writing function, run in turn against the same arrangement. SetPassword
  // gets an empty password, which needs no salt or derivation, so its refusal can come only from
  // the file.
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"SetBlank", [] { utils::SetBlank(false); }},
      {"SetDelay", [] { utils::SetDelay(9); }},
      {"SetSound", [] { utils::SetSound(false); }},
      {"SetUsePassword", [] { utils::SetUsePassword(true); }},
      {"SetBye", [] { utils::SetBye(false); }},
      {"SetPassword", [] { utils::SetPassword(""); }},
      {"WriteScenes", [] {
         const bool flags[19] = {};
         utils::WriteScenes(flags);
       }},
  };
  for (const auto& [name, write] : writes) {
    try {
      write();
      // Reached only when the write returned normally. ADD_FAILURE does not throw, so the loop
      // goes on to the remaining functions.
      ADD_FAILURE() << name << " did not refuse";
    } catch (const rt::Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path + ": " + GetParam().reason)
          << name;
    }
    // Checked after each write and not once at the end, so the failure names the function that
    // touched the tree.
    EXPECT_EQ(Snapshot(dir_), before) << name;
  }
  EXPECT_FALSE(fs::exists("ZINDLE.INI"));  // never the working directory
  EXPECT_FALSE(fs::exists("/tmp/ZINDLE.INI"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefusalTest,
    ::testing::Values(
        RefusalCase{"ReadOnlyFile",
                    [](SettingsTest& t, const std::string&, const std::string& path) {
                      std::ofstream(path) << "; mine\n[ZINDLE]\nDELAY=1\n";
                      ::chmod(path.c_str(), 0400);
                    },
                    "", "Permission denied"},
        RefusalCase{"DirectoryUnderARegularFile",
                    [](SettingsTest& t, const std::string&, const std::string&) {
                      // Uses the fixture's Path() and not the path argument, which here lies below
                      // this regular file, at ZINDLE.INI/sub/ZINDLE.INI.
                      std::ofstream(t.Path()) << "[ZINDLE]\nDELAY=1\n";
                    },
                    "ZINDLE.INI/sub/", "Not a directory"},
        RefusalCase{"MissingDirectory",
                    [](SettingsTest&, const std::string&, const std::string&) {}, "gone/",
                    "No such file or directory"},
        RefusalCase{"DirectoryInTheFilesPlace",
                    [](SettingsTest&, const std::string&, const std::string& path) {
                      fs::create_directory(path);
                      // The file inside makes the directory non-empty, so the snapshot would also
                      // show its contents being lost.
                      std::ofstream(path + "/inside") << "x";
                    },
                    "", "Is a directory"},
        RefusalCase{"FileWithANulByte",
                    [](SettingsTest&, const std::string&, const std::string& path) {
                      // The explicit length of 18 is needed because the constructor without it
                      // would stop at the NUL: 9 bytes of section line, 7 of DELAY=1, the NUL and
                      // the newline.
                      std::ofstream(path, std::ios::binary)
                          << std::string("[ZINDLE]\nDELAY=1\0\n", 18);
                    },
                    "", "the file holds a NUL byte, so it is not text"},
        RefusalCase{"DanglingLink",
                    [](SettingsTest&, const std::string&, const std::string& path) {
                      fs::create_symlink("nowhere/ZINDLE.INI", path);
                    },
                    "", "No such file or directory"},
        // Exactly as large as a file may be: it reads, but every write would make it larger.
        RefusalCase{"FileAtTheReadLimit",
                    [](SettingsTest&, const std::string&, const std::string& path) {
                      std::string text = "[ZINDLE]\n;";
                      // The text so far is 10 bytes, so limit - 11 letters plus the newline land
                      // exactly on the limit.
                      text += std::string(utils::kMaxIniFileBytes - text.size() - 1, 'x') + "\n";
                      std::ofstream(path, std::ios::binary) << text;
                    },
                    "", "the file would be larger than 1048576 bytes, more than a settings file "
                        "may hold"},
        // No XDG_CONFIG_HOME, HOME or password database entry: the host names no directory.
        RefusalCase{"NoSettingsDirectory",
                    [](SettingsTest&, const std::string&, const std::string&) {}, nullptr,
                    "there is no settings directory, since the system names no home directory "
                    "for this user"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, WriteFailingHalfwayLeavesTheOldFileAndNoTemporary) {
  // A file size limit makes the temporary file's write fail after it was created, as a full
  // disk would; that works as root too.
  const std::string before = "[ZINDLE]\nDELAY=1\n";
  WriteFile(before);
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, write fails with EFBIG instead, the "File too large" expected below.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // The old file is 17 bytes and the new one would be 22, so the limit lets the write begin but
  // not finish. Only the soft limit is lowered, so it can be raised again without privileges.
  small.rlim_cur = before.size();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool refused = false;
  try {
    utils::SetDelay(123456);
  } catch (const rt::Exception& e) {
    // Only noted here and asserted after the limit is restored, because the limit holds for the
    // whole process and would also cut short anything the test framework writes to a file.
    refused = std::string(e.what()) == "Unable to write to " + Path() + ": File too large";
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadFile(), before);
  EXPECT_EQ(Entries(), std::set<std::string>{"ZINDLE.INI"});
}

TEST_F(SettingsTest, ReadOnlyDirectoryRefusesWrites) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may create files in a read-only directory";
  WriteFile("[ZINDLE]\nDELAY=1\n");
  ::chmod(dir_.c_str(), 0500);
  EXPECT_THROW(utils::SetDelay(2), rt::Exception);
  ::chmod(dir_.c_str(), 0700);
  EXPECT_EQ(ReadFile(), "[ZINDLE]\nDELAY=1\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"ZINDLE.INI"});
}

TEST_F(SettingsTest, RefusedPasswordWriteKeepsTheOldPassword) {
  utils::SetPassword("WOBBIN");
  const std::string before = ReadFile();
  ::chmod(Path().c_str(), 0400);
  EXPECT_THROW(utils::SetPassword("SNIBBET"), rt::Exception);
  ::chmod(Path().c_str(), 0600);
  // The mode was put back to writable just before, so the second refusal can come only from the
  // missing random bytes.
  host_.randomWorks = false;  // without a fresh salt nothing is written either
  EXPECT_THROW(utils::SetPassword("SNIBBET"), rt::Exception);
  EXPECT_EQ(ReadFile(), before);
  EXPECT_TRUE(utils::CheckPassword("WOBBIN"));
}

TEST_F(SettingsTest, UnreadableFileReadsAsDefaults) {
  const std::function<void(const std::string&)> arrangements[] = {
      [](const std::string& p) { fs::create_directory(p); },
      [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },  // must not block
      [](const std::string& p) {
        // The values before the NUL are valid and differ from the defaults, so the checks below
        // show that the file is rejected as a whole and not read up to the NUL. The length of 26
        // keeps the constructor from stopping there.
        std::ofstream(p, std::ios::binary) << std::string("[ZINDLE]\nBLANK=0\0\nDELAY=1\n", 26);
      },
      [](const std::string& p) {
        std::ofstream out(p, std::ios::binary);
        // The 26 bytes before the filler put the file 26 bytes over the limit. The settings stand
        // at the very start, so reading a truncated prefix would give 0 and 1 instead of the
        // defaults.
        out << "[ZINDLE]\nBLANK=0\nDELAY=1\n;" << std::string(utils::kMaxIniFileBytes, 'x');
      },
      [](const std::string& p) {
        std::ofstream(p) << "[ZINDLE]\nBLANK=0\nDELAY=1\n";
        ::chmod(p.c_str(), 0);  // unreadable except for root
      },
  };
  int i = 0;
  for (const auto& arrange : arrangements) {
    SCOPED_TRACE(i++);
    // remove_all and not remove, since the previous round may have left a directory.
    fs::remove_all(Path());
    arrange(Path());
    // i was already raised by the trace line, so 5 means the last arrangement, although its trace
    // shows 4.
    if (::geteuid() == 0 && i == 5) continue;  // root reads it anyway
    EXPECT_TRUE(utils::GetBlank());
    EXPECT_EQ(utils::GetDelay(), 5);
    EXPECT_TRUE(Scenes()[0]);
    EXPECT_TRUE(utils::CheckPassword(""));
  }
}

// Files made to hurt: each reads at once, as far as it can be read, and costs no derivation.
struct HostileCase {
  const char* name;
  std::string text;
  bool noDirectory;  // the host names no settings directory (no home at all)
  int delay;
  bool blank;
  bool firstScene;
  // Observed indirectly: the empty candidate passes only when no password is stored, so the test
  // compares the negated result.
  bool passwordSet;
  // Whether the right password passes. False together with passwordSet means that a password is
  // stored which cannot be checked.
  bool wobbinVerifies;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class SettingsHostileFileTest : public SettingsTest,
                                public ::testing::WithParamInterface<HostileCase> {};

TEST_P(SettingsHostileFileTest, ReadsAtOnceAndAsFarAsItCan) {
  const HostileCase& c = GetParam();
  WriteFile(c.text);
  ::chmod(Path().c_str(), 0400);
  // With no directory, a file in the working directory must not be taken for ours.
  const fs::path cwd = fs::current_path();
  if (c.noDirectory) {
    host_.SetSettingsDirectory("");
    // The file just written now lies in the working directory under the very name the store uses.
    // Falling back to a relative path would return its delay of 7 instead of the default 5.
    fs::current_path(dir_);
  }
  EXPECT_EQ(utils::GetDelay(), c.delay);
  EXPECT_EQ(utils::GetBlank(), c.blank);
  EXPECT_EQ(Scenes()[0], c.firstScene);
  EXPECT_EQ(!utils::CheckPassword(""), c.passwordSet);
  EXPECT_EQ(utils::CheckPassword("WOBBIN"), c.wobbinVerifies);
  EXPECT_FALSE(utils::CheckPassword("WOBBIM"));
  // Goes back before TearDown removes the scratch directory, which is the working directory in the
  // NoHome case.
  fs::current_path(cwd);
  // The stored key belongs to 1000 rounds and would not match under the larger counts anyway. It
  // is this zero, not the failed check, that shows an excessive count is turned down before any
  // work is done.
  EXPECT_EQ(host_.derivations, 0);
}

const std::string kSalt = "009e604a6e419cd6a010ed980eea3d8a";
const std::string kKey = "52f85cfd45dde97a8cd78d5bd3d7a0626bcf96dd6dd7e1c77a6e367ce8aa3c10";

// Pads the text with one comment line to exactly kMaxIniFileBytes. The text must leave room for at
// least the semicolon and the newline, or the unsigned subtraction wraps around.
std::string AtTheReadLimit(std::string text) {
  text += ";";
  text += std::string(utils::kMaxIniFileBytes - text.size() - 1, 'x') + "\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsHostileFileTest,
    ::testing::Values(
        // Billions of rounds would hold the prompt for minutes; such a count verifies nothing.
        HostileCase{"CountNear2To31",
                    "[ZINDLE]\nDELAY=3\nPASSWORD=" + kSalt + ":2147483647:" + kKey + "\n", false,
                    3, true, true, true, false},
        HostileCase{"CountJustAboveTheCap",
                    "[ZINDLE]\nDELAY=3\nPASSWORD=" + kSalt + ":10000001:" + kKey + "\n", false, 3,
                    true, true, true, false},
        HostileCase{"FileAtTheReadLimit",
                    AtTheReadLimit("[ZINDLE]\nDELAY=7\nBLANK=0\n[Scenes]\n0=0\n"), false, 7,
                    false, false, false, false},
        // "WOBBIN" in the older form, as such a file holds it.
        HostileCase{"CrOnly", "[ZINDLE]\rDELAY=7\rBLANK=0\rPASSWORD=\x81yllsx\r[Scenes]\r0=0\r",
                    false, 7, false, false, true, true},
        HostileCase{"NoHome", "[ZINDLE]\nDELAY=7\nBLANK=0\nPASSWORD=\x81yllsx\n", true, 5, true,
                    true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Lone carriage returns count as line endings, and lines added by a write take the same ending
// instead of bringing in a newline.
TEST_F(SettingsTest, CrOnlyFileKeepsItsEndingsWhenWritten) {
  WriteFile("[ZINDLE]\rDELAY=7\r[Scenes]\r0=0\r");
  utils::SetDelay(8);
  utils::SetSound(false);
  const bool scenes[] = {true, false};
  utils::WriteScenes(scenes);
  EXPECT_EQ(ReadFile(), "[ZINDLE]\rDELAY=8\rSOUND=0\r[Scenes]\r0=1\r1=0\r");
}

TEST_F(SettingsTest, SetPasswordWritesASaltedDigest) {
  utils::SetPassword("WOBBIN");
  const std::string first = *utils::LoadIniFile(Path()).Get("ZINDLE", "PASSWORD");
  // 32 hex digits are a 16-byte salt and 64 are a 32-byte key. The round count between them is
  // stored with the value, so a digest can still be verified if the count for new passwords
  // changes.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}:600000:[0-9a-f]{64}"))) << first;
  EXPECT_TRUE(utils::CheckPassword("WOBBIN"));
  EXPECT_FALSE(utils::CheckPassword("wobbin"));
  EXPECT_FALSE(utils::CheckPassword("WOBBI"));
  EXPECT_FALSE(utils::CheckPassword("WOBBIN "));
  EXPECT_FALSE(utils::CheckPassword(""));

  // The same password again: a fresh salt, another value, and both verify.
  utils::SetPassword("WOBBIN");
  const std::string second = *utils::LoadIniFile(Path()).Get("ZINDLE", "PASSWORD");
  // The first 32 characters are the salt, so this compares the salts alone.
  EXPECT_NE(first.substr(0, 32), second.substr(0, 32));
  EXPECT_TRUE(utils::CheckPassword("WOBBIN"));
  // Puts the first value back, to show that it verifies by the salt it carries and not by anything
  // remembered from the later write.
  WriteFile("[ZINDLE]\nPASSWORD=" + first + "\n");
  EXPECT_TRUE(utils::CheckPassword("WOBBIN"));

  utils::SetPassword("");
  // Comparing the optional with an empty string also requires the key to be present; a removed key
  // would give no value and fail.
  EXPECT_EQ(utils::LoadIniFile(Path()).Get("ZINDLE", "PASSWORD"), "");
  EXPECT_TRUE(utils::CheckPassword(""));
  EXPECT_FALSE(utils::CheckPassword("WOBBIN"));
}

TEST_F(SettingsTest, DigestVerifiesWithTheCountItCarries) {
  // Computed independently of this code: PBKDF2-HMAC-SHA-256 of "WOBBIN", salt 00 01 .. 0f,
  // 1000 rounds. Upper-case hex reads as well.
  const std::string salt = "009e604a6e419cd6a010ed980eea3d8a";
  const std::string key = "52f85cfd45dde97a8cd78d5bd3d7a0626bcf96dd6dd7e1c77a6e367ce8aa3c10";
  std::string upper = key;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The third value pads the count to ten digits with zeros and must still mean 1000.
  for (const std::string& value :
       {salt + ":1000:" + key, "000102030405060708090A0B0C0D0E0F:1000:" + upper,
        salt + ":0000001000:" + key}) {
    WriteFile("[ZINDLE]\nPASSWORD = " + value + "\n");
    EXPECT_TRUE(utils::CheckPassword("WOBBIN")) << value;
    EXPECT_FALSE(utils::CheckPassword("WOBBIM")) << value;
  }
  // A stored key one byte off, first, middle or last, verifies nothing: every byte decides.
  for (std::size_t at : {0, 15, 31}) {
    std::string off = key;
    // Two hex digits make a byte, so 2 * at is the upper digit of byte at. The replacement always
    // differs from the old digit: a 0 becomes 1 and anything else becomes 0.
    off[2 * at] = off[2 * at] == '0' ? '1' : '0';
    WriteFile("[ZINDLE]\nPASSWORD=" + salt + ":1000:" + off + "\n");
    EXPECT_FALSE(utils::CheckPassword("WOBBIN")) << at;
  }
  // The count is part of the derivation: the same key under another count does not verify.
  WriteFile("[ZINDLE]\nPASSWORD=" + salt + ":1001:" + key + "\n");
  EXPECT_FALSE(utils::CheckPassword("WOBBIN"));
  // A count the host cannot run verifies nothing (and does not hang).
  WriteFile("[ZINDLE]\nPASSWORD=" + salt + ":9999999999:" + key + "\n");
  EXPECT_FALSE(utils::CheckPassword("WOBBIN"));

  // The cap on the count: at it the derivation runs, above it nothing is derived.
  const utils::IniFile doc = utils::IniFile::Parse("[ZINDLE]\nPASSWORD=" + salt + ":1000:" + key);
  // The checks above have already run derivations, so the counter starts over here.
  host_.derivations = 0;
  // This overload takes a parsed document and the cap as arguments, so the boundary can be tried
  // at 1000 and 999 without running a costly count.
  EXPECT_TRUE(utils::CheckPassword(doc, "WOBBIN", 1000));
  EXPECT_EQ(host_.derivations, 1);
  EXPECT_FALSE(utils::CheckPassword(doc, "WOBBIN", 999));
  EXPECT_EQ(host_.derivations, 1);
}

TEST_F(SettingsTest, EmptyCandidateOnlyAsksWhetherAPasswordIsSet) {
  // The close request asks this each time; it must not cost a derivation.
  WriteFile("[ZINDLE]\nPASSWORD=009e604a6e419cd6a010ed980eea3d8a:600000:"
            "52f85cfd45dde97a8cd78d5bd3d7a0626bcf96dd6dd7e1c77a6e367ce8aa3c10\n");
  EXPECT_FALSE(utils::CheckPassword(""));
  EXPECT_EQ(host_.derivations, 0);
  for (const char* text : {"", "[ZINDLE]\n", "[ZINDLE]\nPASSWORD=\n", "[ZINDLE]\nPASSWORD=  \n"}) {
    WriteFile(text);
    EXPECT_TRUE(utils::CheckPassword("")) << text;
    // A blank candidate is not trimmed to an empty one: with no password stored, only the empty
    // string passes.
    EXPECT_FALSE(utils::CheckPassword(" ")) << text;
  }
}

// Older-form values as the files of earlier versions hold them: each byte raised by 0x2A.
TEST_F(SettingsTest, OlderFormVerifiesItsOwnPasswordOnly) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The alphabet with 0x2A added to each letter: A is 0x41 and becomes 0x6B, which is k, and Z is
  // 0x5A and becomes 0x84.
  const std::string stored = "klmnopqrstuvwxyz{|}~\x7F\x80\x81\x82\x83\x84";
  std::string longest, longestStored;
  for (int i = 0; i < 255; ++i) {
    longest += alphabet[i % 26];
    longestStored += stored[i % 26];
  }
  const std::pair<std::string, std::string> cases[] = {
      {"WOBBIN", "\x81yllsx"},
      {"A", "k"},
      {"\xD5\xFF\x01Z", "\xFF)+\x84"},  // wraps around 256
      {longest, longestStored},
  };
  for (const auto& [password, value] : cases) {
    SCOPED_TRACE(password);
    WriteFile("[ZINDLE]\nPASSWORD=" + value + "\n");
    EXPECT_TRUE(utils::CheckPassword(password));
    // A password that is one character shorter or longer must fail, so a match on a common prefix
    // is not enough. For the one-letter case the shorter candidate is empty, which fails because a
    // password is set.
    EXPECT_FALSE(utils::CheckPassword(password.substr(1)));
    EXPECT_FALSE(utils::CheckPassword(password + "A"));
    // One byte off, first, middle or last: every byte decides.
    for (std::size_t at : {std::size_t{0}, password.size() / 2, password.size() - 1}) {
      std::string other = password;
      other[at] = static_cast<char>(other[at] ^ 0x20);  // the case of a letter
      EXPECT_FALSE(utils::CheckPassword(other)) << at;
    }
  }
  // Only the first 255 characters of the stored value count.
  WriteFile("[ZINDLE]\nPASSWORD=" + longestStored + "\x82\x83\x84\n");
  EXPECT_TRUE(utils::CheckPassword(longest));
  EXPECT_FALSE(utils::CheckPassword(longest + "XYZ"));
}

TEST_F(SettingsTest, MalformedDigestIsTheOlderForm) {
  const std::string salt = "009e604a6e419cd6a010ed980eea3d8a";
  const std::string key(64, 'a');
  // Each value breaks one rule of the digest: a salt of 31 digits, a count of zero, no count, a
  // count of eleven digits, a key one digit short or long, a sign before the count, a letter
  // outside hex, and no key at all.
  for (const std::string& value :
       {salt.substr(1) + ":1000:" + key, salt + ":0:" + key, salt + "::" + key,
        salt + ":12345678901:" + key, salt + ":1000:" + key.substr(1), salt + ":1000:" + key + "0",
        salt + ":+100:" + key, "g" + salt.substr(1) + ":1000:" + key, salt + ":1000"}) {
    EXPECT_FALSE(utils::ParsePasswordDigest(value).has_value()) << value;
    // Read as the older form: the password it verifies has every byte 0x2A lower.
    std::string decoded;
    // Undoes the shift byte by byte, working unsigned so that it wraps modulo 256: a colon, 0x3A,
    // becomes 0x10. All values here are shorter than 255 bytes, so the length limit of the older
    // form does not come into play.
    for (char c : value) decoded += static_cast<char>(static_cast<std::uint8_t>(c) - 0x2A);
    WriteFile("[ZINDLE]\nPASSWORD=" + value + "\n");
    EXPECT_TRUE(utils::CheckPassword(decoded)) << value;
  }
  // The older form is compared without a key derivation, so neither the parsing nor the successful
  // checks above reach the host.
  EXPECT_EQ(host_.derivations, 0);
}

TEST_F(SettingsTest, IniPathHasOneSeparatorBeforeTheName) {
  // The host may name its directory with or without the trailing slash, and both must give the
  // same path.
  for (const std::string& dir : {dir_ + "/", dir_}) {
    host_.SetSettingsDirectory(dir);
    EXPECT_EQ(utils::IniDirectory(), dir_ + "/");
    EXPECT_EQ(utils::IniPath(), dir_ + "/ZINDLE.INI");
  }
  // The root is already a separator, so adding another would give //ZINDLE.INI.
  host_.SetSettingsDirectory("/");
  EXPECT_EQ(utils::IniPath(), "/ZINDLE.INI");
}

TEST(OpenSslCryptoTest, Pbkdf2MatchesTheStandardVectorAndRefusesBadCounts) {
  // RFC 7914, section 11: P = "passwd", S = "salt", c = 1, 64 bytes.
  const std::uint8_t salt[] = {'s', 'a', 'l', 't'};
  std::array<std::uint8_t, 64> key{};
  ASSERT_TRUE(hosts::OpenSslPbkdf2Sha256("passwd", salt, 1, key));
  const std::array<std::uint8_t, 64> expected = {
      0x55, 0xac, 0x04, 0x6e, 0x56, 0xe3, 0x08, 0x9f, 0xec, 0x16, 0x91, 0xc2, 0x25,
      0x44, 0xb6, 0x05, 0xf9, 0x41, 0x85, 0x21, 0x6d, 0xde, 0x04, 0x65, 0xe6, 0x8b,
      0x9d, 0x57, 0xc2, 0x0d, 0xac, 0xbc, 0x49, 0xca, 0x9c, 0xcc, 0xf1, 0x79, 0xb6,
      0x45, 0x99, 0x16, 0x64, 0xb3, 0x9d, 0x77, 0xef, 0x31, 0x7c, 0x71, 0xb8, 0x45,
      0xb1, 0xe3, 0x0b, 0xd5, 0x09, 0x11, 0x20, 0x41, 0xd3, 0xa1, 0x97, 0x83};
  EXPECT_EQ(key, expected);
  EXPECT_FALSE(hosts::OpenSslPbkdf2Sha256("passwd", salt, 0, key));
  // OpenSSL takes the round count as an int, so a larger one has to be refused and not narrowed.
  // The sum is done in 64 bits because INT_MAX + 1 would overflow an int.
  EXPECT_FALSE(hosts::OpenSslPbkdf2Sha256("passwd", salt, std::uint64_t{INT_MAX} + 1, key));
}

TEST(OpenSslCryptoTest, RandomBytesDifferEachTime) {
  std::array<std::uint8_t, 16> a{}, b{};
  ASSERT_TRUE(hosts::OpenSslRandomBytes(a.data(), a.size()));
  ASSERT_TRUE(hosts::OpenSslRandomBytes(b.data(), b.size()));
  // Two equal draws of 16 bytes have a chance of 1 in 2^128, so a failure here means a generator
  // that repeats itself or leaves the buffer at its zeros.
  EXPECT_NE(a, b);
}

}  // namespace
