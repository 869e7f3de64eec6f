/*
 * Maps a scene number to its routine through a fixed table and runs it on the caller's thread
 * until it returns.
 */
#include "animation/scenes.h"

#include <array>

#include "animation/scene_routines.h"

namespace anim {
namespace {

void SceneSnibbetHello(SceneHost& host) { SceneSnibbetGreeting(host, false); }

using Routine = void (*)(SceneHost&);
// Slot 0 is a null filler so that scene numbers index the table directly; the order of the entries
// is therefore the numbering.
constexpr std::array<Routine, kSceneCount + 1> kScenes = {
    nullptr,
    SceneZindleJumping,
    SceneZindleTailBounce,
    SceneWobbinDancing,
    SceneKibbyBouncing,
    SceneBrovin,
    SceneWobbinBalloon,
    SceneQuerrinWalking,
    SceneSnibbetHello,
    SceneOstrelReading,
    ScenePelvinAdvice,
    ScenePullingWobbin,
    SceneWobbinThinking,
    SceneWobbinExercise,
    SceneMordle,
    SceneWobbinEatingHoney,
    SceneButterflies,
    SceneWobbinHoneyPot,
    SceneQuerrinShouting,
    SceneBrovinInABox,
};

}  // namespace

// Numbers outside the range do nothing, which also keeps the null slot 0 from being called.
void PlayScene(int scene, SceneHost& host) {
  if (scene >= 1 && scene <= kSceneCount) kScenes[scene](host);
}

}  // namespace anim
