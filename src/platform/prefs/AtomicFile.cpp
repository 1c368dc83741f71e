#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string Describe(std::string_view step, const std::filesystem::path& path) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // no progress and no error: do not spin
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a directory; they say so
// with EINVAL, and there is nothing more we could do there.
bool SyncDirectory(const std::filesystem::path& dir, std::string& error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot open directory", dir);
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = Describe("cannot sync directory", dir);
  ::close(fd);
  return ok;
}

// Writes, syncs and closes the temporary file. Leaves no descriptor open either way.
bool WriteTemporary(const std::filesystem::path& temp, std::string_view data, std::string& error) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Describe("cannot create", temp);
    return false;
  }
  if (!WriteAll(fd, data)) {
    error = Describe("cannot write", temp);
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    error = Describe("cannot sync", temp);
    ::close(fd);
    return false;
  }
  // Linux releases the descriptor even when close reports an error, so never retry it.
  if (::close(fd) != 0) {
    error = Describe("cannot close", temp);
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temp;
}

bool AtomicFile::IsTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& target) {
  std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  std::string name = candidate.filename().string();
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view data, std::string& error) {
  const std::filesystem::path temp = TemporaryFor(target);
  if (!WriteTemporary(temp, data, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = Describe("cannot rename " + temp.string() + " to", target);
    ::unlink(temp.c_str());
    return false;
  }
  std::filesystem::path dir = target.parent_path();
  return SyncDirectory(dir.empty() ? std::filesystem::path(".") : dir, error);
}

}  // namespace platform
