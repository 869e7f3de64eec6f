// The saver window on the fake host: snapshot and blanking, the scheduler's ticks, Pause, and
// the ways a show ends.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "runtime/form.h"
#include "support/show_fixture.h"
#include "util/settings.h"

namespace {

using testing_support::ShowFixture;

// Drives the saver form on a fake host with a virtual clock and checks what the window shows, when
// scenes start and how the show ends. A test writes its settings, starts the show, swaps the
// form's RunScene and Goodbye hooks for recorders, then advances the clock or feeds input to the
// host's sink. The hooks belong to the form, so they must be replaced after each start. ExitTest
// builds on the same fixture and judges an exit by the application's terminated state, the
// recorded goodbyes and the form's flags.
class SaverTest : public ShowFixture {
 protected:
  // Replaces the scene table: each scene records its number and waits `sceneMs` through Pause.
  void RecordScenes(saver::TFormMain& form, int sceneMs = 0) {
    form.RunScene = [this, &form, sceneMs](int n) {
      if (form.BusyFlag) return;
      form.BusyFlag = true;
      // The time is stored before the pause, so it is the scene's start. BusyFlag is already set
      // by then, because ticks are served during Pause and would otherwise record a nested scene.
      scenes.push_back({host.NowMs(), n});
      if (sceneMs > 0) form.Pause(sceneMs);
      form.BusyFlag = false;
    };
    form.Goodbye = [this] { goodbyes.push_back(host.NowMs()); };
  }
  // Rows are 640 pixels long, so (10, 10) is element 6410; this holds only while the window is 640
  // wide.
  std::uint32_t Pixel(int x, int y) { return host.Shown(saver::FormMain->Handle())[y * 640 + x]; }

  struct Played {
    std::int64_t at;
    int scene;
  };
  std::vector<Played> scenes;
  std::vector<std::int64_t> goodbyes;
};

TEST_F(SaverTest, ShowCoversTheScreenWithTheDesktopAndHidesTheCursor) {
  saver::TFormMain& form = StartShow();
  std::vector<std::uint32_t> desktop;
  int w = 0, h = 0;
  ASSERT_TRUE(host.CaptureDesktop(desktop, w, h));
  EXPECT_EQ(host.Shown(form.Handle()), desktop);
  EXPECT_FALSE(host.cursorVisible);
  EXPECT_TRUE(host.screenSaverRunning);
  EXPECT_EQ(host.windows[form.Handle()].definition.clientWidth, 640);
  // Freeing the form without any exit input shows that teardown alone gives back the cursor,
  // clears the screen-saver state and stops the sound.
  rt::Application().Free(&form);
  EXPECT_TRUE(host.cursorVisible);
  EXPECT_FALSE(host.screenSaverRunning);
  ASSERT_FALSE(host.sounds.empty());
  EXPECT_TRUE(host.sounds.back().stop);
}

TEST_F(SaverTest, UnreadableDesktopShowsBlack) {
  host.SetDesktopReadable(false);
  saver::TFormMain& form = StartShow();
  // ASSERT ends the test at the first wrong pixel instead of reporting one failure per pixel.
  for (std::uint32_t p : host.Shown(form.Handle())) ASSERT_EQ(p, rt::kBlack);
}

TEST_F(SaverTest, BlankWithNoDelayIsBlackFromTheFirstPaint) {
  WriteIni("[ZINDLE]\nBLANK=1\nDELAY=0\n");
  saver::TFormMain& form = StartShow();
  EXPECT_TRUE(form.Blanked);
  EXPECT_EQ(Pixel(100, 100), rt::kBlack);
  ASSERT_FALSE(host.presents.empty());
  EXPECT_EQ(host.presents.front().rect.w, 640);
}

TEST_F(SaverTest, BlankingComesOnTickThirteenWithADelayOfOneMinute) {
  WriteIni("[ZINDLE]\nBLANK=1\nDELAY=1\n");
  saver::TFormMain& form = StartShow();
  RecordScenes(form);
  // Ticks come every 5 s, so one minute is 12 ticks. Blanking needs the count to pass 12, which
  // happens at 65 s, and the extra 100 ms lets the tick be handled before the check.
  RunUntil(12 * 5000 + 100);
  EXPECT_EQ(form.TickCount, 12);
  EXPECT_FALSE(form.Blanked);
  EXPECT_NE(Pixel(10, 10), rt::kBlack);
  RunUntil(13 * 5000 + 100);
  EXPECT_TRUE(form.Blanked);
  EXPECT_EQ(Pixel(10, 10), rt::kBlack);
}

TEST_F(SaverTest, BlankOffNeverBlanks) {
  WriteIni("[ZINDLE]\nBLANK=0\nDELAY=0\n");
  saver::TFormMain& form = StartShow();
  RecordScenes(form);
  RunUntil(200000);
  EXPECT_FALSE(form.Blanked);
}

TEST_F(SaverTest, TicksCountWhileABusySceneSwallowsThem) {
  // Keys count from 0 and scenes from 1, so key 6 enables scene 7.
  WriteIni("[Scenes]\n0=0\n1=0\n2=0\n3=0\n4=0\n5=0\n6=1\n7=0\n8=0\n9=0\n10=0\n11=0\n12=0\n"
           "13=0\n14=0\n15=0\n16=0\n17=0\n18=0\n");
  saver::TFormMain& form = StartShow();
  RecordScenes(form, 12000);  // each scene lasts 12 s: it swallows two ticks
  RunUntil(40000);
  // Scenes start at 5 s, then on the first tick after each one ends: 20 s, 35 s. The third one
  // returns at 47 s, having counted the ticks at 40 s and 45 s.
  EXPECT_EQ(form.TickCount, 9);
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[0].at, 5000);
  EXPECT_EQ(scenes[1].at, 20000);
  EXPECT_EQ(scenes[2].at, 35000);
  for (const Played& p : scenes) EXPECT_EQ(p.scene, 7);
}

