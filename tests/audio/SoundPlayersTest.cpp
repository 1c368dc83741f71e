/*
 * Exercises the effect player and the music player as the match has them, instantiated from their
 * template into a test world with both settings on. Effects share a pool of audio sources, and the
 * name of a source's game object tells which effect it holds. The tests read that pool, the play
 * counts and the current track straight from the components, and advance the world when clips must
 * progress or a component must update.
 */
#include <gtest/gtest.h>
#include "platform/assets/Template.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "match/GamePlayManager.h"
#include "meta/Config.h"
#include "platform/assets/Resources.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameSetup.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// The match's sound players from their real template, sound and music on.
class SoundPlayers : public ::testing::Test {
 protected:
  // The settings are written after the game's set-up and before the template is instantiated, so
  // both components can find sound and music on from their first hook.
  void SetUp() override {
    game::SetUpGame(world.engine());
    PlayerPrefs::SetInt(game::Config::PP_Sound, 1);
    PlayerPrefs::SetInt(game::Config::PP_Music, 1);
    Resources& r = world.engine().resources();
    GameObject* o = r.Instantiate(r.LoadTemplate("Audio/SoundPlayers"), world.scene());
    noise = o->GetComponent<game::MakeNoise>();
    music = o->GetComponent<game::GiveMeTheMusic>();
  }
  int Playing() const {
    int n = 0;
    for (AudioSource* s : noise->_sources) n += s->isPlaying();
    return n;
  }
  // gtest builds a new fixture for each test, so every test gets its own world. The two pointers
  // below lead into its scene and own nothing.
  testsupport::TestWorld world;
  game::MakeNoise* noise = nullptr;
  game::GiveMeTheMusic* music = nullptr;
};

}  // namespace

TEST_F(SoundPlayers, ARepeatedEffectRestartsOnItsOwnSource) {
  ASSERT_EQ(noise->_sources.size(), 10u);
  noise->PlaySFX("HeavyHit");
  noise->PlaySFX("NormalHit");
  noise->PlaySFX("HeavyHit");
  // The third call finds the source already named HeavyHit and restarts it, so three calls occupy
  // two sources.
  EXPECT_EQ(Playing(), 2);
  EXPECT_EQ(noise->_sources[0]->gameObject()->name, "HeavyHit");
  EXPECT_EQ(noise->_sources[1]->gameObject()->name, "NormalHit");
}

TEST_F(SoundPlayers, AFullPoolTakesItsFirstSourceAndIdleSourcesAreRetagged) {
  const char* names[] = {"NormalHit", "HeavyHit", "DefendHit",  "Whoosh",      "Drop",       "GunShot",
                         "BossDeath", "Pick",     "CharSelect", "ButtonStart", "HandPointer"};
  // Eleven effects for ten sources: the last one, HandPointer, displaces NormalHit from source 0,
  // and source 1 keeps HeavyHit.
  for (const char* n : names) noise->PlaySFX(n);
  EXPECT_EQ(noise->_sources[0]->gameObject()->name, "HandPointer");
  EXPECT_EQ(noise->_sources[1]->gameObject()->name, "HeavyHit");
  // Long enough for the effects to end; a source that has gone idle gets the neutral name "Audio"
  // back.
  world.Seconds(3.0f);
  for (AudioSource* s : noise->_sources) EXPECT_EQ(s->gameObject()->name, "Audio");
}

TEST_F(SoundPlayers, SoundOffPlaysNothingAndSilencesWhatPlays) {
  noise->PlaySFX("HeavyHit");
  PlayerPrefs::SetInt(game::Config::PP_Sound, 0);
  noise->ChangeVolumeImmediate();
  EXPECT_FLOAT_EQ(noise->_sources[0]->volume, 0.0f);
  noise->PlaySFX("NormalHit");
  // The one still playing is HeavyHit, muted but not stopped. NormalHit was asked for with the
  // sound off and never started.
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(noise->_played["NormalHit"], 1) << "asked-for effects are still counted";
  noise->PlaySFX("NoSuchSound");
}

TEST_F(SoundPlayers, MusicThatAlreadyPlaysIsNotRestartedAndLaterLevelsPlayLevelOne) {
  music->PlayMusic("Boss");
  world.Seconds(0.5f);
  const float at = music->_source->time();
  music->PlayMusic("Boss");
  // Time stands still between the two calls, so an equal playhead means no restart; a restarted
  // track would read 0.
  EXPECT_FLOAT_EQ(music->_source->time(), at);
  music->PlayMusic("Nowhere");
  EXPECT_EQ(music->_current, "Boss");

  auto* manager = world.scene().CreateGameObject("Manager")->AddComponent<game::GamePlayManager>();
  music->gamePlayManager = manager;
  for (auto [level, track] : {std::pair{2, "Level 2"}, {3, "Level 3"}, {5, "Level 1"}, {1, "Level 1"}}) {
    manager->_currentLevel = level;
    // The player picks up the manager's level during a frame, so one has to pass before the track
    // is checked. Level 5 has no track of its own and falls back to "Level 1".
    world.Frames(1);
    EXPECT_EQ(music->_current, track) << "level " << level;
    EXPECT_TRUE(music->_source->isPlaying());
  }
}

// A hand-edited "So" or "Mu" is a factor of every volume: it must not blast or go negative.
TEST_F(SoundPlayers, StoredSettingsOutsideOnAndOffPlayAtAnOrdinaryVolume) {
  for (auto [stored, factor] : {std::pair{40, 1.0f}, {-3, 0.0f}}) {
    SCOPED_TRACE("stored " + std::to_string(stored));
    // Each round first measures the ordinary volumes with both settings at 1, since the round
    // before left its odd value stored. A stored 40 must then act as factor 1 and -3 as factor 0.
    PlayerPrefs::SetInt(game::Config::PP_Sound, 1);
    PlayerPrefs::SetInt(game::Config::PP_Music, 1);
    noise->PlaySFX("HeavyHit");
    const float soundOn = noise->_sources[0]->volume;
    music->PlayMusic("Boss");
    const float musicOn = music->_source->volume;
    ASSERT_GT(soundOn, 0.0f);
    ASSERT_GT(musicOn, 0.0f);

    PlayerPrefs::SetInt(game::Config::PP_Sound, stored);
    PlayerPrefs::SetInt(game::Config::PP_Music, stored);
    noise->ChangeVolumeImmediate();
    music->ChangeVolumeImmediate();
    EXPECT_FLOAT_EQ(noise->_sources[0]->volume, soundOn * factor);
    EXPECT_FLOAT_EQ(music->_source->volume, musicOn * factor);
    // The limit applies to the volume alone; the stored number stays as it was.
    EXPECT_EQ(PlayerPrefs::GetInt(game::Config::PP_Sound), stored) << "written back";
  }
}
