// The enemy's answers to the player: the block before a blow lands, the grab escapes and the
// counter after a dodge, through the fighter's own hit check where the fighter drives them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EnemyArena.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

namespace enemytest {
namespace {

using game::AnimStates;
using game::EnemyControl;
using platform::RandomGenerator;
using platform::Vec3;

// Places the enemy 0.9 from the player, within reach of a punch, with its own attacks, blocks and
// dodges turned down. Each test raises the one reaction it is about, so whatever appears in the
// trace has a single cause.
class EnemyReactions : public EnemyArena {
 protected:
  void SetUp() override {
    SpawnPlayer(Vec3(0.0f, 0.0f, 0.0f));
    player->_punches.resize(1);  // Punch1: face blows only, so a dodge is possible
    enemy = SpawnEnemy(Vec3(0.0f, 0.0f, 0.9f));
    enemy->_attackFreq = 0;  // the decision loop never attacks here
    // A block needs a roll at or below the frequency, so 0 would still block on a roll of 0.
    enemy->_defenceFreq = -1;
    enemy->_eskivFreq = 0;
    Unlock(*enemy);
    Frames(2);  // both stand; the enemy faces the player
  }
  bool Guarding() const { return enemy->_characterControl->_animator->GetBool("Defence"); }
  // The trace's reactions of the enemy.
  std::vector<nlohmann::json> Reactions() const {
    std::vector<nlohmann::json> out;
    const std::string name = platform::Trace::NameOf(enemy->gameObject());
    for (const auto& line : platform::Trace::Events(game::trace::kReaction)) {
      if (line["obj"] == name) out.push_back(line);
    }
    return out;
  }
  // Steps frames until the enemy has reacted, at most `seconds`.
  bool UntilReaction(float seconds) {
    // Converts seconds to steps at 60 frames a second and looks at the trace before each step. It
    // stops on the frame of the first reaction, and returns at once if one was already traced.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && Reactions().empty(); ++i) Frames(1);
    return !Reactions().empty();
  }
  EnemyControl* enemy = nullptr;
};

// With a frequency of 10 a roll of 11 does nothing and a roll of 10 blocks. The generator is
// seeded again for the second try because the first one used up its draw. The checks at 0.45 and
// 0.55 seconds enclose the half second after which the guard drops.
TEST_F(EnemyReactions, BlocksOnARollUpToItsFrequencyAndLowersTheGuardHalfASecondLater) {
  enemy->_defenceFreq = 10;
  NextRolls({11});
  enemy->Defence();
  EXPECT_EQ(enemy->_characterControl->_state, AnimStates::IDLE);
  EXPECT_FALSE(enemy->IsInvoking(EnemyControl::kDefenceOff));

  NextRolls({10});
  enemy->Defence();
  EXPECT_EQ(enemy->_characterControl->_state, AnimStates::DEFENCE);
  EXPECT_TRUE(Guarding());
  Seconds(0.45f);
  EXPECT_TRUE(Guarding());
  Seconds(0.1f);
  EXPECT_FALSE(Guarding());
  Seconds(1.0f);
  EXPECT_EQ(enemy->_characterControl->_state, AnimStates::IDLE) << "the animator leaves the guard";
  EXPECT_FALSE(enemy->_dontMove) << "re-seeded on its return to idle";
}

TEST_F(EnemyReactions, APlayersBlowLandsOnARaisedGuard) {
  enemy->_defenceFreq = 100;
  const float health = enemy->_characterControl->_currentHealth;
  player->PunchCombo();
  ASSERT_TRUE(UntilReaction(1.0f));
  // The first reaction is the one that answers this punch. Its traced time is the start from which
  // the guard's release is measured below.
  const nlohmann::json r = Reactions().front();
  EXPECT_EQ(r["outcome"], "blocked");
  EXPECT_EQ(enemy->_characterControl->_currentHealth, health);
  const float blockedAt = r["t"];
  while (Guarding() && Now() < blockedAt + 1.0f) Frames(1);
  // The release is seen on whole frames, so the measured time may differ by up to one and a half
  // of them. The loop above gives up after a second, and a guard that stays up fails here instead
  // of running on.
  EXPECT_NEAR(Now() - blockedAt, EnemyControl::kDefenceTime, 1.5f / 60.0f) << "released 0.5 s after it rose";
}

TEST_F(EnemyReactions, CountersBetweenAFifthAndHalfASecondAfterADodge) {
  enemy->_eskivFreq = 100;
  player->PunchCombo();
  ASSERT_TRUE(UntilReaction(1.0f));
  const nlohmann::json dodge = Reactions().front();
  ASSERT_EQ(dodge["outcome"], "dodged");
  const float dodgedAt = dodge["t"];
  // Sixty frames are about a second, twice the longest delay a counter may have. The counter comes
  // although the attack frequency is 0, so it does not depend on the combo gate.
  for (int i = 0; i < 60 && AttackSetsOf(*enemy->_characterControl).empty(); ++i) Frames(1);
  const auto attacks = platform::Trace::Events(game::trace::kAttack);
  const std::string name = platform::Trace::NameOf(enemy->gameObject());
  float counterAt = -1.0f;
  for (const auto& a : attacks) {
    // Keeps the time of the enemy's first attack only; the negative start value marks that none
    // has been found yet.
    if (a["obj"] == name && counterAt < 0.0f) counterAt = a["t"];
  }
  ASSERT_GE(counterAt, 0.0f) << "no counter";
  EXPECT_GE(counterAt - dodgedAt, 0.2f - 1e-4f);
  // The upper limit gets one extra frame because a delayed call runs on the first frame at or
  // after its due time. The lower limit only allows for rounding.
  EXPECT_LE(counterAt - dodgedAt, 0.5f + 1.0f / 60.0f);
}

// A counter is due 0.2 to 0.5 seconds after its dodge. At 0.19 seconds after the second dodge the
// new one cannot have struck, and an old one still pending could have. At 0.54 seconds both would
// be past due, so exactly one attack proves that the first was replaced.
TEST_F(EnemyReactions, ANewDodgeRestartsThePendingCounter) {
  enemy->AttackAfterEskiv();
  Seconds(0.15f);
  enemy->AttackAfterEskiv();
  Seconds(0.19f);
  EXPECT_TRUE(AttackSetsOf(*enemy->_characterControl).empty()) << "the first counter was cancelled";
  Seconds(0.35f);
  EXPECT_EQ(AttackSetsOf(*enemy->_characterControl).size(), 1u);
}

TEST_F(EnemyReactions, ABlowTakenCancelsThePendingCounter) {
  player->PunchCombo();
  Seconds(0.1f);
  enemy->AttackAfterEskiv();  // due 0.2 s or more from now, after the blow lands
  ASSERT_TRUE(UntilReaction(0.2f));
  // A dodge would schedule a counter of its own, and the check for a pending attack would then say
  // nothing about the cancelled one.
  EXPECT_NE(Reactions().front()["outcome"], "dodged");
  EXPECT_FALSE(enemy->IsInvoking(EnemyControl::kAttack));
  Seconds(0.6f);
  EXPECT_TRUE(AttackSetsOf(*enemy->_characterControl).empty()) << "the counter would have struck by now";
}

// The draws in the order the escape makes them: the roll against the frequency, the coin between
// blow and guard, then the choice of blow, 0 for a punch and 1 for a kick.
struct EscapeCase {
  const char* name;
  int roll;
  int coin;
  int second;
  bool guards;
  const char* set;  // prefix of the attack set, or "" for none
};

class EnemyGrabEscape : public EnemyReactions, public ::testing::WithParamInterface<EscapeCase> {};

// With a frequency of 10 a roll of 10 escapes and 11 does not. A guard also has to leave its
// release pending, or the enemy would stay in it.
TEST_P(EnemyGrabEscape, EscapesOnARollUpToItsFrequencyByGuardOrBlow) {
  const EscapeCase& c = GetParam();
  enemy->_avoidGrabFreq = 10;
  SeedFor([&](RandomGenerator& g) {
    // All three draws are fixed in every case, even where the escape stops earlier, as with the
    // roll of 11. The unused ones do not affect the result.
    return g.Range(0, 100) == c.roll && g.Range(0, 2) == c.coin && g.Range(0, 2) == c.second;
  });
  enemy->AvoidGrab();
  EXPECT_EQ(enemy->_characterControl->_state == AnimStates::DEFENCE, c.guards);
  EXPECT_EQ(enemy->IsInvoking(EnemyControl::kDefenceOff), c.guards);
  const std::vector<std::string> sets = AttackSetsOf(*enemy->_characterControl);
  if (std::string(c.set).empty()) {
    EXPECT_TRUE(sets.empty());
  } else {
    ASSERT_EQ(sets.size(), 1u);
    // The prefix is enough because the number at the end of the set's name depends on which combo
    // step was chosen.
    EXPECT_EQ(sets[0].rfind(c.set, 0), 0u) << sets[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Rolls, EnemyGrabEscape,
                         ::testing::Values(EscapeCase{"NoEscapeOnEleven", 11, 1, 0, false, ""},
                                           EscapeCase{"GuardOnTenAndTails", 10, 1, 0, true, ""},
                                           EscapeCase{"PunchOnHeadsHeads", 10, 0, 0, false, "Punch"},
                                           EscapeCase{"KickOnHeadsTails", 10, 0, 1, false, "Kick"}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST_F(EnemyReactions, FromTheThirdGrabOfASeriesItEscapesWithoutARoll) {
  // The player's grab code calls AvoidGrabbing directly then: the first draw is the coin.
  SeedFor([](RandomGenerator& g) { return g.Range(0, 2) == 1; });
  enemy->AvoidGrabbing();
  EXPECT_EQ(enemy->_characterControl->_state, AnimStates::DEFENCE);
}

}  // namespace
}  // namespace enemytest
