#pragma once
// Helpers of the audio tests: a scratch assets folder to write recipes and templates into,
// and measures of a clip's samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace audiotest {

class ScratchAssets {
 public:
  ScratchAssets() : dir_("oa-audio") { std::filesystem::create_directories(dir_.path() / "audio"); }
  const std::filesystem::path& path() const { return dir_.path(); }
  // `file` inside the assets folder: "audio/test.json", "templates/Speaker.json".
  void Write(const std::string& file, const std::string& text) const {
    const auto full = dir_.path() / file;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
  }

 private:
  testsupport::TempDir dir_;
};

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

inline float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// A copy through two one-pole lowpass passes at `cutoff` Hz.
inline std::vector<float> Lowpassed(const std::vector<float>& s, double cutoff) {
  const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * cutoff / 44100.0);
  std::vector<float> out(s.size());
  double y1 = 0.0, y2 = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    y1 += a * (s[i] - y1);
    y2 += a * (y1 - y2);
    out[i] = float(y2);
  }
  return out;
}

// Energy below roughly `cutoff` Hz (two one-pole lowpass passes).
inline double LowBandEnergy(const std::vector<float>& s, double cutoff) {
  double e = 0.0;
  for (float x : Lowpassed(s, cutoff)) e += double(x) * x;
  return e;
}

// The fundamental of a voiced stretch by autocorrelation, searched between 60 and 700 Hz:
// the shortest lag that correlates nearly as well as the best (multiples of the period
// correlate too). Formants are damped first, so that their ringing is not taken for the pitch.
inline double Fundamental(const std::vector<float>& voice, size_t from, size_t to) {
  const std::vector<float> s = Lowpassed(voice, 500.0);
  const size_t minLag = 44100 / 700, maxLag = 44100 / 60;
  std::vector<double> r(maxLag + 1, 0.0);
  double best = 0.0;
  for (size_t lag = minLag; lag <= maxLag; ++lag) {
    double num = 0.0, e1 = 0.0, e2 = 0.0;
    for (size_t i = from; i + lag < to; ++i) {
      num += double(s[i]) * s[i + lag];
      e1 += double(s[i]) * s[i];
      e2 += double(s[i + lag]) * s[i + lag];
    }
    r[lag] = num / std::sqrt(e1 * e2 + 1e-12);
    best = std::max(best, r[lag]);
  }
  for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return 44100.0 / double(lag);
  }
  return 0.0;
}

}  // namespace audiotest
