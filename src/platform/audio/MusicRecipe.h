#pragma once
// A music loop: tracks over a number of bars at a tempo. The loop's tails wrap around to its
// start, so it repeats without a seam.
//
//   {"name": "Level 1", "bpm": 124, "bars": 4, "tracks": [ ... ]}
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/audio/MusicTrack.h"

namespace platform {

struct MusicRecipe {
  std::string name;
  float bpm = 120.0f;
  int bars = 4;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  float swing = 0.0f;  // delay of every second step, as a share of a step (0..0.5)
  float peak = 0.8f;
  int seed = 0;  // 0: derived from the clip's path
  std::vector<MusicTrack> tracks;

  int totalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
  double stepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
  double lengthSeconds() const { return totalSteps() * stepSeconds(); }

  static void DescribeFields(Fields<MusicRecipe>& f);
};

}  // namespace platform
