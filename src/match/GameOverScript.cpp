/*
 * Writes the level progress and, while the second chance is unused, prices the revive offer and
 * shows whether the balance covers it.
 */
#include "match/GameOverScript.h"

#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

void GameOverScript::DescribeFields(platform::Fields<GameOverScript>& f) {
  f.Field("_completedLevelPercent", &GameOverScript::_completedLevelPercent)
      .Field("_reviewForCoins", &GameOverScript::_reviewForCoins)
      .Field("_reviewForCoinCountText", &GameOverScript::_reviewForCoinCountText);
}

void GameOverScript::FillValues(float percent, int, int totalOranges, bool secondChanceUsed, int reviveForOrangeCount) {
  if (_completedLevelPercent) {
    char text[32];
    // `percent` is printed as given, with one decimal: 37.5 becomes 37.5%.
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(percent));
    _completedLevelPercent->text = text;
  }
  if (secondChanceUsed) return;
  if (_reviewForCoinCountText) {
    _reviewForCoinCountText->text = "Revive for\n" + std::to_string(reviveForOrangeCount) + " Oranges";
  }
  if (!_reviewForCoins) return;
  // A balance equal to the price is enough: 50 oranges pay for a price of 50.
  const bool affordable = totalOranges >= reviveForOrangeCount;
  _reviewForCoins->interactable = affordable;
  platform::GameObject* button = _reviewForCoins->gameObject();
  if (!affordable) {
    // Only the dimming is set here; an affordable offer keeps the alpha it has.
    if (auto* group = button->GetComponent<platform::CanvasGroup>()) group->alpha = 0.5f;
  }
  platform::Transform* t = button->transform();
  // The first child's animation, if there is one, runs only while the offer can be taken.
  if (t->childCount() > 0) {
    if (auto* a = t->GetChild(0)->gameObject()->GetComponent<platform::Animator>()) a->SetEnabled(affordable);
  }
}

}  // namespace game
