/*
 * Stateless helpers that work on the transform, body or effect passed in by a pickup. TakeEffect
 * hides the effect early and PlayEffect later releases it, while Throw, Clamp and Reaches cover
 * the flight and the collecting.
 */
#include "match/PickupParts.h"

#include <algorithm>

#include "match/GamePlayManager.h"
#include "meta/Config.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game::pickup {

using platform::Vec3;

GamePlayManager* FindManager() { return platform::Objects::FindObjectOfType<GamePlayManager>(); }

platform::GameObject* TakeEffect(platform::Transform& pickup) {
  // Index 1 is the second child, so two are needed.
  if (pickup.childCount() < 2) return nullptr;
  platform::GameObject* effect = pickup.GetChild(1)->gameObject();
  effect->SetActive(false);
  return effect;
}

void PlayEffect(platform::GameObject* effect) {
  if (!effect) return;
  effect->transform()->SetParent(nullptr, true);
  effect->SetActive(true);
}

void Throw(platform::Rigidbody* body, platform::Transform& at, const Vec3& position, const Vec3& factors) {
  at.SetPosition(position);
  if (!body) return;
  // Clears leftover motion, so a reused pickup's throw does not depend on its last one.
  body->SetVelocity(Vec3(0.0f));
  body->AddForce(factors * (platform::Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER));
}

void Clamp(const GamePlayManager& manager, platform::Transform& pickup, float zInset) {
  Vec3 p = pickup.position();
  const Vec3 before = p;
  p.x = std::clamp(p.x, manager._up, manager._down);
  // With sides at -5 and 5 and an inset of 1, z stays within -4 to 4. The lower bound must not
  // exceed the upper, as std::clamp requires.
  if (manager.specialBossScene()) p.z = std::clamp(p.z, manager._left + zInset, manager._right - zInset);
  // The position is written back only when clamping changed it.
  if (p != before) pickup.SetPosition(p);
}

bool Reaches(const platform::Transform* fighter, const platform::Transform& pickup, float range) {
  return fighter && glm::distance(fighter->position(), pickup.position()) <= range;
}

}  // namespace game::pickup