TEST_F(SaverTest, ATickWhileASceneIsBusyRunsNothing) {
  saver::TFormMain& form = StartShow();
  // A scene without a guard of its own: only the scheduler's keeps a second one out.
  int started = 0;
  int nested = 0;
  form.RunScene = [&](int) {
    ++started;
    if (form.BusyFlag) {
      ++nested;
      return;
    }
    form.BusyFlag = true;
    form.Pause(12000);  // across the ticks at 10 s and 15 s
    form.BusyFlag = false;
  };
  // The scene pauses from 5 s to 17 s, beyond the 16 s asked for. The count is therefore 3, from
  // the ticks at 5, 10 and 15 s, while only the first started anything.
  RunUntil(16000);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(form.TickCount, 3);
}

TEST_F(SaverTest, ASingleEnabledSceneIsDrawnOnEveryIdleTick) {
  std::string ini = "[Scenes]\n";
  for (int key = 0; key < 19; ++key) ini += std::to_string(key) + (key == 18 ? "=1\n" : "=0\n");
  WriteIni(ini);
  saver::TFormMain& form = StartShow();
  RecordScenes(form);
  RunUntil(50000 + 100);
  // The ticks from 5 s to 50 s make ten. With one scene enabled, the choice must accept the scene
  // that has just played.
  ASSERT_EQ(scenes.size(), 10u);
  for (const Played& p : scenes) EXPECT_EQ(p.scene, 19);
}

TEST_F(SaverTest, EveryEnabledSceneComesUp) {
  saver::TFormMain& form = StartShow(7);
  RecordScenes(form);
  // 400 ticks over 19 scenes give about 21 plays each if spread evenly, so the bound of more than
  // 5 leaves wide room for chance.
  RunUntil(5000 * 400 + 100);
  // Twenty slots let a scene number index directly, with slot 0 left empty; the range assertions
  // below protect that index.
  std::vector<int> seen(20, 0);
  for (const Played& p : scenes) {
    ASSERT_GE(p.scene, 1);
    ASSERT_LE(p.scene, 19);
    ++seen[p.scene];
  }
  for (int n = 1; n <= 19; ++n) EXPECT_GT(seen[n], 5) << "scene " << n;
}

TEST_F(SaverTest, NothingIsDrawnWhileTheWindowIsNotActive) {
  saver::TFormMain& form = StartShow();
  RecordScenes(form);
  // The window loses activation before the first tick at 5 s, so no scene can have started
  // earlier.
  host.At(100, [&](port::EventSink& sink) { sink.OnActivate(form.Handle(), false); });
  RunUntil(30000);
  EXPECT_TRUE(scenes.empty());
  // An inactive window still counts its ticks; only the drawing is held back.
  EXPECT_EQ(form.TickCount, 6);
  host.At(30100, [&](port::EventSink& sink) { sink.OnActivate(form.Handle(), true); });
  RunUntil(35100);
  EXPECT_EQ(scenes.size(), 1u);
}

