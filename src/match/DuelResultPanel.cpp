/*
 * Switches on the flag and icon whose index matches the drawn rival and hides the others.
 */
#include "match/DuelResultPanel.h"

#include "match/PVPOnline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/ui/Text.h"

namespace game {

void DuelResultPanel::Start() {
  pvpOnline = platform::Objects::FindObjectOfType<PVPOnline>();
  // Without a controller, -1 matches no index, so both lists are hidden.
  const int shown = pvpOnline ? pvpOnline->randomNumber : -1;
  for (const auto* list : {&randomFlag, &randomIcon}) {
    for (size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i]) (*list)[i]->SetActive(static_cast<int>(i) == shown);
    }
  }
  if (nameTxt && pvpOnline) nameTxt->text = pvpOnline->RivalName();
}

}  // namespace game
