#pragma once
// The folder saved progress goes to must be a folder the game can write, or one it can make.
// Finding that out at start beats a game that plays for an hour and saves nothing.
#include <filesystem>
#include <string>

namespace platform {

class DataFolder {
 public:
  DataFolder() = delete;

  // Makes `dir` (and its parents) when missing, then writes and removes a probe file in it.
  // Returns what is wrong ("... is a file, not a folder"), or an empty string when all is well.
  static std::string Problem(const std::filesystem::path& dir);
};

}  // namespace platform
