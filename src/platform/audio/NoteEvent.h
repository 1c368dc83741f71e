#pragma once
// A note of a music track's pattern: where it starts, how many steps it spans, and the
// frequencies sounding together (one, or a chord).
#include <vector>

namespace platform {

struct NoteEvent {
  int step = 0;
  int steps = 1;
  std::vector<float> frequencies;
};

}  // namespace platform
