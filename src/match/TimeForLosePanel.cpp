/*
 * Runs a coroutine that drains a fill image step by step and then deactivates its own object.
 * Start hides the close button and begins the count, and Close ends it early.
 */
#include "match/TimeForLosePanel.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void TimeForLosePanel::DescribeFields(platform::Fields<TimeForLosePanel>& f) {
  f.Field("_uiFill", &TimeForLosePanel::_uiFill)
      .Field("_timeDuration", &TimeForLosePanel::_timeDuration)
      .Field("_closeButton", &TimeForLosePanel::_closeButton)
      .Message("Close", &TimeForLosePanel::Close);
}

void TimeForLosePanel::Start() {
  if (_closeButton) _closeButton->SetActive(false);
  Begin(_timeDuration);
}

void TimeForLosePanel::Begin(float seconds) {
  _reaminingDuration = seconds;
  // An earlier countdown must stop first, or two routines would subtract from the same remaining
  // time.
  StopAllCoroutines();
  StartCoroutine(Countdown());
}

void TimeForLosePanel::Close() { gameObject()->SetActive(false); }

platform::Routine TimeForLosePanel::Countdown() {
  while (_reaminingDuration >= 0.0f) {
    if (_uiFill) {
      // The test avoids a division by zero, and the clamp keeps the bar full when Begin was given
      // more than _timeDuration.
      _uiFill->fillAmount = _timeDuration > 0.0f ? std::clamp(_reaminingDuration / _timeDuration, 0.0f, 1.0f) : 0.0f;
    }
    _reaminingDuration -= platform::Time::deltaTime();
    co_await platform::WaitForSeconds(kStepWait);
    if (_closeButton) _closeButton->SetActive(true);
  }
  gameObject()->SetActive(false);
}

}  // namespace game