TEST_F(SaverTest, NoEnabledSceneRunsNothingAndDoesNotSpin) {
  std::string ini = "[Scenes]\n";
  for (int key = 0; key < 19; ++key) ini += std::to_string(key) + "=0\n";
  WriteIni(ini);
  saver::TFormMain& form = StartShow();
  RecordScenes(form);
  const long before = host.processCalls;
  RunUntil(60000);
  EXPECT_TRUE(scenes.empty());
  EXPECT_EQ(form.TickCount, 12);
  // Twelve ticks fall in this minute. The limit of 40 leaves room for other wake-ups, yet a loop
  // searching for a scene while serving messages would soon exceed it.
  EXPECT_LT(host.processCalls - before, 40);  // one wake-up per tick, not a busy loop
}

TEST_F(SaverTest, AnyStoredDelayGivesASaneBlankingTime) {
  struct Case {
    const char* delay;
    // A minute is 12 ticks, so -3 gives -36 and 0x0A, read as hexadecimal, gives 120. The extremes
    // must saturate: wrapped to 32 bits, the largest delay would give -12 and the smallest 0.
    std::int32_t ticks;
  } cases[] = {{"2147483647", std::numeric_limits<std::int32_t>::max()},
               {"-2147483648", std::numeric_limits<std::int32_t>::min()},
               {"-3", -36},
               {"0x0A", 120}};
  for (const Case& c : cases) {
    WriteIni(std::string("[ZINDLE]\nBLANK=1\nDELAY=") + c.delay + "\n");
    saver::TFormMain& form = StartShow();
    EXPECT_EQ(form.BlankAfterTicks, c.ticks) << c.delay;
    // The next pass needs a new form that starts from the new settings.
    rt::Application().Reset();
  }
}

TEST_F(SaverTest, PauseSleepsUntilItsDeadlineAndReturnsAtOnceWhenAnExitIsPending) {
  saver::TFormMain& form = StartShow();
  // Cleared so that sleeps made while the show started do not count.
  host.longestSleepMs = 0;
  const std::int64_t start = host.NowMs();
  form.Pause(250);
  EXPECT_EQ(host.NowMs() - start, 250);
  EXPECT_EQ(host.longestSleepMs, 250);  // one sleep, no polling
  form.ExitRequestedFlag = true;
  const long calls = host.processCalls;
  // With an exit already pending, the clock must not move either, so the elapsed time below is
  // still 250 ms.
  form.Pause(1000);
  EXPECT_EQ(host.processCalls, calls);  // no message served
  EXPECT_EQ(host.NowMs() - start, 250);
}

TEST_F(SaverTest, SoundOffPlaysNothing) {
  WriteIni("[ZINDLE]\nSOUND=0\n");
  saver::TFormMain& form = StartShow();
  form.PlayClip(1);
  form.LoopClip(3);
  EXPECT_TRUE(host.sounds.empty());
  WriteIni("[ZINDLE]\nSOUND=1\n");
  rt::Application().Reset();
  // Anything logged while the first show was torn down is dropped, so the single sound counted
  // below comes from LoopClip.
  host.sounds.clear();
  saver::TFormMain& loud = StartShow();
  loud.LoopClip(3);
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_TRUE(host.sounds[0].loop);
  EXPECT_EQ(host.sounds[0].bytes, loud.WavRes[3].bytes);
}

// --- ending the show ---

class ExitTest : public SaverTest {
 protected:
  void SetUp() override {
    // Tests that reset the application call SetUp again, because this pointer and the hooks belong
    // to the show it last started.
    form = &StartShow();
    RecordScenes(*form);
  }
  void Move(int x, int y) {
    // The host's cursor moves before the event is sent, so both sources of the position agree when
    // the handler runs.
    host.SetCursor({x, y});
    host.Sink().OnMouseMove(form->Handle(), x, y);
  }
  // Both settings are needed for a prompt: the switch without a password, or a password without
  // the switch, asks nothing.
  void StorePassword() {
    utils::SetUsePassword(true);
    utils::SetPassword("SECRET");
  }
  saver::TFormMain* form = nullptr;
};

TEST_F(ExitTest, MovesOfTwentyPixelsKeepTheShowAndTwentyOneEndIt) {
  struct Case {
    int dx, dy;
    // Each axis is judged by itself. The move by (-20, -20) covers about 28 pixels diagonally and
    // still keeps the show, while 21 on either axis ends it.
    bool ends;
  } cases[] = {{20, 0, false}, {0, 20, false}, {-20, -20, false},
               {21, 0, true},  {0, -21, true}, {21, 21, true}};
  for (const Case& c : cases) {
    rt::Application().Reset();
    goodbyes.clear();
    SetUp();
    host.SetCursor({300, 200});
    form->LastCursor = {300, 200};
    Move(300 + c.dx, 200 + c.dy);
    EXPECT_EQ(rt::Application().Terminated(), c.ends) << c.dx << "," << c.dy;
    EXPECT_EQ(goodbyes.size(), c.ends ? 1u : 0u);
  }
}

