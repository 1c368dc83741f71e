#pragma once
// The music setting ("Mu"): a click re-applies it to the scene's music at once.
#include "meta/OnOffSetting.h"
#include "platform/assets/CodecFwd.h"

namespace game {

class MusicOnOff : public OnOffSetting {
 public:
  static void DescribeFields(platform::Fields<MusicOnOff>& f);

 protected:
  const std::string& Key() const override;
  void Changed() override;
};

}  // namespace game
