/*
 * Checks that a folder can take saved files by making it if needed and then creating and deleting
 * a small file there. It stops at the first step that fails and returns that as text.
 */
#include "platform/prefs/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

std::string DataFolder::Problem(const std::filesystem::path& dir) {
  const std::string shown = "the data folder " + dir.string();
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    return shown + " is not a folder";
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) return shown + " cannot be made: " + ec.message();
  // Permission bits do not tell the whole story (read-only mounts, root, ACLs): try it.
  const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return shown + " cannot be written: " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

}  // namespace platform
