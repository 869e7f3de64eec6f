// The nineteen scene routines and the goodbye scene, by scene number.
#pragma once

#include "animation/scene_host.h"

namespace anim {

inline constexpr int kSceneCount = 19;

// Plays scene 1..19 to its end (or until an exit request cuts it short).
void PlayScene(int scene, SceneHost& host);

// Scene 8 with goodbye false; the goodbye scene with goodbye true.
void SceneSnibbetGreeting(SceneHost& host, bool goodbye);

}  // namespace anim
