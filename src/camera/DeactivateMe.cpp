/*
 * Schedules a delayed switch-off each time the object is enabled and cancels it on disable, using
 * the same name for both calls.
 */
#include "camera/DeactivateMe.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"

namespace game {

void DeactivateMe::DescribeFields(platform::Fields<DeactivateMe>& f) { f.Field("LifeTime", &DeactivateMe::LifeTime); }

void DeactivateMe::OnEnable() { Invoke(kDame, LifeTime, &DeactivateMe::DAME); }

void DeactivateMe::OnDisable() { CancelInvoke(kDame); }

void DeactivateMe::DAME() { gameObject()->SetActive(false); }

}  // namespace game
