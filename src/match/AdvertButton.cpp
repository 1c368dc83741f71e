/*
 * Polls the advert service every frame and mirrors the answer on the label and the canvas group.
 */
#include "match/AdvertButton.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace game {

void AdvertButton::DescribeFields(platform::Fields<AdvertButton>& f) { f.Field("_label", &AdvertButton::_label); }

void AdvertButton::Awake() {
  // Update uses the group unchecked, so one is added when the object has none; the label's text is
  // saved before Update can overwrite it.
  group_ = gameObject()->GetComponent<platform::CanvasGroup>();
  if (!group_) group_ = gameObject()->AddComponent<platform::CanvasGroup>();
  if (_label) readyText_ = _label->text;
}

bool AdvertButton::advertReady() const { return AdsManager::instance && AdsManager::instance->rewardedLoaded(); }

void AdvertButton::Update() {
  const bool ready = advertReady();
  if (_label) _label->text = ready ? readyText_ : kNoAdvertText;
  group_->interactable = ready;
}

}  // namespace game
