/*
 * Throws an orange into the arena and hands it to the match manager when the player comes near.
 * Spawn starts the throw and the timer that sets _pickable; until then Update only keeps the
 * orange inside the arena.
 */
#include "match/Orange.h"

#include <algorithm>

#include "match/GamePlayManager.h"
#include "match/PickupParts.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Random;
using platform::Vec3;

void Orange::DescribeFields(platform::Fields<Orange>& f) { f.Field("_pickUpRange", &Orange::_pickUpRange); }

void Orange::Awake() {
  _gamePlayManager = pickup::FindManager();
  _myTransform = transform();
  _myRigidBody = GetComponent<platform::Rigidbody>();
  _pickUpEffect = pickup::TakeEffect(*transform());
}

void Orange::Spawn(const Vec3& position) {
  gameObject()->SetActive(true);
  pickup::Throw(_myRigidBody, *_myTransform, position,
                Vec3(Random::Range(-0.2f, 0.2f), 1.5f, Random::Range(-0.4f, 0.4f)));
  Invoke(kSetPickable, kPickableDelay, &Orange::SetPickable);
}

void Orange::Update() {
  GamePlayManager* m = _gamePlayManager;
  if (!m) return;
  // Comes before the _pickable test so that an orange still in flight is held in bounds too.
  pickup::Clamp(*m, *_myTransform, 0.0f);
  if (!_pickable || !pickup::Reaches(m->PlayerFighterTransform(), *_myTransform, _pickUpRange)) return;
  // Must precede SetActive(false): PlayEffect detaches the effect, which would otherwise vanish
  // with its parent.
  pickup::PlayEffect(_pickUpEffect);
  m->PickOrange(this);
  gameObject()->SetActive(false);
}

}  // namespace game
