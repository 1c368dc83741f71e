/*
 * Builds the surroundings a fighter needs and offers short ways to spawn fighters, step time and
 * count what happened. The constructor sets up the game, opens the trace and adds the HUD, camera,
 * sound and effects before the manager. `Player` and `Enemy` then spawn a template and hand it to
 * that manager for setup. Tests step frames through `RunUntil` and afterwards read the trace with
 * `Count` or the sound tally with `SoundsNamed`.
 */
#include "FighterArena.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Template.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "camera/ColorEffectScript.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/PowerUpScript.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"

namespace fightertest {

using platform::GameObject;
using platform::Vec3;

FighterArena::FighterArena(uint32_t seed) : world(OA_DEFAULT_ASSETS, seed) {
  platform::Log::SetEcho(false);
  game::SetUpGame(world.engine());
  // Keeps events in memory for the tests to query. It is opened before any fighter exists, so
  // nothing they do is missed.
  platform::Trace::OpenMemory();
  platform::Scene& scene = world.scene();

  // The game's own HUD, so the fight writes into its real labels and bars.
  {
    platform::Resources& res = world.engine().resources();
    hud = res.Instantiate(res.LoadTemplate("UI/HUD"), scene)->GetComponent<game::HUDScript>();
  }
  bar = scene.CreateGameObject("PowerUpBar")->AddComponent<game::PowerUpScript>();
  GameObject* rig = scene.CreateGameObject("CameraRig");
  rig->AddComponent<game::CamFollow>();
  GameObject* camera = scene.CreateGameObject("Camera", rig->transform());
  shake = camera->AddComponent<game::CamShake>();
  camera->AddComponent<game::CamSlowMotionDelay>();

  // The match's own sound and music players, with their real clip groups.
  platform::Resources& resources = world.engine().resources();
  GameObject* hub = resources.Instantiate(resources.LoadTemplate("Audio/SoundPlayers"), scene);
  hub->name = "GameManager";
  noise = hub->GetComponent<game::MakeNoise>();
  GameObject* screen = resources.Instantiate(resources.LoadTemplate("Match/ScreenEffects"), scene);
  effects = screen->GetComponent<game::ColorEffectScript>();
  // The manager is added after the HUD, camera, sound and effects, so these are already in the
  // scene when it joins.
  manager = hub->AddComponent<game::GamePlayManager>();
  // A box 1 high centred at y = -0.5 has its top at y = 0, the height at which fighters are
  // spawned. It reaches from z = -30 to 30, so a player at `kFarAway` (z = -25) still stands on
  // it.
  Ground(Vec3(0, -0.5f, 0), Vec3(8, 1, 60));
}

FighterArena::~FighterArena() {
  // Switch the arena off while the engine is whole: contacts that end now reach live fighters.
  for (const auto& o : world.scene().objects()) {
    // Only objects without a parent are switched off, since their children go inactive with them.
    // The trace is closed after this, and `world` is destroyed once the body has run.
    if (!o->transform()->parent()) o->SetActive(false);
  }
  platform::Trace::Close();
}

GameObject* FighterArena::Ground(const Vec3& center, const Vec3& size) {
  GameObject* g = world.scene().CreateGameObject("Ground");
  // The object stays inactive while it is put together, so the collider first becomes active with
  // its final layer, position and size.
  g->SetActive(false);
  g->layer = platform::LayerMask::NameToLayer("Environment");
  g->transform()->SetPosition(center);
  g->AddComponent<platform::BoxCollider>()->size = size;
  g->SetActive(true);
  return g;
}

game::CharacterControl* FighterArena::Player(const std::string& path, const Vec3& position) {
  GameObject* o = platform::Resources::Spawn(path, position, platform::Identity());
  // The player is remembered because `Enemy` checks it to decide whether one has to be set up
  // first. A second call replaces it.
  player = manager->SetUpPlayer(*o)._characterControl;
  return player;
}

game::CharacterControl* FighterArena::Enemy(const std::string& path, const Vec3& position) {
  // An enemy is set up against a player: a test about the enemy alone gets one far away.
  if (!player) Player("Fighters/Player/Kenji", kFarAway);
  GameObject* o = platform::Resources::Spawn(path, position, platform::Identity());
  auto* ec = o->GetComponent<game::EnemyControl>();
  ec->_seeDistance = 0.0f;  // never notices the player by itself
  ec->_eskivFreq = 0;
  ec->_defenceFreq = -1;
  // The template's own stats, not a level's.
  game::CharacterControl& cc =
      manager->SetUpEnemy(*o, {ec->_health, ec->_punchPower, ec->_kickPower, ec->_weaponTecnique});
  // The arena enters the enemy in the manager's list of active enemies itself, as part of its own
  // spawning.
  manager->_activeEnemies.push_back(ec);
  return &cc;
}

// The condition is tested before each step, so one that already holds costs no frame. The last
// test after the loop covers the final frame: with `maxFrames` 5 there are up to five steps and
// six tests.
bool FighterArena::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Frames(1);
  }
  return done();
}

int FighterArena::Count(const std::string& event) const {
  return static_cast<int>(platform::Trace::Events(event).size());
}

int FighterArena::SoundsNamed(const std::string& name) const {
  // `find` leaves the tally as it is, while `operator[]` would add an entry for a sound that was
  // never played. Such a name counts as 0.
  auto it = noise->_played.find(name);
  return it == noise->_played.end() ? 0 : it->second;
}

}  // namespace fightertest
