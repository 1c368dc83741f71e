/*
 * Turns values pushed in by the match and the fight into label texts, bar fills and short
 * animations, skipping widgets that are null. Awake blanks the popping labels and builds animator
 * lists parallel to the label lists, so one index picks a label and its animator. Update polls
 * what is not pushed: whether the shown enemy is still active, and the enemy tally. A hit label is
 * animated at once, a callout through a delayed invoke.
 */
#include "match/HUDScript.h"

#include <cstdio>

#include "match/GamePlayManager.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// A maximum of 0 or less gives an empty bar instead of a division by zero. The result is not
// clamped: 150 of 100 gives 1.5.
float Fraction(float current, float maximum) { return maximum > 0.0f ? current / maximum : 0.0f; }
// Exactly 1 picks entry 0; -1, 0 and other values pick entry 1.
int LabelFor(int direction) { return direction == 1 ? 0 : 1; }
void Fill(platform::Image* image, float amount) {
  if (image) image->fillAmount = amount;
}
void Show(platform::Text* label, const std::string& text) {
  if (label) label->text = text;
}
// An index outside the list and an empty slot both come back as null, so callers need a single
// test.
template <class T>
T* Entry(const std::vector<T*>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void HUDScript::DescribeFields(platform::Fields<HUDScript>& f) {
  f.Field("_playerImage", &HUDScript::_playerImage)
      .Field("_playerText", &HUDScript::_playerText)
      .Field("_playerHealthBarImage", &HUDScript::_playerHealthBarImage)
      .Field("_enemyHolder", &HUDScript::_enemyHolder)
      .Field("_enemyTextName", &HUDScript::_enemyTextName)
      .Field("_enemyHealthBarImage", &HUDScript::_enemyHealthBarImage)
      .Field("enemyHealthBar", &HUDScript::enemyHealthBar)
      .Field("_enemyPVPHealthBarFill", &HUDScript::_enemyPVPHealthBarFill)
      .Field("_levelNamesText", &HUDScript::_levelNamesText)
      .Field("_levelTextDiff", &HUDScript::_levelTextDiff)
      .Field("_diffColours", &HUDScript::_diffColours)
      .Field("_levelProgressInfoText", &HUDScript::_levelProgressInfoText)
      .Field("_levelBarImage", &HUDScript::_levelBarImage)
      .Field("_levelBar", &HUDScript::_levelBar)
      .Field("_collectedCoinCount", &HUDScript::_collectedCoinCount)
      .Field("_colours", &HUDScript::_colours)
      .Field("HitText", &HUDScript::HitText)
      .Field("TextInfo", &HUDScript::TextInfo)
      .Field("_enemyCountText", &HUDScript::_enemyCountText)
      .Field("_barImage", &HUDScript::_barImage);
}

void HUDScript::Awake() {
  if (_levelBar) _levelBar->SetActive(true);
  if (_enemyHolder) _enemyHolder->SetActive(false);
  _hitTextAnimation.clear();
  for (platform::Text* t : HitText) {
    Show(t, "");
    // A missing label still pushes a null animator; skipping it would shift the later entries and
    // pair labels with the wrong animators.
    _hitTextAnimation.push_back(t ? t->gameObject()->GetComponent<platform::Animator>() : nullptr);
  }
  TextInfoAnimation.clear();
  for (platform::Text* t : TextInfo) {
    Show(t, "");
    TextInfoAnimation.push_back(t ? t->gameObject()->GetComponent<platform::Animator>() : nullptr);
  }
  _gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
}

void HUDScript::Update() {
  // The holder, hidden in Awake, follows the enemy last reported: it appears after the first
  // report and goes when that enemy is deactivated. On the duel level it is left as it stands.
  if (_currentEnemyStatus && _enemyHolder &&
      (!_gamePlayManager || _gamePlayManager->_currentLevel != DataFunctions::DuelLevel)) {
    const bool alive = _currentEnemyStatus->activeInHierarchy();
    if (_enemyHolder->activeSelf() != alive) _enemyHolder->SetActive(alive);
  }
  if (_enemyCountText && _gamePlayManager) {
    _enemyCountText->text =
        std::to_string(_gamePlayManager->_enemiesCountForBar) + "/" + std::to_string(_gamePlayManager->_allEnemieCount);
  }
}

void HUDScript::PlayerImageNameChanger(const std::string& name, const platform::Sprite& portrait) {
  Show(_playerText, name);
  if (_playerImage) _playerImage->sprite = portrait;
}

void HUDScript::PlayerHealthChange(float maximum, float current) {
  Fill(_playerHealthBarImage, Fraction(current, maximum));
}

// Remembers the enemy for Update and gives all three bars the same fraction: 30 of 120 fills each
// to 0.25.
void HUDScript::EnemyStatusChanger(float maximum, float current, const std::string& name, platform::GameObject* enemy) {
  _currentEnemyStatus = enemy;
  Show(_enemyTextName, name);
  const float fraction = Fraction(current, maximum);
  Fill(_enemyHealthBarImage, fraction);
  Fill(enemyHealthBar, fraction);
  Fill(_enemyPVPHealthBarFill, fraction);
}

void HUDScript::LevelNameChanger(int level) {
  for (platform::Text* t : _levelNamesText) Show(t, "Level " + std::to_string(level) + " complete: ");
  const int d = DataFunctions::Difficulty();
  // The palette is designer data and may be shorter than the difficulty needs. Then the
  // difficulty's name is still written and the label and bar colours stay unchanged.
  const platform::Color* colour =
      static_cast<size_t>(d) < _diffColours.size() ? &_diffColours[static_cast<size_t>(d)] : nullptr;
  for (platform::Text* t : _levelTextDiff) {
    if (!t) continue;
    t->text = Config::Diffuculties[static_cast<size_t>(d)];
    if (colour) t->color = *colour;
  }
  if (_barImage && colour) _barImage->color = *colour;
}

// Takes a percentage on the 0 to 100 scale, not a fraction: 42.5 is written as "42.5%" and fills
// the bars to 0.425.
void HUDScript::LevelStatusChanger(float percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(percent));
  for (platform::Text* t : _levelProgressInfoText) Show(t, text);
  for (platform::Image* bar : _levelBarImage) Fill(bar, percent / 100.0f);
}

