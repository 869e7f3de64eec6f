// The scene routines against their documented sequences: frames, positions, pauses, clips and
// the order of random draws, on a recording scene host; exit requests, the busy guard and what
// every run leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_fixtures.h"

namespace {

using scene_testing::kGoodbye;
using scene_testing::SceneRecorder;

// Joins n copies with single spaces, as the traces are written: Rep("a", 3) is "a a a", and n = 0
// gives an empty string.
std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A trace lists what the scene did, in order. "?440" is a random draw below 440, "c5" a clip
// start, "L3" a looped one and "S" a stop. "2:120" is frame 2 and a pause of 120 ms, with "@x,y"
// before the colon when it stands away from the corner of the box. "+250" is a pause after
// something came between frame and pause, and "E" is the erase.
struct TraceCase {
  const char* name;
  int scene;
  // Handed out in the order of the scene's draws, the placement first. The list may be shorter
  // than the number of draws, as in the Pelvin case, which scripts nothing.
  std::vector<int> randoms;
  std::string trace;
};

// GoogleTest finds this through the argument's namespace and prints the name on a failure. Without
// it the case would be printed as raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class SceneTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SceneTrace, FollowsItsDocumentedSequence) {
  // The expected draw limits depend on this size: a box of 245 by 185 gives "?395 ?295".
  SceneRecorder host(640, 480);
  host.randoms.assign(GetParam().randoms.begin(), GetParam().randoms.end());
  EXPECT_EQ(host.Play(GetParam().scene), GetParam().trace);
  // Numbers left over mean that the scene drew fewer times than the case intends. Extra draws show
  // up in the trace instead.
  EXPECT_TRUE(host.randoms.empty()) << "scripted numbers left over";
}

const std::string kBrovinCycle = "2:100 3:100 4:100 5:100 6:100 7:100 8:100";