TEST_F(ExitTest, SlowMovementNeverEndsTheShow) {
  form->LastCursor = {0, 0};
  // Each step stays within 20 pixels of the one before, though the total reaches 600. The show
  // survives only because LastCursor follows every accepted move.
  for (int step = 1; step <= 30; ++step) Move(step * 20, step * 15);
  EXPECT_FALSE(rt::Application().Terminated());
  EXPECT_EQ(form->LastCursor.x, 600);
}

TEST_F(ExitTest, AnInactiveWindowEndsOnAVerticalJumpOnly) {
  host.Sink().OnActivate(form->Handle(), false);
  form->LastCursor = {300, 200};
  Move(400, 200);
  EXPECT_FALSE(rt::Application().Terminated());
  // The vertical change is 30 pixels; the horizontal jump of 100 just before was ignored.
  Move(400, 230);
  EXPECT_TRUE(rt::Application().Terminated());
}

TEST_F(ExitTest, AnyKeyOrButtonEndsTheShow) {
  for (int what = 0; what < 3; ++what) {
    rt::Application().Reset();
    SetUp();
    if (what == 0) host.Sink().OnKeyDown(form->Handle(), 0x01000020 /* a lone Shift */, port::kShift);
    if (what == 1) host.Sink().OnMouseDown(form->Handle(), 2, 5, 5);
    if (what == 2) host.Sink().OnKeyDown(form->Handle(), 'A', 0);
    EXPECT_TRUE(rt::Application().Terminated()) << what;
    EXPECT_TRUE(form->Closing);
    EXPECT_FALSE(form->ExitRequestedFlag);  // cleared before the goodbye
  }
}

TEST_F(ExitTest, GoodbyeOffClosesWithoutIt) {
  // The show is already running, so the setting has to be looked up when it closes.
  utils::SetBye(false);
  host.Sink().OnMouseDown(form->Handle(), 1, 0, 0);
  EXPECT_TRUE(rt::Application().Terminated());
  EXPECT_TRUE(goodbyes.empty());
}

TEST_F(ExitTest, InputWhileClosingIsIgnored) {
  int closeQueries = 0;
  // The input sent from inside the goodbye arrives while the first close is still on the stack, so
  // a second close would show as a count of 2.
  form->Goodbye = [&] {
    // Input during the goodbye reaches no second close.
    host.Sink().OnKeyDown(form->Handle(), 'B', 0);
    host.Sink().OnMouseDown(form->Handle(), 1, 0, 0);
    EXPECT_FALSE(form->ExitRequestedFlag);
    ++closeQueries;
  };
  host.Sink().OnKeyDown(form->Handle(), 'A', 0);
  EXPECT_EQ(closeQueries, 1);
  EXPECT_TRUE(rt::Application().Terminated());
}

TEST_F(ExitTest, ASceneCutShortIsFollowedByTheGoodbyeFromTheScheduler) {
  std::vector<std::int64_t> frames;
  form->RunScene = [&](int) {
    form->BusyFlag = true;
    for (int i = 0; i < 50 && !form->ExitRequested(); ++i) {
      frames.push_back(host.NowMs());
      form->Pause(100);
    }
    form->BusyFlag = false;
  };
  // Frames come every 100 ms from 5000, so the key lands halfway through the pause after the frame
  // at 5400. Had that pause run its length, the goodbye would have come at 5500.
  host.At(5450, [&](port::EventSink& sink) { sink.OnKeyDown(form->Handle(), 'Q', 0); });
  RunUntil(20000);
  EXPECT_TRUE(rt::Application().Terminated());
  ASSERT_EQ(goodbyes.size(), 1u);
  EXPECT_EQ(goodbyes[0], 5450);  // the pause ended at once and the goodbye followed
  EXPECT_EQ(frames.back(), 5400);
}

