#pragma once
// The sound-effects setting ("So"): a click re-applies it to the scene's effect pool and plays
// "CharSelect" (heard only when sound has just come on).
#include "meta/OnOffSetting.h"
#include "platform/assets/CodecFwd.h"

namespace game {

class SoundOnOff : public OnOffSetting {
 public:
  static void DescribeFields(platform::Fields<SoundOnOff>& f);

 protected:
  const std::string& Key() const override;
  void Changed() override;
};

}  // namespace game
