// The scene routines one by one, for the scene table and the tests, and the placement that the
// in-place scenes share.
#pragma once

#include "animation/scene_host.h"
#include "animation/scene_run.h"

namespace anim {

void SceneZindleJumping(SceneHost& host);      // 1
void SceneZindleTailBounce(SceneHost& host);   // 2
void SceneWobbinDancing(SceneHost& host);      // 3
void SceneKibbyBouncing(SceneHost& host);      // 4
void SceneBrovin(SceneHost& host);             // 5
void SceneWobbinBalloon(SceneHost& host);      // 6
void SceneQuerrinWalking(SceneHost& host);     // 7
// 8 is SceneSnibbetGreeting(host, false), declared in scenes.h.
void SceneOstrelReading(SceneHost& host);      // 9
void ScenePelvinAdvice(SceneHost& host);       // 10
void ScenePullingWobbin(SceneHost& host);      // 11
void SceneWobbinThinking(SceneHost& host);     // 12
void SceneWobbinExercise(SceneHost& host);     // 13
void SceneMordle(SceneHost& host);             // 14
void SceneWobbinEatingHoney(SceneHost& host);  // 15
void SceneButterflies(SceneHost& host);        // 16
void SceneWobbinHoneyPot(SceneHost& host);     // 17
void SceneQuerrinShouting(SceneHost& host);    // 18
void SceneBrovinInABox(SceneHost& host);       // 19

// An in-place scene at a random spot: left drawn first, then top.
inline Scene RandomSpot(SceneHost& host, int width, int height, int baseId, int count) {
  return Scene{.boxWidth = width,
               .boxHeight = height,
               .layout = Layout::InPlace,
               .baseId = baseId,
               .count = count,
               .place = [&host, width, height](Scene& s) {
                 s.left = host.Random(host.Width() - width);
                 s.top = host.Random(host.Height() - height);
               }};
}

}  // namespace anim
