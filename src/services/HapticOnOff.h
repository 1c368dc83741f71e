#pragma once
// The vibration setting ("Ha"). The game has no vibration to drive yet; the choice is kept
// for when it does.
#include "meta/OnOffSetting.h"
#include "platform/assets/CodecFwd.h"

namespace game {

class HapticOnOff : public OnOffSetting {
 public:
  static void DescribeFields(platform::Fields<HapticOnOff>& f);

 protected:
  const std::string& Key() const override;
};

}  // namespace game
