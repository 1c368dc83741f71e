#pragma once
// The first scene's conductor. On its first frame it writes the first-start defaults of the
// sound, music and vibration settings and fixes the frame rate. Its animation's events then
// drive the start: CallLoadScene begins loading the main menu in the background with its
// activation held, and once the load is ready the exit ("Out") is asked for; GoToScene, raised
// by the exit, lets the menu replace the splash. So the menu never shows before the splash has
// played out, however early it finished loading.
//
// Before the main menu exists in a build, the splash goes on to level 1 instead.
#include <memory>
#include <string>

#include "meta/GlobalVariables.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
}

namespace game {

class SplashScene : public platform::Behaviour {
 public:
  static constexpr const char* kMenuScene = GlobalVariables::kMenuScene;
  static constexpr const char* kLevelScene = GlobalVariables::kLevelScene;
  static constexpr const char* kOutTrigger = "Out";
  static constexpr int kFrameRate = 60;
  // A held-back load reports this until it may activate.
  static constexpr float kLoadedProgress = 0.9f;

  static void DescribeFields(platform::Fields<SplashScene>& f);

  platform::Animator* _animator = nullptr;        // taken from this object on the first frame
  std::shared_ptr<platform::AsyncOperation> asy;  // the pending load; null until CallLoadScene

  void Start() override;
  // Raised by the splash animation.
  void CallLoadScene();
  void GoToScene();

  platform::Routine LoadAsync(std::string sceneName);
};

}  // namespace game
