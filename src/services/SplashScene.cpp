/*
 * Runs the start-up sequence as a handshake between animation events and a background load.
 * CallLoadScene starts the load, LoadAsync holds it and fires the exit trigger when it is ready,
 * and GoToScene releases it through the shared asy handle.
 */
#include "services/SplashScene.h"

#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace game {

void SplashScene::DescribeFields(platform::Fields<SplashScene>& f) {
  f.Message("CallLoadScene", &SplashScene::CallLoadScene).Message("GoToScene", &SplashScene::GoToScene);
}

void SplashScene::Start() {
  DataFunctions::ApplyFirstStartDefaults();
  _animator = GetComponent<platform::Animator>();
  platform::Engine::Current().targetFrameRate = kFrameRate;
}

void SplashScene::CallLoadScene() {
  // A second call (a replayed event) must not start a second load over the first.
  if (asy) return;
  StartCoroutine(LoadAsync(GlobalVariables::MenuOrFirstLevel()));
}

// Polls once a frame up to 0.9 instead of waiting for isDone alone, because a held load stays at
// that value until activation is allowed.
platform::Routine SplashScene::LoadAsync(std::string sceneName) {
  asy = platform::Engine::Current().scenes().LoadSceneAsync(sceneName);
  asy->allowSceneActivation = false;
  while (asy->progress < kLoadedProgress && !asy->isDone) co_await platform::NextFrame();
  if (_animator) _animator->SetTrigger(kOutTrigger);
}

void SplashScene::GoToScene() {
  // Does nothing when no load has been started.
  if (asy) asy->allowSceneActivation = true;
}

}  // namespace game
