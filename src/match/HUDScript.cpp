#include "match/HUDScript.h"

#include <cstdio>

#include "meta/TraceEvents.h"
#include "platform/core/Trace.h"

namespace game {

namespace {
float Fraction(float current, float maximum) { return maximum > 0.0f ? current / maximum : 0.0f; }
int LabelFor(int direction) { return direction == 1 ? 0 : 1; }
}  // namespace

void HUDScript::PlayerHealthChange(float maximum, float current) { _playerHealthFill = Fraction(current, maximum); }

void HUDScript::EnemyStatusChanger(float maximum, float current, const std::string& name, platform::GameObject* enemy) {
  _currentEnemyStatus = enemy;
  _enemyName = name;
  _enemyHealthFill = Fraction(current, maximum);
}

void HUDScript::LevelStatusChanger(float percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", percent);
  _levelProgressInfoText = text;
  _levelBarFill = percent / 100.0f;
}

void HUDScript::TextHitEffect(int direction) {
  _effectId = LabelFor(direction);
  HitValue += 1;
  HitText[static_cast<size_t>(_effectId)] = std::to_string(HitValue) + " HIT!";
  // Hurts less than 0.75 s apart count up; a pause restarts the count.
  CancelInvoke(kRestartHitValue);
  Invoke(kRestartHitValue, 0.75f, &HUDScript::RestartHitValue);
}

void HUDScript::RestartHitValue() { HitValue = 0; }

void HUDScript::InfoTextEffect(const std::string& text, int direction) {
  _effectId = LabelFor(direction);
  TextInfo[static_cast<size_t>(_effectId)] = text;
  // The pop animation of the label (delayed call "InformationAnimation") comes with the widgets.
  platform::Trace::Emit(trace::kCallout, {{trace::field::kText, text}});
}

}  // namespace game
