#pragma once
// A command line the program cannot act on: a value out of its range, a path that is not what
// the option needs. Reported as one line with exit code 2, like bad data.
#include <stdexcept>

namespace app {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app
