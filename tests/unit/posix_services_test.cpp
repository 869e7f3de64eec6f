// Where a POSIX host keeps the settings and the instance lock.
#include "hosts/common/posix_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks which directories the POSIX services choose for the settings and the instance lock, and
// with what modes they create them. SetUp makes a fresh temporary directory for each test and
// TearDown removes the tree, so the tests share nothing on disk. Mode reads the permission bits
// back from the file system, so a test can check what was really made as well as the path
// returned.
class PosixServicesTest : public ::testing::Test {
 public:
  void SetUp() override {
    char tmpl[] = "/tmp/zindle-posix-XXXXXX";
    // mkdtemp overwrites the X's in place, which is why the template is a writable array and is
    // copied to dir_ only afterwards.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    // lstat describes a symbolic link itself, so a link standing in for a created directory would
    // not pass on its target's mode.
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }
  std::string dir_;
};

TEST_F(PosixServicesTest, SettingsDirectoryIsTheConfigDirectoryOrNone) {
  const std::string home = dir_ + "/home";
  struct Case {
    const char* configHome;
    std::string home;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, home, home + "/.config/"},
      {"", home, home + "/.config/"},
      {"relative/config", home, home + "/.config/"},  // only an absolute path counts
      {"CONFIG", "", ""},
      {nullptr, "", ""},       // no home at all: nowhere, never /tmp or ./
      {"", "relative", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " | " + c.home);
    EXPECT_EQ(hosts::SettingsDirectoryFrom(c.configHome, c.home), c.expected);
  }
  // A missing one is made, with its parents, for the user alone.
  EXPECT_EQ(Mode(home + "/.config"), 0700u);
  const std::string config = dir_ + "/xdg/config";
  // The empty home shows that an absolute path suffices alone; the two trailing slashes must come
  // back as one.
  EXPECT_EQ(hosts::SettingsDirectoryFrom((config + "//").c_str(), ""), config + "/");
  EXPECT_EQ(Mode(config), 0700u);
}

TEST_F(PosixServicesTest, LockLivesOnlyWhereNoOneElseCanWrite) {
  const std::string home = dir_ + "/home";
  fs::create_directory(home);
  const std::string runtime = dir_ + "/run";
  fs::create_directory(runtime);
  ::chmod(runtime.c_str(), 0700);
  const std::string shared = dir_ + "/shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);  // as /tmp is
  // The link's target passes on its own, so a refusal here can only come from the link.
  const std::string link = dir_ + "/link";
  fs::create_directory_symlink(runtime, link);
  const std::string fallback = home + "/.cache/zindle";

  EXPECT_EQ(hosts::LockDirectoryFrom(runtime.c_str(), home), runtime);
  EXPECT_EQ(hosts::LockDirectoryFrom((runtime + "/").c_str(), home), runtime);
  // This must precede the loop, whose first pass creates the fallback.
  EXPECT_FALSE(fs::exists(fallback));
  for (const char* unusable : {shared.c_str(), link.c_str(), "relative", "", (const char*)nullptr}) {
    SCOPED_TRACE(unusable ? unusable : "(unset)");
    EXPECT_EQ(hosts::LockDirectoryFrom(unusable, home), fallback);
  }
  EXPECT_EQ(Mode(fallback), 0700u);
  // A fallback that others could write is no place for it either.
  ::chmod(fallback.c_str(), 0777);
  EXPECT_EQ(hosts::LockDirectoryFrom(nullptr, home), "");
  EXPECT_EQ(hosts::LockDirectoryFrom(shared.c_str(), ""), "");
}

TEST_F(PosixServicesTest, SecondHolderOfTheLockIsRefusedUntilTheFirstLetsGo) {
  int first = -1;
  int second = -1;
  ASSERT_TRUE(hosts::AcquireInstanceLockIn(dir_, "WobbinBear", first));
  ASSERT_GE(first, 0);
  EXPECT_FALSE(hosts::AcquireInstanceLockIn(dir_, "WobbinBear", second));
  EXPECT_EQ(second, -1);
  EXPECT_EQ(Mode(dir_ + "/WobbinBear.lock"), 0600u);
  ::close(first);
  // Closing the descriptor is what frees the lock; the lock file is not removed in between.
  EXPECT_TRUE(hosts::AcquireInstanceLockIn(dir_, "WobbinBear", second));
  ::close(second);
  // Nowhere to keep a lock: nothing shows another instance.
  int none = -1;
  EXPECT_TRUE(hosts::AcquireInstanceLockIn("", "WobbinBear", none));
  EXPECT_EQ(none, -1);
}

}  // namespace
