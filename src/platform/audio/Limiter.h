#pragma once
// The master bus limiter: the last step of the mix before the device. While the mix stays
// under the threshold it passes untouched. A louder peak turns the gain down at once, just
// enough to hold that peak at the threshold, and the gain then comes back smoothly over the
// release time: a pile-up of blows and voices gets quieter for a moment instead of being
// cut flat at full scale (which crackles). No sample leaves it above the threshold.
namespace platform {

class Limiter {
 public:
  static constexpr float kThreshold = 0.89f;       // about -1 dB of full scale
  static constexpr float kReleaseSeconds = 0.25f;  // time for a reduction to fall to 1/e

  explicit Limiter(float threshold = kThreshold, float releaseSeconds = kReleaseSeconds);

  // Limits `frames` mono samples in place.
  void Process(float* samples, int frames);

  float threshold() const { return threshold_; }
  // The gain applied to the latest sample (1: untouched).
  float gain() const { return gain_; }
  // The lowest gain applied since creation or the last ResetLowest: how hard the mix pushed.
  float lowestGain() const { return lowest_; }
  void ResetLowest() { lowest_ = 1.0f; }

 private:
  float threshold_;
  float release_;          // per-sample decay factor of the peak envelope
  float envelope_ = 0.0f;  // follows the peaks: jumps up, decays back
  float gain_ = 1.0f;
  float lowest_ = 1.0f;
};

}  // namespace platform
