// The power-up as a moment of the match: the screen vignette fades in with it and out after
// it (on a special-boss level the vignette is always on and only changes colours), and the
// trace tells its start and end with the bar's fill.
#include <nlohmann/json.hpp>

#include "camera/ColorEffectScript.h"
#include "match/GamePlayManager.h"
#include "match/PowerUpScript.h"
#include "meta/TraceEvents.h"
#include "platform/core/Objects.h"
#include "platform/core/Trace.h"

namespace game {

namespace {

void EmitPowerUp(const char* what, const PowerUpScript* bar) {
  platform::Trace::Emit(trace::kPowerUp,
                        {{trace::field::kWhat, what}, {trace::field::kBar, bar ? bar->_powerUpBarFill : 0.0f}});
}

}  // namespace

void GamePlayManager::ListenForScreenEffects() {
  fightEvents_.Subscribe<PoweringUpStarted>([this](const PoweringUpStarted&) {
    EmitPowerUp(trace::powerup::kStart, _powerUpScript);
    if (_colorEffectScript) _colorEffectScript->PowerUpEffect();
  });
  fightEvents_.Subscribe<PowerUpEnded>([this](const PowerUpEnded&) {
    EmitPowerUp(trace::powerup::kEnd, _powerUpScript);
    if (_colorEffectScript) _colorEffectScript->DisableEffect();
  });
}

void GamePlayManager::FindScreenEffects() {
  _colorEffectScript = platform::Objects::FindObjectOfType<ColorEffectScript>();
  if (_colorEffectScript && !_colorEffectScript->AwakeProc()) _colorEffectScript = nullptr;
}

void GamePlayManager::StartScreenEffects() {
  if (_colorEffectScript && specialBossScene()) _colorEffectScript->SpecialBossEffect();
}

void GamePlayManager::EndScreenEffects() {
  if (_colorEffectScript) _colorEffectScript->DisableEffect();
}

}  // namespace game