// The numbers after the placement steer the sequence. In scene 2 the third number counts repeats,
// so 1 gives frames 3 to 6 twice. In scene 5 a third number of 0 picks clip 9 and four cycles,
// while 1 picks clip 4 and draws again, where 3 gives four cycles. In scene 11 the draw below 5
// allows one pull more than its value; after each frame 4 a 0 pulls free and ends the pulls early,
// and a 1 or 2 slips back.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTrace,
    ::testing::Values(
        // Frames stand on the bottom of the box, the seventh 150 pixels higher.
        TraceCase{"ZindleJumpingClip1", 1, {17, 0},
                  "?440 ?2 c1 1@0,289:60 2@0,246:60 3@0,195:60 4@0,161:60 5@0,123:60 "
                  "6@0,87:60 7@0,5:60 8@0,147:60 9@0,156:60 10@0,209:60 11@0,268:60 E"},
        TraceCase{"ZindleJumpingClip18", 1, {0, 1},
                  "?440 ?2 c18 1@0,289:60 2@0,246:60 3@0,195:60 4@0,161:60 5@0,123:60 "
                  "6@0,87:60 7@0,5:60 8@0,147:60 9@0,156:60 10@0,209:60 11@0,268:60 E"},
        TraceCase{"TailBounceOnce", 2, {0, 0, 0},
                  "?519 ?231 ?7 1:120 2:120 c5 3:120 4:120 5:120 6:120 7:120 8:120 E"},
        TraceCase{"TailBounceTwice", 2, {0, 0, 1},
                  "?519 ?231 ?7 1:120 2:120 c5 3:120 4:120 5:120 6:120 c5 3:120 4:120 5:120 "
                  "6:120 7:120 8:120 E"},
        TraceCase{"BrovinJiggling", 5, {0, 0, 0},
                  "?395 ?295 ?2 1:1500 c9 " + Rep(kBrovinCycle, 4) + " 1:1500 E"},
        TraceCase{"BrovinLaughingOnce", 5, {0, 0, 1, 0},
                  "?395 ?295 ?2 1:1500 c4 ?4 " + kBrovinCycle + " 1:1500 E"},
        TraceCase{"BrovinLaughingFourTimes", 5, {0, 0, 1, 3},
                  "?395 ?295 ?2 1:1500 c4 ?4 " + Rep(kBrovinCycle, 4) + " 1:1500 E"},
        // The sound of the scene before stops before anything else happens.
        TraceCase{"SnibbetGreeting", 8, {0, 0},
                  "S ?520 ?332 c10 1:150 2:150 3:150 4:150 " + Rep("5:150 6:150 7:150", 4) +
                      " 8:150 9:150 10:150 E"},
        TraceCase{"Goodbye", kGoodbye, {},
                  "S 1:150 2:150 c8 3:150 4:150 5:150 6:150 7:150 8:150 9:150 10:150 E"},
        TraceCase{"OstrelReadingOnce", 9, {0, 0, 0},
                  "?395 ?295 ?5 1:2500 2:100 c11 3:100 4:100 5:100 6:100 7:100 1:2500 E"},
        TraceCase{"OstrelReadingTwice", 9, {0, 0, 1},
                  "?395 ?295 ?5 " + Rep("1:2500 2:100 c11 3:100 4:100 5:100 6:100 7:100", 2) +
                      " 1:2500 E"},
        TraceCase{"PelvinAdvice", 10, {},
                  "?460 ?270 1:1500 c12 2:250 3:250 4:250 5:250 6:250 1:1500 E"},
        TraceCase{"PullingFree", 11, {0, 0, 0, 0},
                  "?160 ?313 1:1500 ?5 2:250 3 c13 +250 4:250 ?3 5:250 6:250 +500 7:250 "
                  "1:1500 E"},
        TraceCase{"PullingSlipsBack", 11, {0, 0, 0, 2},
                  "?160 ?313 1:1500 ?5 2:250 3 c13 +250 4:250 ?3 4:250 3:250 2:250 1:1500 E"},
        // After a slip the next pull starts at frame 2 again: frame 2 twice in a row.
        TraceCase{"PullingSlipsThenFree", 11, {0, 0, 1, 1, 0},
                  "?160 ?313 1:1500 ?5 2:250 3 c13 +250 4:250 ?3 4:250 3:250 2:250 "
                  "2:250 3 c13 +250 4:250 ?3 5:250 6:250 +500 7:250 1:1500 E"},
        TraceCase{"ThinkingOnce", 12, {0, 0, 0},
                  "?539 ?351 1:1500 ?3 2:350 1 c14 +350 2:350 1:1500 E"},
        TraceCase{"ThinkingThrice", 12, {0, 0, 2},
                  "?539 ?351 1:1500 ?3 2:350 1 c14 +350 2:350 1:350 2:350 1:350 2:350 "
                  "1:1500 E"},
        TraceCase{"ExerciseOneCycle", 13, {0, 0, 0},
                  "?492 ?267 1:1500 c15 2:300 3:300 c16 4:300 5:300 4:300 ?3 1:1500 E"},
        TraceCase{"ExerciseTwoCycles", 13, {0, 0, 2, 0},
                  "?492 ?267 1:1500 " +
                      Rep("c15 2:300 3:300 c16 4:300 5:300 4:300 ?3", 2) + " 1:1500 E"},
        TraceCase{"Mordle", 14, {},
                  "?528 ?364 1:150 2:150 3:150 4:1000 5 c17 +1000 3:150 2:150 1:150 E"},
        // Each shown frame 5 may end the eating; the last one may come again.
        TraceCase{"EatingHoney", 15, {0, 0, 1, 0, 1},
                  "?515 ?299 1:150 2:150 3 c19 +150 4:500 5:500 ?3 4:500 5:500 ?3 5:500 ?3 "
                  "4:500 3:150 2:150 1:150 E"},
        TraceCase{"EatingHoneyStraightAway", 15, {0, 0, 0, 2},
                  "?515 ?299 1:150 2:150 3 c19 +150 4:500 5:500 ?3 5:500 ?3 4:500 3:150 "
                  "2:150 1:150 E"},
        // A pick on every pass; only the one that would lead to frame 5 counts.
        TraceCase{"HoneyPot", 17, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                  "?505 ?334 1:1000 ?3 2 c20 +250 ?3 3:250 ?3 4:250 ?3 3:250 ?3 4:250 ?3 "
                  "5:250 ?3 6:1000 ?3 ?3 E"},
        TraceCase{"HoneyPotTwoCycles", 17, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
                  "?505 ?334 1:1000 ?3 2 c20 +250 ?3 3:250 ?3 4:250 ?3 5:250 ?3 6:1000 ?3 ?3 "
                  "2 c20 +250 ?3 3:250 ?3 4:250 ?3 5:250 ?3 6:1000 ?3 ?3 E"},
        TraceCase{"QuerrinShouting", 18, {}, "?413 ?195 c21 1:750 2:1200 E"},
        TraceCase{"BrovinInABox", 19, {0, 0, 0},
                  "?579 ?378 1:1000 2:200 c5 3:200 4:200 5:200 6:200 7:200 8:500 9:500 ?3 E"},
        TraceCase{"BrovinInABoxBouncing", 19, {0, 0, 2, 1, 0},
                  "?579 ?378 1:1000 2:200 c5 3:200 4:200 5:200 6:200 7:200 8:500 9:500 ?3 "
                  "7:500 8:500 9:500 ?3 7:500 8:500 9:500 ?3 E"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the scenes that travel ---

struct Walk {
  int scene;
  int width;
  // Steps that start below the width: 640 / 20 = 32 for scenes 3 and 7, and 52 on 1024. Scene 4
  // has its opening frame plus four draws for each hop of 180 pixels.
  std::size_t draws;
  int lastX;
  // Scene 7 starts its clip again every 16 draws, which is 16 * 20 = 320 pixels.
  std::vector<int> clipXs;  // x of the draw that follows each clip start
  std::int64_t ms;
};

TEST(SceneWalks, StripScenesCrossTheScreenToTheLastPositionBelowItsWidth) {
  const Walk walks[] = {
      {3, 640, 32, 620, {0}, 32 * 150},
      {3, 1024, 52, 1020, {0}, 52 * 150},
      {4, 640, 1 + 4 * 4, 540, {0, 180, 360, 540}, 1500 + 16 * 150},
      {4, 1024, 1 + 6 * 4, 900, {0, 180, 360, 540, 720, 900}, 1500 + 24 * 150},
      {7, 640, 32, 620, {0, 320}, 32 * 100},
      {7, 1024, 52, 1020, {0, 320, 640, 960}, 52 * 100},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE("scene " + std::to_string(w.scene) + " at " + std::to_string(w.width));
    SceneRecorder host(w.width, 768);
    // The one draw places the strip's top. The left edge stays 0, and the travel shows in the
    // draws' x.
    host.randoms = {100};
    host.Play(w.scene);
    // Has to stop the test here, because the lines below index the draws and take the last one.
    ASSERT_EQ(host.draws.size(), w.draws);
    EXPECT_EQ(host.draws.back().x, w.lastX);
    EXPECT_EQ(host.Elapsed(), w.ms);
    EXPECT_EQ(host.sprites.SceneLeft(), 0);
    EXPECT_EQ(host.sprites.SceneTop(), 100);
    std::vector<int> clipXs;
    // The number of draws before a clip start is also the index of the draw that follows it.
    for (const auto& c : host.clips) clipXs.push_back(host.draws[c.drawsBefore].x);
    EXPECT_EQ(clipXs, w.clipXs);
    for (std::size_t j = 1; j < host.draws.size(); ++j) {
      const auto& d = host.draws[j];
      // The box's width grows by twice the step in the present: for scene 3 that is 144 + 2 * 20 =
      // 184. Between frames of one hop in scene 4 the step is 0 and the present is the plain box.
      const int dx = d.x - host.draws[j - 1].x;
      EXPECT_EQ(d.y, 0);
      // One rectangle covers the old box and the new.
      EXPECT_EQ(d.presented.w, host.sprites.SceneWidth() + 2 * dx);
      EXPECT_EQ(d.presented.h, host.sprites.SceneHeight());
      if (w.scene == 4) {
        // A hop is frames 2 to 5 in place; the next one lands a box further.
        EXPECT_EQ(d.frame, 2 + static_cast<int>((j - 1) % 4));
        // Draw 0 is the opening, so hops are counted from draw 1: draws 1 to 4 stand at 0, and
        // draw 5 is the first at 180.
        EXPECT_EQ(d.x, 180 * static_cast<int>((j - 1) / 4));
      } else {
        // Eight frames in turn: draw 7 shows frame 8 and draw 8 starts again at frame 1.
        EXPECT_EQ(d.frame, 1 + static_cast<int>(j % 8));
        EXPECT_EQ(dx, 20);
      }
    }
  }
}

TEST(SceneWalks, TheDancerLoopsItsClipAndStopsItAfterTheErase) {
  SceneRecorder host(640, 480);
  const std::string trace = host.Play(3);
  EXPECT_TRUE(trace.starts_with("?279 L3 1:150 2@20,0:150 3@40,0:150")) << trace;
  // The last of the 32 draws is number 31, at 31 * 20 = 620 with frame 1 + 31 % 8 = 8. The order
  // "E S" matters: the loop plays on until the picture is gone.
  EXPECT_TRUE(trace.ends_with("7@600,0:150 8@620,0:150 E S")) << trace;
}

TEST(SceneButterflies, FirstPositionsWithBaseLine300) {
  SceneRecorder host(640, 480);
  // The base line is 100 plus the draw, so 200 gives 300.
  host.randoms = {200};
  host.Play(16);
  // The box is 69 high. The limit is 211, so base lines run from 100 to 310.
  ASSERT_EQ(host.randomArgs, std::vector<int>({480 - 69 - 200}));
  const std::vector<std::pair<int, int>> want = {
      {-104, 300}, {-89, 342}, {-74, 333}, {-59, 324}, {-44, 314}, {-29, 307},
      {-14, 302},  {1, 300},   {16, 302},  {31, 308},  {46, 316}};
  ASSERT_GE(host.draws.size(), want.size());
  for (std::size_t j = 0; j < want.size(); ++j) {
    EXPECT_EQ(host.draws[j].x, want[j].first) << j;
    EXPECT_EQ(host.draws[j].y, want[j].second) << j;
  }
}

// Flight starts at -104, one box width left of the window, and goes on in steps of 15 while x is
// below the width. For 640 that is 744 / 15 = 49.6, so 50 draws, the last at 631.
TEST(SceneButterflies, FrameCountsFollowTheWidthAndTheWingsBeatInTurn) {
  const struct {
    int width;
    std::size_t frames;
  } cases[] = {{640, 50}, {800, 61}, {1024, 76}};
  for (const auto& c : cases) {
    SceneRecorder host(c.width, 600);
    host.Play(16);
    ASSERT_EQ(host.draws.size(), c.frames) << c.width;
    EXPECT_EQ(host.Elapsed(), 70 * static_cast<std::int64_t>(c.frames));
    EXPECT_TRUE(host.clips.empty());
    EXPECT_LT(host.draws.back().x, c.width);
    EXPECT_GE(host.draws.back().x + 15, c.width);
    for (std::size_t j = 1; j < host.draws.size(); ++j) {
      EXPECT_EQ(host.draws[j].x - host.draws[j - 1].x, 15);
      // A draw that shows nothing is recorded as frame 0 and has no wing position to check. The
      // beat still follows the draw's index, with odd draws on frame 2.
      if (host.draws[j].frame != 0) {
        EXPECT_EQ(host.draws[j].frame, j % 2 ? 2 : 1) << j;
      }
    }
    EXPECT_EQ(host.draws.front().frame, 0);  // wholly left of the window
  }
}

TEST(SceneBalloon, SidewaysFlightStartsLeftOfTheWindowOnItsBaseLine) {
  SceneRecorder host(1024, 768);
  // The first number, drawn for an x position, goes unused in this flight. The 0 picks the
  // sideways flight, and 200 puts the base line at 100 + 200 = 300.
  host.randoms = {300, 0, 200};
  host.Play(6);
  EXPECT_EQ(host.randomArgs, std::vector<int>({1024 - 132, 2, 768 - 525}));
  // Rounds up the number of steps of 3 from -132 to the width: 1156 / 3 = 385.3, so 386 draws.
  ASSERT_EQ(host.draws.size(), (1024u + 132 + 2) / 3);
  EXPECT_EQ(host.draws[0].x, -132);
  // The first draw stands on the base line itself; the swing is added from the second draw on.
  EXPECT_EQ(host.draws[0].y, 300);
  EXPECT_EQ(host.draws[1].x, -129);
  EXPECT_EQ(host.draws[1].y, 348);  // 100 atan(-0.645) sin(-2.15) = 47.95
  // The documented swings: +24.5 at x = 60, -94.2 at x = 300.
  for (const auto& [x, dy] : std::vector<std::pair<int, int>>{{60, 25}, {300, -94}}) {
    // Turns an x back into a draw index: (60 + 132) / 3 = 64 and (300 + 132) / 3 = 144.
    const auto& d = host.draws[(x + 132) / 3];
    EXPECT_EQ(d.x, x);
    EXPECT_EQ(d.y, 300 + dy) << x;
  }
  ASSERT_EQ(host.clips.size(), 1u);
  EXPECT_EQ(host.clips[0].clip, 6);
  EXPECT_EQ(host.Elapsed(), 70 * static_cast<std::int64_t>(host.draws.size()));
}

TEST(SceneBalloon, SidewaysFlightHas258FramesOn640) {
  SceneRecorder host(640, 480);
  host.randoms = {0, 0};
  host.Play(6);
  // On this height the third limit is 480 - 525 = -45, so the scene does call for a number with a
  // negative limit. The base line of 100 checked below matches a draw of 0.
  EXPECT_EQ(host.randomArgs, std::vector<int>({640 - 132, 2, 480 - 525}));
  EXPECT_EQ(host.draws.size(), 258u);
  EXPECT_EQ(host.draws[0].y, 100);
}

// The balloon moves 5 pixels a draw over the screen and its own 325 rows: (480 + 325) / 5 = 161
// draws. The last one stands at -320 or 475, where five rows are still on the screen, and one more
// step would take it out.
TEST(SceneBalloon, RisingAndFallingFlightsStartAndEndOffTheScreen) {
  const struct {
    int pick;
    int clip;
    int firstY, lastY;
  } cases[] = {{0, 6, 480, 480 - 5 * 160}, {1, 2, -325, -325 + 5 * 160}};
  for (const auto& c : cases) {
    SceneRecorder host(640, 480);
    // The 77 is the x position, the 1 picks a vertical flight, and the last number chooses between
    // rising with clip 6 and falling with clip 2.
    host.randoms = {77, 1, c.pick};
    host.Play(6);
    EXPECT_EQ(host.randomArgs, std::vector<int>({508, 2, 2}));
    ASSERT_EQ(host.draws.size(), 161u);
    EXPECT_EQ(host.draws.front().y, c.firstY);
    EXPECT_EQ(host.draws.back().y, c.lastY);
    EXPECT_EQ(host.draws.front().frame, 0);  // nothing shows until the box reaches the screen
    for (const auto& d : host.draws) EXPECT_EQ(d.x, 77);
    ASSERT_EQ(host.clips.size(), 1u);
    EXPECT_EQ(host.clips[0].clip, c.clip);
    // The clip starts before the first draw, while the balloon is still off the screen.
    EXPECT_EQ(host.clips[0].drawsBefore, 0u);
    EXPECT_EQ(host.Elapsed(), 161 * 70);
  }
}

// --- exit requests ---

std::vector<int> AllScenes() {
  std::vector<int> all;
  for (int n = 1; n <= 19; ++n) all.push_back(n);
  all.push_back(kGoodbye);
  return all;
}

TEST(SceneExit, ARequestStopsEverySceneBeforeItsNextFrame) {
  for (int scene : AllScenes()) {
    // Chosen to fall before the first frame, during opening frames, in the middle of sequences
    // and, for the short scenes, after the end.
    for (std::int64_t at : {0, 1, 130, 700, 1550, 2600, 4000, 9000}) {
      SceneRecorder host(800, 600);
      host.exitAt = at;
      host.Play(scene);
      SCOPED_TRACE("scene " + std::to_string(scene) + ", exit at " + std::to_string(at));
      if (!host.exitRequested) continue;  // the scene was over before
      // Holds for 12 and 13 too: their closing frame is drawn after the request, but its pause
      // takes no time.
      EXPECT_EQ(host.Elapsed(), at);  // the pause under way ended at once
      std::vector<int> late;
      // Draws from this index on were made after the request.
      for (std::size_t j = host.drawsAtExit; j < host.draws.size(); ++j)
        late.push_back(host.draws[j].frame);
      // Only 12 and 13 still show their closing frame 1 (unless the request came during it).
      if (scene == 12 || scene == 13) {
        ASSERT_FALSE(host.draws.empty());
        EXPECT_EQ(host.draws.back().frame, 1);
        // The closing frame is taken off the list, so whatever remains is a frame that should not
        // have come. The list is already empty when the request came during that frame.
        if (!late.empty()) late.pop_back();
      }
      EXPECT_TRUE(late.empty()) << late.size() << " frames after the request";
    }
  }
}

struct ExitCase {
  const char* name;
  int scene;
  std::vector<int> randoms;
  // In milliseconds from the start of the scene; 0 asks before the first frame.
  std::int64_t exitAt;
  std::string trace;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class SceneExitTrace : public ::testing::TestWithParam<ExitCase> {};

// Unlike SceneTrace this does not insist that the script is used up, since a scene cut short may
// not reach its later draws.
TEST_P(SceneExitTrace, EndsAsDocumented) {
  SceneRecorder host(640, 480);
  host.randoms.assign(GetParam().randoms.begin(), GetParam().randoms.end());
  host.exitAt = GetParam().exitAt;
  EXPECT_EQ(host.Play(GetParam().scene), GetParam().trace);
}

// A trace shows the pause a scene asked for, not the time it got. In the first case frame 2 comes
// at 1500 and the request at 1550, yet it reads "2:100". In the same way the closing "1:1500" of
// scenes 12 and 13 ends at once. Mordle's frame 5 comes at 3 * 150 + 1000 = 1450, so 1500 falls in
// the pause after its clip start.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneExitTrace,
    ::testing::Values(
        // Closing frames: skipped by 5, 9, 10 and 11, drawn by 12 and 13.
        ExitCase{"BrovinSkipsItsClosingFrame", 5, {0, 0, 0}, 1550, "?395 ?295 ?2 1:1500 c9 2:100 E"},
        ExitCase{"OstrelSkipsItsClosingFrame", 9, {}, 2550, "?395 ?295 ?5 1:2500 2:100 c11 E"},
        ExitCase{"PelvinSkipsItsClosingFrame", 10, {}, 1600, "?460 ?270 1:1500 c12 2:250 E"},
        ExitCase{"PullingSkipsItsClosingFrame", 11, {}, 1600, "?160 ?313 1:1500 ?5 2:250 E"},
        ExitCase{"ThinkingDrawsItsClosingFrame", 12, {}, 1600,
                 "?539 ?351 1:1500 ?3 2:350 1:1500 E"},
        ExitCase{"ExerciseDrawsItsClosingFrame", 13, {}, 1600,
                 "?492 ?267 1:1500 c15 2:300 1:1500 E"},
        // Requests during an opening frame.
        ExitCase{"KibbyDrawsNothingAfterItsOpening", 4, {}, 100, "?295 1:1500 E"},
        ExitCase{"BrovinStillStartsItsClip", 5, {0, 0, 0}, 100, "?395 ?295 ?2 1:1500 c9 E"},
        ExitCase{"BrovinLaughingStillStartsItsClip", 5, {0, 0, 1}, 100,
                 "?395 ?295 ?2 1:1500 c4 ?4 E"},
        ExitCase{"PelvinStillStartsItsClip", 10, {}, 100, "?460 ?270 1:1500 c12 E"},
        ExitCase{"QuerrinShoutingSkipsFrame2", 18, {}, 100, "?413 ?195 c21 1:750 E"},
        // Scene 1 before its first frame: nothing drawn, nothing erased.
        ExitCase{"ZindleBeforeTheFirstFrame", 1, {0, 0}, 0, "?440 ?2 c1"},
        ExitCase{"MordleMidway", 14, {}, 1500, "?528 ?364 1:150 2:150 3:150 4:1000 5 c17 +1000 E"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the busy guard ---

TEST(SceneBusy, ASceneEnteredWhileBusyTouchesNothing) {
  for (int scene : AllScenes()) {
    SceneRecorder host(640, 480);
    // Four different values that no scene would set, so a changed rectangle is noticed.
    host.sprites.SetSceneRect(11, 22, 33, 44);
    host.busy = true;
    EXPECT_EQ(host.Play(scene), "") << scene;
    EXPECT_TRUE(host.busy);
    // Even one draw would shift the random numbers that later scenes get.
    EXPECT_TRUE(host.randomArgs.empty());
    EXPECT_TRUE(host.presents.empty());
    EXPECT_EQ(host.sprites.SceneLeft(), 11);
    EXPECT_EQ(host.sprites.SceneTop(), 22);
    EXPECT_EQ(host.sprites.SceneWidth(), 33);
    EXPECT_EQ(host.sprites.SceneHeight(), 44);
  }
}

TEST(SceneBusy, BusyIsSetWhileTheSceneRunsAndClearedAfter) {
  for (int scene : AllScenes()) {
    // Looks at the flag at each pause, the moments when input can arrive and another scene could
    // be entered. It has to pass the pause on, because the recorder keeps its clock there.
    struct Watch : SceneRecorder {
      int pausesWhileIdle = 0;
      void Pause(int ms) override {
        if (!busy) ++pausesWhileIdle;
        SceneRecorder::Pause(ms);
      }
    } host;
    host.Play(scene);
    EXPECT_EQ(host.pausesWhileIdle, 0) << scene;
    EXPECT_FALSE(host.busy) << scene;
  }
}

// --- placements ---

TEST(ScenePlacement, BoxesAndPlacesAsDocumented) {
  const struct {
    int scene;
    // Scene 1 stands on the bottom edge, hence 480 - 350. Scenes 3, 4 and 7 start at the left
    // edge, and 6 and 16 keep their box at the corner and put the whole flight into the draws.
    int left, top, width, height;
  } cases[] = {
      // Random draws all give 7; the box is where the placement rule puts it.
      {1, 7, 480 - 350, 200, 350}, {2, 7, 7, 121, 249},  {3, 0, 7, 144, 201},
      {4, 0, 7, 180, 185},         {5, 7, 7, 245, 185},  {6, 0, 0, 132, 325},
      {7, 0, 7, 170, 220},         {8, 7, 7, 120, 148},  {9, 7, 7, 245, 185},
      {10, 7, 7, 180, 210},        {11, 7, 7, 480, 167}, {12, 7, 7, 101, 129},
      {13, 7, 7, 148, 213},        {14, 7, 7, 112, 116}, {15, 7, 7, 125, 181},
      {16, 0, 0, 104, 69},         {17, 7, 7, 135, 146}, {18, 7, 7, 227, 285},
      {19, 7, 7, 61, 102},         {kGoodbye, 260, 166, 120, 148},
  };
  for (const auto& c : cases) {
    // Enough sevens for the placement; the sequences then take zeros where a 7 is too big.
    struct Sevens : SceneRecorder {
      using SceneRecorder::SceneRecorder;
      int calls = 0;
      int Random(int n) override {
        // The recorder is asked first so that the draw is still recorded. Its answer is replaced
        // only in the first two calls and only for limits above 7: scene 1 gets 7 for "?440" and
        // keeps its own number for "?2".
        const int v = SceneRecorder::Random(n);
        return ++calls <= 2 && n > 7 ? 7 : v;
      }
    } sevens(640, 480);
    sevens.Play(c.scene);
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    EXPECT_EQ(sevens.sprites.SceneLeft(), c.left);
    EXPECT_EQ(sevens.sprites.SceneTop(), c.top);
    EXPECT_EQ(sevens.sprites.SceneWidth(), c.width);
    EXPECT_EQ(sevens.sprites.SceneHeight(), c.height);
    // The scenes left out move their picture, so their presents differ from the box.
    for (const auto& p : sevens.presents)
      if (c.scene != 6 && c.scene != 16 && c.scene != 3 && c.scene != 4 && c.scene != 7 &&
          c.scene != 1) {
        // In place: every present is the box itself.
        EXPECT_EQ(p.x, c.left);
        EXPECT_EQ(p.y, c.top);
        EXPECT_EQ(p.w, c.width);
        EXPECT_EQ(p.h, c.height);
      }
  }
}

TEST(ScenePlacement, GoodbyeIsCentredAndLasts1500) {
  SceneRecorder host(640, 480);
  host.Play(kGoodbye);
  EXPECT_TRUE(host.randomArgs.empty());
  EXPECT_EQ(host.Elapsed(), 1500);
  ASSERT_EQ(host.clips.size(), 1u);
  EXPECT_EQ(host.clips[0].clip, 8);
  // Two frames of 150 ms come before the clip.
  EXPECT_EQ(host.clips[0].t, 300);
  EXPECT_EQ(host.Frames(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Has to hold before the erased rectangle is read below.
  ASSERT_TRUE(host.erased);
  EXPECT_EQ(host.erased->x, 260);
  EXPECT_EQ(host.erased->y, 166);
}

// --- counts and durations ---

TEST(SceneCounts, FramesClipsAndDurations) {
  const struct {
    const char* name;
    int scene;
    // Only the numbers that matter are scripted. In the case with five slips the 4 allows five
    // pulls, and the 1s and 2s after it make each of them slip.
    std::vector<int> randoms;
    std::size_t frames;
    std::size_t clips;
    // The bounce has 4 + 4 * (n + 1) frames, 32 for n = 6. A reading round lasts 2500 + 6 * 100 =
    // 3100 ms, so five rounds and the closing 2500 make 18000. Each slip is six frames of 250 ms
    // between two frames of 1500.
    std::int64_t ms;
  } cases[] = {
      {"jump", 1, {}, 11, 1, 660},
      {"bounce n=0", 2, {0, 0, 0}, 8, 1, 8 * 120},
      {"bounce n=6", 2, {0, 0, 6}, 32, 7, 32 * 120},
      {"greeting", 8, {}, 19, 1, 2850},
      {"reading n=4", 9, {0, 0, 4}, 5 * 7 + 1, 5, 18000},
      {"pulling, five slips", 11, {0, 0, 4, 1, 2, 1, 2, 1}, 1 + 5 * 6 + 1, 5, 3000 + 30 * 250},
      {"mordle", 14, {}, 8, 1, 2900},
      {"shouting", 18, {}, 2, 1, 1950},
  };
  for (const auto& c : cases) {
    SceneRecorder host(640, 480);
    host.randoms.assign(c.randoms.begin(), c.randoms.end());
    host.Play(c.scene);
    EXPECT_EQ(host.draws.size(), c.frames) << c.name;
    EXPECT_EQ(host.clips.size(), c.clips) << c.name;
    EXPECT_EQ(host.Elapsed(), c.ms) << c.name;
  }
}

// The number 8 has two meanings here: it is the greeting's scene number and the goodbye's clip.
TEST(SceneCounts, GreetingAndGoodbyeKeepToTheirOwnClips) {
  for (bool goodbye : {false, true}) {
    SceneRecorder host(640, 480);
    host.Play(goodbye ? kGoodbye : 8);
    for (const auto& c : host.clips) EXPECT_EQ(c.clip, goodbye ? 8 : 10);
  }
}

// An empty slot (a missing resource) draws nothing, and the run goes on as before.
TEST(SceneFrames, AMissingFrameLeavesAGapAndTheRunGoesOn) {
  SceneRecorder host(640, 480);
  // This is the second frame of scene 16. The odd draws, which would show frame 2, are therefore
  // recorded as 0, while the count and the time stay those of a full run.
  host.missing = {14002};
  host.Play(16);
  ASSERT_EQ(host.draws.size(), 50u);
  EXPECT_EQ(host.Elapsed(), 50 * 70);
  // Starts at 1 because draw 0 is still outside the window and shows nothing in any case.
  for (std::size_t j = 1; j < host.draws.size(); ++j)
    EXPECT_EQ(host.draws[j].frame, j % 2 ? 0 : 1) << j;
}

}  // namespace
