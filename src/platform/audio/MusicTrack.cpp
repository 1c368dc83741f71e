/*
 * Binds the JSON keys of a track to MusicTrack's members, for drum and synth tracks alike; which
 * of them a track must fill depends on its kind and is judged later by RecipeChecks::PrepareTrack.
 */
#include "platform/audio/MusicTrack.h"

#include "platform/assets/Fields.h"

namespace platform {

// hits, events and patternSteps have no key here, since PrepareTrack's parsers derive them from
// pattern or notes.
void MusicTrack::DescribeFields(Fields<MusicTrack>& f) {
  f.Field("name", &MusicTrack::name)
      .Required("kind", &MusicTrack::kind)
      .Field("gain", &MusicTrack::gain)
      .Field("pattern", &MusicTrack::pattern)
      .Field("length", &MusicTrack::length)
      .Field("layers", &MusicTrack::layers)
      .Field("notes", &MusicTrack::notes)
      .Field("wave", &MusicTrack::wave)
      .Field("attack", &MusicTrack::attack)
      .Field("decay", &MusicTrack::decay)
      .Field("release", &MusicTrack::release)
      .Field("gate", &MusicTrack::gate)
      .Field("cutoff", &MusicTrack::cutoff)
      .Field("glide", &MusicTrack::glide)
      .Field("q", &MusicTrack::q)
      .Field("detune", &MusicTrack::detune)
      .Field("vibrato", &MusicTrack::vibrato)
      .Field("vibratoRate", &MusicTrack::vibratoRate)
      .Field("drive", &MusicTrack::drive);
}

}  // namespace platform
