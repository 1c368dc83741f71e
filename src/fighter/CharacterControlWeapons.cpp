// The weapons a fighter can reach and the weapons it holds.
#include <algorithm>

#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void CharacterControl::CheckWeaponInRange() {
  if (!_gamePlayManager) return;
  const platform::Vec3 p = _myTransform->position();
  for (Weapons* w : _gamePlayManager->_availableWeapons) {
    const bool inRange = glm::distance(p, w->transform()->position()) < w->_pickUpRange && !w->_picked;
    const auto it = std::find(_weaponsInRange.begin(), _weaponsInRange.end(), w);
    if (inRange && it == _weaponsInRange.end()) {
      _weaponsInRange.push_back(w);
    } else if (!inRange && it != _weaponsInRange.end()) {
      _weaponsInRange.erase(it);
    }
  }
}

// Picking up and swinging weapons arrive with the weapon items; until then a punch always
// punches.
bool CharacterControl::WeaponAction() { return false; }

void CharacterControl::DropWeapon() {
  for (Weapons* w : _holdedWeaopons) {
    w->_picked = false;
    w->_enemyWantsToPick = false;
    w->transform()->SetParent(nullptr, true);
    if (w->_myRigidBody) w->_myRigidBody->SetKinematic(false);
    w->AddForce(platform::Vec2(platform::Random::Range(-0.5f, 0.5f), platform::Random::Range(0.5f, 1.2f)), 1.0f);
    w->ShiningMaterial();
  }
  _holdedWeaopons.clear();
}

}  // namespace game
