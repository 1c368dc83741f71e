#pragma once
// The amplitude shape of a layer or a note, sample by sample: a linear rise, a hold, an
// exponential fall (60 dB per `decay` seconds, none when 0), and a linear fade over the last
// `release` seconds before `length`.
namespace platform {

class Envelope {
 public:
  Envelope(float attack, float hold, float decay, float release, float length, float sampleRate);
  float Next();

 private:
  long attackEnd_, holdEnd_, releaseStart_, end_;
  long i_ = 0;
  float fall_ = 1.0f;   // per-sample factor of the decay
  float level_ = 1.0f;  // of the decay, from the hold's end
  float releaseStep_;
};

}  // namespace platform
