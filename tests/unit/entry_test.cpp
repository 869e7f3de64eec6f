// The program's entry: its gates and the mode the first argument selects.
#include <gtest/gtest.h>

#include "app/zindle.h"
#include "dialogs/password.h"
#include "dialogs/splash.h"
#include "support/show_fixture.h"
#include "util/settings.h"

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

namespace {

class EntryShowTest : public testing_support::ShowFixture {};

// The whole show as the entry runs it: the saver window first, the splash on top of it for at
// least 750 ms, the prompt created hidden, the desktop redrawn once the splash has gone, and the
// message loop until input ends it.
TEST_F(EntryShowTest, TheShowStartsBehindTheSplashAndRunsUntilInput) {
  utils::SetBye(false);
  saver::TFormMain::FixedSeed = 3;
  struct Seen {
    std::int64_t at;
    bool splashUp, saverActive, promptVisible;
    int redraws;
  };
  std::vector<Seen> seen;
  auto look = [&](port::EventSink&) {
    seen.push_back({host.NowMs(), dialogs::FormSplash != nullptr && dialogs::FormSplash->Visible(),
                    saver::FormMain->Active(), dialogs::FormPassword->Visible(),
                    host.desktopRedraws});
  };
  for (std::int64_t t : {100, 700, 760, 4000}) host.At(t, look);
  std::int64_t sceneAt = -1;
  host.At(1, [&](port::EventSink&) {
    saver::FormMain->RunScene = [&](int) { if (sceneAt < 0) sceneAt = host.NowMs(); };
  });
  host.At(6000, [&](port::EventSink& sink) { sink.OnKeyDown(saver::FormMain->Handle(), 'K', 0); });
  EXPECT_EQ(app::Zindle({"/s"}), 0);

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].splashUp);
  EXPECT_FALSE(seen[0].saverActive);  // the splash is the active window
  EXPECT_TRUE(seen[1].splashUp);      // still up at 700 ms
  EXPECT_FALSE(seen[2].splashUp);     // gone after the first tick of its 750 ms ticker
  EXPECT_TRUE(seen[2].saverActive);
  EXPECT_EQ(seen[2].redraws, 1);
  EXPECT_FALSE(seen[3].promptVisible);
  EXPECT_EQ(sceneAt, 5000);  // the first scene comes with the first tick
  EXPECT_TRUE(rt::Application().Terminated());
  EXPECT_FALSE(host.screenSaverRunning);  // the saver window is gone with the loop
  EXPECT_TRUE(host.windows.empty());
}

}  // namespace
