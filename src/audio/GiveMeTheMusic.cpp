#include "audio/GiveMeTheMusic.h"

#include "platform/core/Trace.h"

namespace game {

void GiveMeTheMusic::PlayMusic(const std::string& name) {
  _current = name;
  platform::Trace::Emit("music", {{"name", name}});
}

}  // namespace game
