// The program's entry: its gates and the mode the first argument selects.
#include <gtest/gtest.h>

#include "app/zindle.h"
#include "support/show_fixture.h"

namespace {

using app::Mode;

TEST(SelectMode, TheFirstArgumentSelectsTheMode) {
  struct Case {
    bool hasArgument;
    const char* argument;
    Mode mode;
  } cases[] = {
      {false, "", Mode::Configure},  {true, "/s", Mode::Show},       {true, "/S", Mode::Show},
      {true, "-s", Mode::Show},      {true, "S", Mode::Show},        {true, "/c", Mode::Configure},
      {true, "/c:1234", Mode::Configure}, {true, "/cs", Mode::Show}, {true, "xyzs", Mode::Show},
      {true, "/p", Mode::None},      {true, "/a", Mode::None},       {true, "", Mode::None},
      {true, "-h", Mode::None},      {true, "--help", Mode::None},   {true, "/x", Mode::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::SelectMode(c.hasArgument, c.argument), c.mode) << "'" << c.argument << "'";
}

TEST(SelectMode, HelpIsAskedByItsTwoSpellingsOnly) {
  EXPECT_TRUE(app::HelpRequested({"-h"}));
  EXPECT_TRUE(app::HelpRequested({"--help", "/s"}));
  EXPECT_FALSE(app::HelpRequested({"/s", "--help"}));
  EXPECT_FALSE(app::HelpRequested({}));
}

class EntryTest : public testing_support::HostFixture {};

TEST_F(EntryTest, ASixteenColourScreenIsRefusedWhateverTheSwitch) {
  for (const char* argument : {"/s", "/c", "/p", "/a"}) {
    host.messages.clear();
    host.SetScreenDepth(4);
    EXPECT_EQ(app::Zindle({argument, "1234"}), 0);
    ASSERT_EQ(host.messages.size(), 1u) << argument;
    EXPECT_EQ(host.messages[0].kind, port::MessageKind::Warning);
    EXPECT_EQ(host.messages[0].caption, "Warning");
    EXPECT_EQ(host.messages[0].text,
              "Requires display with 256 colours.\r\rCheck your Display properties for this setting.");
    EXPECT_TRUE(host.windows.empty());
    rt::Application().Reset();
  }
}

TEST_F(EntryTest, OtherDepthsPass) {
  for (int bits : {1, 8, 16, 24, 32}) {
    host.SetScreenDepth(bits);
    EXPECT_EQ(app::Zindle({"/p", "1234"}), 0);
    EXPECT_TRUE(host.messages.empty()) << bits;
  }
}

TEST_F(EntryTest, RequestsThatSelectNoModeEndWithoutAWindow) {
  for (const char* argument : {"/p", "/a", "/x", "-h"}) {
    EXPECT_EQ(app::Zindle({argument, "/s"}), 0);
    EXPECT_TRUE(host.windows.empty()) << argument;
    EXPECT_TRUE(host.messages.empty());
  }
  // Reads never write: nothing was created in the settings directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(EntryTest, ASecondInstanceEndsSilentlyInAnyMode) {
  host.SetInstanceLockHeld(true);
  for (const char* argument : {"/s", "/c", "/p"}) {
    EXPECT_EQ(app::Zindle({argument}), 0);
    EXPECT_TRUE(host.windows.empty()) << argument;
    EXPECT_TRUE(host.messages.empty());
  }
  EXPECT_EQ(host.instanceLocks.front(), "WobbinBear");
}

}  // namespace
