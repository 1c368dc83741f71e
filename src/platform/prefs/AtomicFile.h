#pragma once
// Replaces a file's contents so that a crash at any moment leaves either the old contents or
// the new ones: write a temporary file in the same directory, sync it, rename it over the
// target, sync the directory. POSIX only (rename is atomic within one file system).
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  // The temporary file Write uses for `target` in this process: "<name>.tmp-<pid>".
  static std::filesystem::path TemporaryFor(const std::filesystem::path& target);
  // Whether `candidate` is a temporary file of `target`, from this or any other process.
  static bool IsTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& target);

  // Writes `data` to `target` durably. The parent directory must exist. On failure returns
  // false with `error` saying which step failed and why, and the target is left as it was.
  static bool Write(const std::filesystem::path& target, std::string_view data, std::string& error);
};

}  // namespace platform