void HUDScript::ChangeCollectedCoin(int count) { Show(_collectedCoinCount, std::to_string(count)); }

// An empty palette keeps the label's own colour and draws no number for it; the tilt about z,
// within 20 degrees either way, is drawn regardless.
void HUDScript::Dress(platform::Text& label) {
  if (!_colours.empty())
    label.color = _colours[static_cast<size_t>(looks_.Range(0, static_cast<int>(_colours.size())))];
  const float degrees = static_cast<float>(looks_.Range(-20, 20));
  label.gameObject()->transform()->SetLocalEulerAngles(platform::Vec3(0.0f, 0.0f, degrees));
}

// One count serves both sides, and it rises before the text is built, so the first hurt reads "1
// HIT!". It rises even where that side has no label.
void HUDScript::TextHitEffect(int direction) {
  _effectId = LabelFor(direction);
  HitValue += 1;
  if (platform::Text* label = Entry(HitText, _effectId)) {
    Dress(*label);
    label->text = std::to_string(HitValue) + " HIT!";
  }
  if (platform::Animator* a = Entry(_hitTextAnimation, _effectId)) a->SetTrigger(kHitTrigger);
  // Hurts less than the window apart count up; a pause restarts the count.
  CancelInvoke(kRestartHitValue);
  // Cancelling first leaves a single pending reset, timed from the latest hurt: hurts at 0, 0.5
  // and 1.0 seconds count 1, 2, 3 and the reset comes at 1.75.
  Invoke(kRestartHitValue, kHitCountWindow, &HUDScript::RestartHitValue);
}

void HUDScript::RestartHitValue() { HitValue = 0; }

// The text is written at once and its animation follows after kCalloutDelay. A second callout
// within that delay cancels the pending animation and restarts the wait, yet both calls are
// traced.
void HUDScript::InfoTextEffect(const std::string& text, int direction) {
  _effectId = LabelFor(direction);
  if (platform::Text* label = Entry(TextInfo, _effectId)) {
    Dress(*label);
    label->text = text;
  }
  CancelInvoke(kInformationAnimation);
  Invoke(kInformationAnimation, kCalloutDelay, &HUDScript::InformationAnimation);
  platform::Trace::Emit(trace::kCallout, {{trace::field::kText, text}});
}

void HUDScript::InformationAnimation() {
  if (platform::Animator* a = Entry(TextInfoAnimation, _effectId)) a->SetTrigger(kHitTrigger);
}

// Blanks the texts only: the hit count and pending invokes carry on.
void HUDScript::ClearInformationInText() {
  for (platform::Text* t : HitText) Show(t, "");
  for (platform::Text* t : TextInfo) Show(t, "");
}

}  // namespace game
