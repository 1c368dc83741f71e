#pragma once
// A button that plays a rewarded advert: while none is loaded it says so on its label and
// refuses taps, so a player never presses for a reward that cannot come. It refuses through
// a canvas group of its own object and leaves the button's interactable flag to the panel,
// which disables it for its own reasons (a bonus already paid).
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

namespace game {

class AdvertButton : public platform::Behaviour {
 public:
  static constexpr const char* kNoAdvertText = "No video right now";
  static void DescribeFields(platform::Fields<AdvertButton>& f);

  platform::Text* _label = nullptr;

  void Awake() override;
  void Update() override;
  bool advertReady() const;

 private:
  platform::CanvasGroup* group_ = nullptr;
  std::string readyText_;
};

}  // namespace game
