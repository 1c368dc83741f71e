/*
 * Binds the JSON keys of a layer to SoundLayer's members. One flat set of keys serves noise, tone
 * and voice layers, and type, the only required key, decides which of them the renderer reads.
 */
#include "platform/audio/SoundLayer.h"

#include "platform/assets/Fields.h"

namespace platform {

// The JSON key "register" maps to voiceRegister because register is a reserved word in C++. Ranges
// are not looked at here but in RecipeChecks::CheckLayer.
void SoundLayer::DescribeFields(Fields<SoundLayer>& f) {
  f.Required("type", &SoundLayer::type)
      .Field("start", &SoundLayer::start)
      .Field("length", &SoundLayer::length)
      .Field("gain", &SoundLayer::gain)
      .Field("attack", &SoundLayer::attack)
      .Field("hold", &SoundLayer::hold)
      .Field("decay", &SoundLayer::decay)
      .Field("release", &SoundLayer::release)
      .Field("glide", &SoundLayer::glide)
      .Field("drive", &SoundLayer::drive)
      .Field("wave", &SoundLayer::wave)
      .Field("freq", &SoundLayer::freq)
      .Field("color", &SoundLayer::color)
      .Field("filter", &SoundLayer::filter)
      .Field("cutoff", &SoundLayer::cutoff)
      .Field("q", &SoundLayer::q)
      .Field("pitch", &SoundLayer::pitch)
      .Field("vowel", &SoundLayer::vowel)
      .Field("register", &SoundLayer::voiceRegister)
      .Field("breath", &SoundLayer::breath)
      .Field("rasp", &SoundLayer::rasp)
      .Field("vibrato", &SoundLayer::vibrato)
      .Field("vibratoRate", &SoundLayer::vibratoRate);
}

}  // namespace platform
