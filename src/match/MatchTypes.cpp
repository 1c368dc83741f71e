/*
 * Enters the match's component types in the platform's ComponentRegistry, one OA_REGISTER line per
 * type, and ends by handing over to RegisterLevelChecks. It runs straight through, with no
 * condition and no result to test. A type added to the match needs its header included above and
 * its own line in the list.
 */
#include "match/MatchTypes.h"

#include "match/AdvertButton.h"
#include "match/Banana.h"
#include "match/BossChecker.h"
#include "match/ComboScript.h"
#include "match/GameOverScript.h"
#include "match/GamePlayManager.h"
#include "match/GamePlayMenu.h"
#include "match/HUDScript.h"
#include "match/HandPointer.h"
#include "match/LevelChecks.h"
#include "match/LevelCompletedScript.h"
#include "match/LevelDesignScript.h"
#include "match/MenuNavigator.h"
#include "match/Orange.h"
#include "match/PVPLosePanel.h"
#include "match/PVPOnline.h"
#include "match/PVPWinPanel.h"
#include "match/PowerUpScript.h"
#include "match/TextEffect.h"
#include "match/TimeForLosePanel.h"
#include "match/UIFader.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMatchTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, GamePlayManager);
  OA_REGISTER(ComponentRegistry, HUDScript);
  OA_REGISTER(ComponentRegistry, LevelDesignScript);
  OA_REGISTER(ComponentRegistry, HandPointer);
  OA_REGISTER(ComponentRegistry, BossChecker);
  OA_REGISTER(ComponentRegistry, Orange);
  OA_REGISTER(ComponentRegistry, Banana);
  OA_REGISTER(ComponentRegistry, PowerUpScript);
  OA_REGISTER(ComponentRegistry, ComboScript);
  OA_REGISTER(ComponentRegistry, TextEffect);
  OA_REGISTER(ComponentRegistry, GamePlayMenu);
  OA_REGISTER(ComponentRegistry, GameOverScript);
  OA_REGISTER(ComponentRegistry, LevelCompletedScript);
  OA_REGISTER(ComponentRegistry, TimeForLosePanel);
  OA_REGISTER(ComponentRegistry, AdvertButton);
  OA_REGISTER(ComponentRegistry, UIFader);
  OA_REGISTER(ComponentRegistry, MenuNavigator);
  OA_REGISTER(ComponentRegistry, PVPOnline);
  // The two result panels share the base DuelResultPanel, yet each has its own entry because each
  // has its own DescribeFields.
  OA_REGISTER(ComponentRegistry, PVPWinPanel);
  OA_REGISTER(ComponentRegistry, PVPLosePanel);
  // Kept as a separate call, so what it registers is not in the list above.
  RegisterLevelChecks();
}

}  // namespace game
