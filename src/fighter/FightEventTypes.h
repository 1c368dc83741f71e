#pragma once
// Everything a fighter tells the rest of the match, one struct per kind. The fighter
// publishes these through its stage's FightEvents at the moment the step happens; the match,
// HUD, camera, power-up bar and audio answer them. A new kind is added here and to the
// channel list of FightEvents, and whoever cares subscribes: the fight code stays untouched.
#include <string>

namespace platform {
class GameObject;
}

namespace game {

class CharacterControl;

// A voice or impact sound of a fighter, played `pitch` times faster than its clip.
struct SoundRequested {
  const std::string& name;
  float pitch;
};

// A music track chosen by the fight (the power-up's own).
struct MusicRequested {
  const char* name;
};

struct CameraShakeRequested {
  float strength;
};

struct SlowMotionRequested {
  float duration;
};

// A fighter's health or guard changed: its bar is redrawn.
struct HealthChanged {
  CharacterControl& fighter;
};

// An enemy's health was set: the floating hit text pops on its side.
struct HitTextRequested {
  int direction;
};

// A big word over the fight ("Knockdown!!", "Powered!", "Defeated").
struct InfoTextRequested {
  const char* text;
  int direction;
};

// The player's blow on an enemy fills the bar, unless the player is powered up already.
struct PowerUpBarGained {
  float amount;
};

// A blow on the player drains the bar.
struct PowerUpBarLost {
  float amount;
};

// The object blinks out over `delay` seconds (a beaten enemy leaving).
struct BlinkRequested {
  platform::GameObject& object;
  float delay;
};

// Health reached 0; the fighter has already played its death.
struct FighterDied {
  CharacterControl& fighter;
};

// The player's grab: the camera closes in on the hold, and returns after it.
struct CameraCloseInRequested {
  float distance;
  float height;
};
struct CameraCloseInEnded {};

// The player starts powering up: the camera pulls back.
struct PoweringUpStarted {};
// The power-up is under way: its notice shows.
struct PowerUpAnnounced {};
// The powering-up animation is over: the camera returns.
struct PoweringUpEnded {};
// The powered-up state ended: the match's music comes back.
struct PowerUpEnded {};

}  // namespace game
