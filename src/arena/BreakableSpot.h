#pragma once
// A place in a level where a breakable object (crate, barrel, bin, box) stands when the fight
// starts. The object is made from its template on the spot's first frame, at the spot's
// position and rotation.
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class BreakableObj;

class BreakableSpot : public platform::Behaviour {
 public:
  static constexpr const char* kFolder = "Breakables/";

  static void DescribeFields(platform::Fields<BreakableSpot>& f);
  // A spot names an existing template of the breakables folder ("Breakables/Barrel").
  void ValidateFields(platform::DecodeContext& ctx) const;

  std::string _object;
  BreakableObj* _placed = nullptr;  // the object made here, once made

  void Start() override;
};

}  // namespace game
