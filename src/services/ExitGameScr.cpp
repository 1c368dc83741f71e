/*
 * Toggles a panel and stops game time while it is open. Update reads the key, the panel's buttons
 * can reach OpenCloseMenu and ExitGame as messages, and the panel's own active flag serves as the
 * open or closed state.
 */
#include "services/ExitGameScr.h"

#include "meta/TraceEvents.h"
#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"

namespace game {

void ExitGameScr::DescribeFields(platform::Fields<ExitGameScr>& f) {
  f.Field("_menu", &ExitGameScr::_menu)
      .Field("_backKey", &ExitGameScr::_backKey)
      .Message("OpenCloseMenu", &ExitGameScr::OpenCloseMenu)
      .Message("ExitGame", &ExitGameScr::ExitGame);
}

void ExitGameScr::Awake() {
  if (_menu) _menu->SetActive(false);
}

void ExitGameScr::Update() {
  if (_backKey && platform::Input::GetKeyDown(platform::KeyCode::Escape)) OpenCloseMenu();
}

void ExitGameScr::OpenCloseMenu() {
  if (!_menu) return;
  const bool show = !_menu->activeSelf();
  if (show) {
    // Read before the scale is set to 0; in the other order 0 would be saved, and closing the
    // panel would leave a running game stopped.
    currentTimeScale = platform::Time::timeScale();
    _menu->SetActive(true);
    platform::Time::SetTimeScale(0.0f);
  } else {
    _menu->SetActive(false);
    platform::Time::SetTimeScale(currentTimeScale);
  }
  platform::Trace::Emit(trace::kPanel, {{trace::field::kName, _menu->name}, {trace::field::kShown, show}});
}

void ExitGameScr::ExitGame() { platform::Engine::Current().Quit(); }

}  // namespace game