TEST_F(ExitTest, GateOffOrNoPasswordAsksNothing) {
  int prompts = 0;
  // The prompt would refuse if it were shown, so an unwanted one fails the termination check as
  // well as the count.
  form->PromptForPassword = [&] { return ++prompts, rt::mrCancel; };
  utils::SetUsePassword(true);  // on, but no password stored
  host.Sink().OnMouseDown(form->Handle(), 1, 0, 0);
  EXPECT_TRUE(rt::Application().Terminated());
  rt::Application().Reset();
  SetUp();
  // The reset replaced the form, so the hook has to be set again.
  form->PromptForPassword = [&] { return ++prompts, rt::mrCancel; };
  utils::SetUsePassword(false);
  utils::SetPassword("SECRET");
  host.Sink().OnMouseDown(form->Handle(), 1, 0, 0);
  EXPECT_TRUE(rt::Application().Terminated());
  EXPECT_EQ(prompts, 0);
}

TEST_F(ExitTest, ARefusedPromptLetsTheShowAndItsSceneGoOn) {
  StorePassword();
  bool cursorDuringPrompt = false;
  form->PromptForPassword = [&] {
    // Sampled inside the prompt, because the cursor is hidden again by the time the test can look.
    cursorDuringPrompt = host.cursorVisible;
    return static_cast<int>(rt::mrCancel);
  };
  std::vector<std::int64_t> frames;
  form->RunScene = [&](int) {
    form->BusyFlag = true;
    for (int i = 0; i < 10 && !form->ExitRequested(); ++i) {
      frames.push_back(host.NowMs());
      form->Pause(100);
    }
    form->BusyFlag = false;
  };
  // The key falls in the pause of the third frame, drawn at 5200. After the refusal the loop must
  // find no exit requested and go on to its tenth frame at 5900.
  host.At(5250, [&](port::EventSink& sink) { sink.OnKeyDown(form->Handle(), 'Q', 0); });
  // This is past the scene's end at 6 s and before the next tick at 10 s, so the ten frames come
  // from one run.
  RunUntil(6500);
  EXPECT_FALSE(rt::Application().Terminated());
  EXPECT_TRUE(cursorDuringPrompt);
  EXPECT_FALSE(host.cursorVisible);
  EXPECT_EQ(frames.size(), 10u);  // the scene played on to its end
  EXPECT_FALSE(form->Closing);
  EXPECT_FALSE(form->ExitRequestedFlag);
  EXPECT_TRUE(goodbyes.empty());
}

TEST_F(ExitTest, TheRightPasswordEndsTheShowWithTheGoodbye) {
  StorePassword();
  int prompts = 0;
  form->PromptForPassword = [&] { return ++prompts, static_cast<int>(rt::mrOk); };
  form->Goodbye = [&] {
    goodbyes.push_back(host.NowMs());
    // One key touched while the goodbye plays: the exit is under way, so it is ignored.
    if (goodbyes.size() == 1) {
      host.At(host.NowMs() + 50,
              [&](port::EventSink& sink) { sink.OnKeyDown(form->Handle(), 'B', 0); });
    }
    // The pause serves messages, so the key set for 50 ms later arrives while the goodbye is still
    // playing.
    form->Pause(200);
  };
  host.Sink().OnKeyDown(form->Handle(), 'Q', 0);
  EXPECT_TRUE(rt::Application().Terminated());
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(goodbyes.size(), 1u);
  EXPECT_FALSE(host.cursorVisible);
}

TEST_F(ExitTest, LastCursorIsNotRefreshedWhileThePromptIsOpen) {
  // A real modal form is used so that activation leaves the saver window and has to return to it.
  struct Prompt : rt::TForm {
    Prompt() {
      Caption = "Security";
      ClientWidth = 388;
      ClientHeight = 95;
    }
  };
  Prompt* prompt = nullptr;
  rt::Application().Construct(prompt);
  StorePassword();
  form->LastCursor = {100, 100};
  host.SetCursor({100, 100});
  form->PromptForPassword = [&] {
    // The user moves the mouse while the prompt is up: the saver window sees none of it.
    host.At(host.NowMs() + 10, [&](port::EventSink& sink) {
      host.SetCursor({500, 400});
      sink.OnMouseMove(form->Handle(), 500, 400);
    });
    // The prompt closes 10 ms after the mouse moved, so the move is handled while it is still
    // open.
    host.At(host.NowMs() + 20, [&](port::EventSink&) { prompt->ModalResult = rt::mrCancel; });
    return prompt->ShowModal();
  };
  host.Sink().OnKeyDown(form->Handle(), 'Q', 0);
  EXPECT_FALSE(rt::Application().Terminated());
  // Had the move been taken in, this would read 500.
  EXPECT_EQ(form->LastCursor.x, 100);
  EXPECT_EQ(form->LastCursor.y, 100);
  EXPECT_TRUE(form->Active());  // activation came back to the show
}

}  // namespace
