/*
 * Runs a banana from throw to eating. Awake gathers its parts and announces it, Spawn throws it
 * and starts the timer that sets `_pickable`, and Update keeps it in bounds and looks for an
 * eater. Once eaten it is deactivated, not destroyed.
 */
#include "match/Banana.h"

#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/PickupParts.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Random;
using platform::Vec3;

void Banana::DescribeFields(platform::Fields<Banana>& f) {
  f.Field("_healthPercent", &Banana::_healthPercent).Field("_pickUpRange", &Banana::_pickUpRange);
}

void Banana::Awake() {
  _gamePlayManager = pickup::FindManager();
  _myTransform = transform();
  _myRigidBody = GetComponent<platform::Rigidbody>();
  _pickUpEffect = pickup::TakeEffect(*transform());
  // Registered before it flies, so banana-eating enemies set off for it at once.
  if (_gamePlayManager) _gamePlayManager->BananaSpawned(_myTransform);
}

void Banana::Spawn(const Vec3& position, int direction) {
  gameObject()->SetActive(true);
  // The random part is positive, so `direction` alone picks the side: -1 gives -0.4 to -0.2.
  const float side = Random::Range(0.2f, 0.4f) * static_cast<float>(direction);
  pickup::Throw(_myRigidBody, *_myTransform, position, Vec3(Random::Range(-0.2f, 0.2f), 1.5f, side));
  Invoke(kSetPickable, kPickableDelay, &Banana::SetPickable);
}

void Banana::Update() {
  GamePlayManager* m = _gamePlayManager;
  if (!m) return;
  pickup::Clamp(*m, *_myTransform, 1.0f);
  if (!_pickable) return;
  if (pickup::Reaches(m->PlayerFighterTransform(), *_myTransform, _pickUpRange)) {
    Eaten();
    m->PickBanana(_healthPercent, _myTransform);
    return;
  }
  for (EnemyControl* enemy : m->_activeEnemies) {
    if (!enemy->_canPickBanana || !enemy->_characterControl) continue;
    if (!pickup::Reaches(enemy->_characterControl->_myTransform, *_myTransform, _pickUpRange)) continue;
    Eaten();
    // With the default 40 percent an enemy gets 40 x 0.25 = 10. Returning at once gives the banana
    // one eater and leaves the enemy list before the loop could read it again.
    m->EnemyPickedBanana(enemy, _healthPercent * kEnemyShare, _myTransform);
    return;
  }
}

void Banana::Eaten() {
  pickup::PlayEffect(_pickUpEffect);
  gameObject()->SetActive(false);
}

}  // namespace game
