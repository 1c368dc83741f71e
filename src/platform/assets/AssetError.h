#pragma once
// A load error in designer data: which file, where inside it, and what was expected.
#include <stdexcept>
#include <string>

namespace platform {

class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string jsonPath, std::string expected)
      : std::runtime_error(file + ": at " + jsonPath + ": expected " + expected),
        file(std::move(file)),
        jsonPath(std::move(jsonPath)),
        expected(std::move(expected)) {}
  std::string file;
  std::string jsonPath;
  std::string expected;
};

}  // namespace platform
