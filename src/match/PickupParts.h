#pragma once
// What the orange and the banana pickups share: finding the match, their collect effect,
// the throw out of whatever released them, the arena clamp and the reach test.
#include "platform/core/Math.h"

namespace platform {
class Behaviour;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class GamePlayManager;

namespace pickup {

GamePlayManager* FindManager();
// Child 1 of the pickup, hidden until the pickup is taken; null when the template has none.
platform::GameObject* TakeEffect(platform::Transform& pickup);
// Shows the effect where it is and lets it go, so it plays on after the pickup vanishes.
void PlayEffect(platform::GameObject* effect);
// Places the pickup and pushes it once by `factors` scaled to the physics step and the
// game's force unit.
void Throw(platform::Rigidbody* body, platform::Transform& at, const platform::Vec3& position,
           const platform::Vec3& factors);
// x into the arena's depth; on a special-boss level z too, `zInset` inside its sides.
void Clamp(const GamePlayManager& manager, platform::Transform& pickup, float zInset);
// The fighter stands within `range` of the pickup (inclusive); false without a fighter.
bool Reaches(const platform::Transform* fighter, const platform::Transform& pickup, float range);

}  // namespace pickup
}  // namespace game
