#pragma once
// The names of the run trace's events and of their fields, written once here and used by
// the code that emits them and by the tests that read them back. Every event also carries
// "frame" and "t", added by the trace itself.
namespace game::trace {

// ---- the fight ----
inline constexpr const char* kState = "state";        // obj, from, to
inline constexpr const char* kAttack = "attack";      // obj, set, index
inline constexpr const char* kReaction = "reaction";  // obj, by, outcome, damage, health
inline constexpr const char* kGrab = "grab";          // obj, target, what
inline constexpr const char* kLift = "lift";          // obj, object, what
inline constexpr const char* kBreak = "break";        // object, by, released
inline constexpr const char* kWeapon = "weapon";      // obj, weapon, what, damage
inline constexpr const char* kPowerUp = "powerup";    // what, bar
inline constexpr const char* kPickup = "pickup";      // what, by, value, health
inline constexpr const char* kCrate = "crate";
inline constexpr const char* kCallout = "callout";  // text

// ---- the match ----
inline constexpr const char* kLevel = "level";      // level, difficulty, special, waves, enemies, bosses, oranges
inline constexpr const char* kWave = "wave";        // index
inline constexpr const char* kSpawn = "spawn";      // obj, kind, boss, side, z, health, punch, kick, technique, oranges
inline constexpr const char* kDeath = "death";      // obj
inline constexpr const char* kPercent = "percent";  // value
inline constexpr const char* kMatch = "match";      // result, level, percent, oranges
inline constexpr const char* kOranges = "oranges";  // collected, balance

// ---- flow and services ----
inline constexpr const char* kScene = "scene";          // name
inline constexpr const char* kPanel = "panel";          // name, shown
inline constexpr const char* kButton = "button";        // name
inline constexpr const char* kAd = "ad";                // kind, what
inline constexpr const char* kAnalytics = "analytics";  // name, params
inline constexpr const char* kSound = "sound";          // name
inline constexpr const char* kMusic = "music";          // name
inline constexpr const char* kSave = "save";            // writes, values (emitted by the preferences store)
inline constexpr const char* kDuel = "duel";      // what: "search", "found" (the menu's greeting); opponent, win, lose:
                                                  // name, index; reward: punch, health, weapon
inline constexpr const char* kLesson = "lesson";  // name, what
inline constexpr const char* kDialogue = "dialogue";  // index, speaker, what

// ---- fields ----
namespace field {
inline constexpr const char* kFrame = "frame";
inline constexpr const char* kT = "t";
inline constexpr const char* kObj = "obj";
inline constexpr const char* kFrom = "from";
inline constexpr const char* kTo = "to";
inline constexpr const char* kSet = "set";
inline constexpr const char* kIndex = "index";
inline constexpr const char* kBy = "by";
inline constexpr const char* kOutcome = "outcome";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kHealth = "health";
inline constexpr const char* kTarget = "target";
inline constexpr const char* kWhat = "what";
inline constexpr const char* kObject = "object";
inline constexpr const char* kReleased = "released";
inline constexpr const char* kWeapon = "weapon";
inline constexpr const char* kBar = "bar";
inline constexpr const char* kValue = "value";
inline constexpr const char* kText = "text";
inline constexpr const char* kName = "name";
inline constexpr const char* kParams = "params";
inline constexpr const char* kShown = "shown";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kDifficulty = "difficulty";
inline constexpr const char* kSpecial = "special";
inline constexpr const char* kWaves = "waves";
inline constexpr const char* kEnemies = "enemies";
inline constexpr const char* kBosses = "bosses";
inline constexpr const char* kOranges = "oranges";
inline constexpr const char* kBoss = "boss";
inline constexpr const char* kSide = "side";
inline constexpr const char* kZ = "z";
inline constexpr const char* kPunch = "punch";
inline constexpr const char* kKick = "kick";
inline constexpr const char* kTechnique = "technique";
inline constexpr const char* kResult = "result";
inline constexpr const char* kPercent = "percent";
inline constexpr const char* kCollected = "collected";
inline constexpr const char* kBalance = "balance";
inline constexpr const char* kSpeaker = "speaker";
}  // namespace field

// ---- the outcomes of a reaction ----
namespace outcome {
inline constexpr const char* kBlocked = "blocked";
inline constexpr const char* kDodged = "dodged";
inline constexpr const char* kWeak = "weak";
inline constexpr const char* kHeavy = "heavy";
inline constexpr const char* kKnockdown = "knockdown";
inline constexpr const char* kDeath = "death";
inline constexpr const char* kIgnored = "ignored";
}  // namespace outcome

// What the duel's greeting shows: the search for an opponent, then the find.
namespace duel {
inline constexpr const char* kSearch = "search";
inline constexpr const char* kFound = "found";
}  // namespace duel

// What a grab and a lift did.
namespace grab {
inline constexpr const char* kStart = "start";
inline constexpr const char* kBlocked = "blocked";
inline constexpr const char* kEmpty = "empty";
inline constexpr const char* kBlow = "blow";
inline constexpr const char* kEscape = "escape";
inline constexpr const char* kRelease = "release";
inline constexpr const char* kThrow = "throw";
}  // namespace grab
namespace lift {
inline constexpr const char* kLift = "lift";
inline constexpr const char* kThrow = "throw";
inline constexpr const char* kDrop = "drop";
}  // namespace lift
// What the opening dialogue did: a line began, the player skipped the rest, the box closed.
namespace dialogue {
inline constexpr const char* kLine = "line";
inline constexpr const char* kSkip = "skip";
inline constexpr const char* kEnd = "end";
}  // namespace dialogue
namespace powerup {
inline constexpr const char* kStart = "start";
inline constexpr const char* kEnd = "end";
}  // namespace powerup

// What happened in a duel (the level side of it).
namespace duel {
inline constexpr const char* kOpponent = "opponent";
inline constexpr const char* kWin = "win";
inline constexpr const char* kLose = "lose";
inline constexpr const char* kReward = "reward";
}  // namespace duel
// The onboarding's lessons ("name" of a lesson event) and what happened ("what").
namespace lesson {
inline constexpr const char* kGreeting = "greeting";
inline constexpr const char* kDefend = "defend";
inline constexpr const char* kPunch = "punch";
inline constexpr const char* kKick = "kick";
inline constexpr const char* kJump = "jump";
inline constexpr const char* kGrab = "grab";
inline constexpr const char* kWeapon = "weapon";
inline constexpr const char* kEnd = "end";
inline constexpr const char* kStart = "start";
inline constexpr const char* kDone = "done";
}  // namespace lesson

// Values of spawn's "side" and match's "result".
namespace value {
inline constexpr const char* kPlaced = "placed";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
inline constexpr const char* kCompleted = "completed";
inline constexpr const char* kGameOver = "game_over";
}  // namespace value

}  // namespace game::trace
