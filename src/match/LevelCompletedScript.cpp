/*
 * Presents a finished level's reward and moves the stored progress on. ValueFiller writes the
 * amounts and sets the double button's state, while CheckNextLevelAvailability saves the unlocked
 * level and picks what to offer next; neither relies on the other having run.
 */
#include "match/LevelCompletedScript.h"

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

void LevelCompletedScript::DescribeFields(platform::Fields<LevelCompletedScript>& f) {
  f.Field("_collectedNumCoinText", &LevelCompletedScript::_collectedNumCoinText)
      .Field("_videoCoinBonusText", &LevelCompletedScript::_videoCoinBonusText)
      .Field("_doubleCoinText", &LevelCompletedScript::_doubleCoinText)
      .Field("_comingSoonObject", &LevelCompletedScript::_comingSoonObject)
      .Field("_nextLevelButton", &LevelCompletedScript::_nextLevelButton)
      .Field("_doubleCoinButton", &LevelCompletedScript::_doubleCoinButton);
}

void LevelCompletedScript::ValueFiller(int collectedOranges, int videoBonusOranges, int) {
  if (_doubleCoinButton) {
    _doubleCoinButton->interactable = videoBonusOranges == 0;
    if (auto* group = _doubleCoinButton->gameObject()->GetComponent<platform::CanvasGroup>()) {
      group->alpha = videoBonusOranges == 0 ? 1.0f : 0.5f;
    }
  }
  if (_collectedNumCoinText) _collectedNumCoinText->text = std::to_string(collectedOranges);
  if (_videoCoinBonusText) _videoCoinBonusText->text = std::to_string(videoBonusOranges);
  // Doubling adds the collected amount once more, so 40 collected reads "+40".
  if (_doubleCoinText) _doubleCoinText->text = "+" + std::to_string(collectedOranges);
}

void LevelCompletedScript::CheckNextLevelAvailability(int currentLevel) {
  const int next = currentLevel + 1;
  const int d = DataFunctions::Difficulty();
  // The difficulty's prefix is part of the key, so each difficulty keeps its own progress.
  const std::string key = Config::PP_CityLevel_Index + Config::LevelDiffucultyPrefix[static_cast<size_t>(d)];
  // Progress only rises: replaying level 3 with 8 stored leaves 8. After the last level the value
  // stored is one past it.
  if (DataFunctions::GetIntData(key) < next) DataFunctions::SaveData(key, next);
  if (_comingSoonObject) _comingSoonObject->SetActive(false);
  if (_nextLevelButton) _nextLevelButton->SetActive(false);
  // Both objects were hidden above, so at most one shows. Finishing level CityTotalLevel puts
  // `next` beyond the total and picks the coming-soon object.
  platform::GameObject* shown = next > Config::CityTotalLevel ? _comingSoonObject : _nextLevelButton;
  if (shown) shown->SetActive(true);
}

}  // namespace game
