#include "audio/MakeNoise.h"

#include "platform/core/Trace.h"

namespace game {

void MakeNoise::PlaySFX(const std::string& name) {
  _played[name] += 1;
  _lastPlayed = name;
  platform::Trace::Emit("sound", {{"name", name}});
}

}  // namespace game
