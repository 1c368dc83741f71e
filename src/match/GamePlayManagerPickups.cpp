// The match's pickups and rewards: the orange pool, collecting oranges, bananas healing,
// crates falling from the sky and the weapons handed out as enemies enter the fight.
#include <string>

#include "arena/BreakableObj.h"
#include "audio/MakeNoise.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/Banana.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/LevelCompletedScript.h"
#include "match/LevelDesignScript.h"
#include "match/Orange.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "player/PlayerControl.h"

namespace game {

using platform::Random;
using platform::Vec3;

namespace {

constexpr const char* kPick = "Pick";
constexpr float kCrateHeight = 6.0f;
constexpr Vec3 kCrateTilt{45.0f, -20.0f, -15.0f};

// Builds one bit per layer: layers 8 and 9, for instance, give 0x300. A name that has no layer
// comes back negative and is skipped, since shifting by a negative amount is undefined.
unsigned CrateHitMask() {
  unsigned mask = 0;
  for (const char* layer : {"Player", "DestroyableObject", "Enemy"}) {
    const int l = platform::LayerMask::NameToLayer(layer);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace

// ---- the orange pool ----

void GamePlayManager::BuildOrangePool(const std::vector<EnemyControl*>& enemies) {
  // Counts pickups, not oranges: one pickup may be worth several, and the pool needs one object
  // for each pickup thrown.
  int pickups = 0;
  for (EnemyControl* e : enemies) {
    const int n = e->_orangeCount;
    const int cap = Config::MaximumSpawnOrangeCount;
    e->_orangeCounts.clear();
    if (n > cap) {
      // Spreads n over exactly cap pickups, the first n % cap of them worth one more. With n = 13
      // and a cap of 5 the values are 3, 3, 3, 2, 2, which add up to 13 again. DropOranges later
      // pays them out one by one.
      for (int i = 0; i < cap; ++i) e->_orangeCounts.push_back(n / cap + (i < n % cap ? 1 : 0));
    } else {
      // Up to the cap each orange is its own pickup, and 0 gives an empty list. The count must not
      // be negative, as the cast would turn it into a huge size.
      e->_orangeCounts.assign(static_cast<size_t>(n), 1);
    }
    pickups += static_cast<int>(e->_orangeCounts.size());
  }
  for (BreakableObj* b : scene()->FindObjectsOfType<BreakableObj>()) {
    // The upper bound is left out, so an object holds from 0 to one less than the cap. This
    // replaces any count it had before.
    b->_orangeCount = Random::Range(0, Config::MaximumSpawnOrangeCount);
    pickups += b->_orangeCount;
  }
  platform::Resources& resources = scene()->engine().resources();
  // Without the template the pool stays empty, and TakeOrange then answers null instead of the
  // spawn being tried here.
  if (pickups > 0 && !resources.TemplateExists(kOrangeTemplate)) return;
  for (int i = 0; i < pickups; ++i) {
    platform::GameObject* o = platform::Resources::Spawn(kOrangeTemplate, Vec3(0.0f), platform::Identity());
    // Pooled oranges wait inactive until they are taken and thrown.
    o->SetActive(false);
    _oranges.push_back(o->GetComponent<Orange>());
  }
}

platform::Transform* GamePlayManager::PlayerFighterTransform() const {
  const CharacterControl* player = PlayerFighter();
  return player ? player->_myTransform : nullptr;
}

// Hands out the oldest orange and drops it from the pool, so the same one is not given twice. An
// empty pool yields null, which callers must check, and the warning is logged just once per
// manager.
Orange* GamePlayManager::TakeOrange() {
  if (_oranges.empty()) {
    if (!poolEmptyLogged_) platform::Log::Warning("orange pool empty: a pickup was asked for and none is left");
    poolEmptyLogged_ = true;
    return nullptr;
  }
  Orange* orange = _oranges.front();
  _oranges.erase(_oranges.begin());
  return orange;
}

void GamePlayManager::PickOrange(Orange* orange) {
  // An orange that was thrown has already left the pool, and then this does nothing. One still
  // listed must go, or TakeOrange could hand out an orange already collected.
  std::erase(_oranges, orange);
  // The pickup's value goes into both the level's count and the overall balance. The new balance
  // is not saved at this point, whereas DoubleOranges and GetOranges do save it.
  _collectedOranges = DataFunctions::AddToCount(_collectedOranges, orange->_orangeCount);
  _totalOranges = DataFunctions::AddToCount(_totalOranges, orange->_orangeCount);
  if (_hUDScript) _hUDScript->ChangeCollectedCoin(_collectedOranges);
  if (_makeNoise) _makeNoise->PlaySFX(kPick);
  platform::Trace::Emit(trace::kPickup, {{"what", "orange"},
                                         {"by", "Player"},
                                         {"value", orange->_orangeCount},
                                         {"health", PlayerFighter() ? PlayerFighter()->_currentHealth : 0.0f}});
  EmitOranges();
}

void GamePlayManager::EmitOranges() const {
  platform::Trace::Emit(trace::kOranges, {{"collected", _collectedOranges}, {"balance", _totalOranges}});
}

void GamePlayManager::DoubleOranges() {
  // PickOrange has already put the collected oranges into the balance, so adding them once more
  // doubles them: with 100 before the level and 12 collected, the balance goes from 112 to 124.
  // _collectedOranges itself is unchanged, so a second call would pay again.
  _totalOranges = DataFunctions::AddToCount(_totalOranges, _collectedOranges);
  DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
  if (_levelCompletedScript) {
    _levelCompletedScript->ValueFiller(_collectedOranges, _collectedOranges, _totalOranges);
  } else {
    // Without the completed panel's script, the trace still reports the panel and its bonus.
    platform::Trace::Emit(trace::kPanel, {{"name", kLevelCompletedPanel},
                                          {"shown", true},
                                          {"collected", _collectedOranges},
                                          {"videoBonus", _collectedOranges}});
  }
  if (_makeNoise) _makeNoise->PlaySFX(kPick);
  EmitOranges();
}

void GamePlayManager::GetOranges(int value) {
  _totalOranges = DataFunctions::AddToCount(_totalOranges, value);
  DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
  EmitOranges();
}

void GamePlayManager::ThrowOranges(const Vec3& at, int count) {
  for (int i = 0; i < count; ++i) {
    Orange* orange = TakeOrange();
    // Once the pool is dry the rest of the count is dropped, so fewer oranges than asked for may
    // appear.
    if (!orange) return;
    orange->Spawn(at);
    orange->_orangeCount = 1;
  }
}

// ---- bananas ----

void GamePlayManager::ThrowBanana(const Vec3& at, int direction, float healthPercent) {
  if (!scene()->engine().resources().TemplateExists(kBananaTemplate)) return;
  platform::GameObject* o = platform::Resources::Spawn(kBananaTemplate, at, platform::Identity());
  Banana* banana = o->GetComponent<Banana>();
  if (!banana) return;
  // Zero or a negative percent means the caller has no wish of its own, and the banana keeps the
  // value from its template.
  if (healthPercent > 0.0f) banana->_healthPercent = healthPercent;
  banana->Spawn(at, direction);
}

// The list holds the bananas lying on the stage, and Heal takes one out when it is eaten.
void GamePlayManager::BananaSpawned(platform::Transform* banana) { _bananaTransform.push_back(banana); }

void GamePlayManager::PickBanana(float percent, platform::Transform* banana) {
  // With no player fighter nothing is healed and the banana stays listed.
  if (CharacterControl* player = PlayerFighter()) Heal(*player, percent, banana, "Player");
}

void GamePlayManager::EnemyPickedBanana(EnemyControl* enemy, float percent, platform::Transform* banana) {
  if (enemy && enemy->_characterControl) {
    Heal(*enemy->_characterControl, percent, banana, platform::Trace::NameOf(enemy->gameObject()));
  }
}

void GamePlayManager::Heal(CharacterControl& eater, float percent, platform::Transform* banana, const std::string& by) {
  // The percent is taken of the maximum, not of the current health: 25 percent of a maximum of 200
  // passes 50 to SetHealth. The trace below reads the health after this call, so it shows the
  // result.
  eater.SetHealth(eater._maximumHealth * percent / 100.0f);
  if (_makeNoise) _makeNoise->PlaySFX(kPick);
  std::erase(_bananaTransform, banana);
  platform::Trace::Emit(trace::kPickup,
                        {{"what", "banana"}, {"by", by}, {"value", percent}, {"health", eater._currentHealth}});
}

// ---- crates ----

void GamePlayManager::StartCrateDrops() {
  if (!_levelDesignScript || _levelDesignScript->_dropPercent < 1) return;
  const float period = _levelDesignScript->_dropCratefreqSecond;
  // The first try comes after one full period, not at once. Each call is only a chance, because
  // DropCrate rolls against the percent itself.
  InvokeRepeating(kDropCrate, period, period, [this] { DropCrate(); });
}

void GamePlayManager::DropCrate() {
  const LevelDesignScript* design = _levelDesignScript;
  // The timer keeps its own rhythm, so the state is checked again at each call: no crate falls
  // after game over or while the pause holds the time scale at 0.
  if (!design || design->_dropPercent <= 0 || _gameOver || platform::Time::timeScale() == 0.0f) return;
  // GamePlayMenu::HUDMenu sets this flag when the fight resumes, so no crate drops until it is
  // cleared.
  if (_playerControl && _playerControl->_waitForInput) return;
  // The roll runs from 0 to 99: a drop percent of 30 lets 0 to 29 through, which is 30 in 100.
  if (Random::Range(0, 100) >= design->_dropPercent) return;
  platform::GameObject* crate = platform::Resources::Spawn(kCrateTemplate, Vec3(0.0f), platform::Identity());
  BreakableObj* b = crate->GetComponent<BreakableObj>();
  // The level's design overrides the template's chances and weapons, so one template serves every
  // level.
  b->_spawnBananaChance = static_cast<float>(design->_dropCrate._bananaChance);
  b->_spawnChance = static_cast<float>(design->_dropCrate._spawnChance);
  b->_spawnWeapons = design->_dropCrate._weapons;
  // The stage runs along z, so the crate lands anywhere between its left and right bounds, while x
  // moves it at most one unit in depth.
  const Vec3 at(Random::Range(-1.0f, 1.0f), kCrateHeight, Random::Range(_left, _right));
  crate->transform()->SetPosition(at);
  crate->transform()->SetRotation(platform::EulerDegrees(kCrateTilt));
  b->_throwForce = {0.0f, 0.0f};
  b->_throwAttack._poweredAttack = true;
  b->_throwAttack._knockDown = true;
  b->_currentDamage = design->_dropCreateDamage;
  platform::Trace::Emit(trace::kCrate, {{"z", at.z},
                                        {"contents",
                                         {{"bananaChance", design->_dropCrate._bananaChance},
                                          {"weapons", design->_dropCrate._weapons},
                                          {"weaponChance", design->_dropCrate._spawnChance}}}});
  // The roll gives 0 or 1, so each direction is equally likely. The mask names the player's layer
  // as well as the enemies', so a falling crate can hit either side.
  b->Throw(Random::Range(0, 2) == 0 ? -1 : 1, CrateHitMask());
}

// ---- weapons as enemies enter the fight ----

void GamePlayManager::GiveWeapon(EnemyControl* enemy) {
  // The conditional mixes a stored list with a temporary, so it yields a copy, and the const
  // reference keeps that copy alive to the end of the method. The game:: prefix is needed because
  // the plain name means this method here.
  const std::vector<game::GiveWeapon>& list =
      _levelDesignScript ? _levelDesignScript->_giveWeapons : std::vector<game::GiveWeapon>{};
  CharacterControl* e = enemy ? enemy->_characterControl : nullptr;
  // 0 stands for an empty slot. An enemy that was set up with a weapon in any slot keeps it.
  if (e && !list.empty() && e->_bothtHandWeapon == 0 && e->_leftHandWeapon == 0 && e->_rightHandWeapon == 0) {
    const game::GiveWeapon& entry = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    // The entry is drawn first and its own percent rolled afterwards. With two entries at 50 and
    // 100 percent, the first is handed out in 25 of 100 cases and the second in 50.
    if (Random::Range(0, 100) < entry._percent) {
      e->_rightHandWeapon = entry._weapon;
      e->AlreadyHasWeapon();
    }
  }
  if (!_playerControl) return;
  const bool requested = DataFunctions::ServeRequest(kWeaponReward, _playerControl->weaponReward);
  // A served request gets the player a weapon on any level; otherwise only levels 1 to 3 offer
  // one. This runs for each enemy passed in, whether or not that enemy got a weapon.
  if (!requested && (_currentLevel < 1 || _currentLevel > 3)) return;
  CharacterControl* player = PlayerFighter();
  // A hand holds one weapon: the offer waits until the player's hands are free again.
  if (list.empty() || !player || !player->_holdedWeaopons.empty()) return;
  const game::GiveWeapon& entry = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  // Unlike the enemy's, the player's weapon has no percent roll: once an entry is drawn it is
  // given.
  player->_rightHandWeapon = entry._weapon;
  player->AlreadyHasWeapon();
}

}  // namespace game
