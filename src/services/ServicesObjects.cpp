/*
 * Gives a scene three named objects, each carrying one service component.
 */
#include "services/ServicesObjects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"
#include "services/GameAnalytics.h"

namespace game {

// Existing objects are not looked for, so a second call on the same scene adds three more.
void AddServicesObjects(platform::Scene& scene) {
  scene.CreateGameObject("GameAnalytics")->AddComponent<GameAnalytics>();
  scene.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
  scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
}

}  // namespace game
