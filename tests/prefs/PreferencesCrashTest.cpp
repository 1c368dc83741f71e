// A process killed at any moment of a save must leave a file that loads and holds one complete
// earlier state: a child saves generation after generation until it is killed at a random
// moment, and the parent checks what is on disk after every kill.
//
// Encoding takes far longer than writing, so kills at blind moments would almost never land
// while bytes go to disk. The child therefore announces each save as it begins, and the parent
// watches the directory and kills a random few microseconds after the save first touches a
// file there: inside the window where a careless save leaves a torn file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "prefs/PrefsTestDir.h"

namespace prefs_test {
namespace {

using platform::Preferences;

// Large enough that a save takes many write calls' worth of time to land.
std::string Payload(int generation) {
  std::string text = "generation " + std::to_string(generation) + ":";
  text.append(64 * 1024, static_cast<char>('a' + generation % 26));
  return text;
}

void ExpectGeneration(const Preferences& p, int generation) {
  ASSERT_EQ(p.GetInt("generation", -1), generation);
  EXPECT_EQ(p.GetFloat("half"), static_cast<float>(generation) * 0.5f);
  EXPECT_EQ(p.GetString("payload"), Payload(generation));
  EXPECT_EQ(p.GetString("marker"), "generation " + std::to_string(generation));
}

// Runs in the child: continue from what is stored, saving one generation after another, and
// write one byte to `saving` as each save begins.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int saving) {
  Preferences p(file);
  int generation = p.GetInt("generation", 0);
  // Bounded (below the pipe's capacity) so that an orphaned child cannot run forever.
  for (int i = 0; i < 20000; ++i) {
    ++generation;
    p.SetInt("generation", generation);
    p.SetFloat("half", static_cast<float>(generation) * 0.5f);
    p.SetString("payload", Payload(generation));
    p.SetString("marker", "generation " + std::to_string(generation));
    char byte = 1;
    if (::write(saving, &byte, 1) != 1) ::_exit(4);
    if (!p.Flush()) ::_exit(3);
  }
  ::_exit(0);
}

// Blocks until the child has begun `count` saves; false if it died first.
bool AwaitSaves(int fd, int count) {
  for (int i = 0; i < count; ++i) {
    char byte = 0;
    if (::read(fd, &byte, 1) != 1) return false;
  }
  return true;
}

// Reports files in one directory being created, opened or written.
class DirectoryWatch {
 public:
  explicit DirectoryWatch(const std::filesystem::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_OPEN | IN_MODIFY);
  }
  ~DirectoryWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Forgets what happened so far.
  void Drain() { ReadNamedEvent(); }
  // Waits (up to timeoutMs) until a file in the directory is touched.
  bool AwaitFileActivity(int timeoutMs) {
    pollfd pfd{fd_, POLLIN, 0};
    while (::poll(&pfd, 1, timeoutMs) > 0) {
      if (ReadNamedEvent()) return true;
    }
    return false;
  }

 private:
  // Reads everything queued; true when some event was about a file (not the directory).
  bool ReadNamedEvent() {
    alignas(inotify_event) char buffer[4096];
    bool named = false;
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->len > 0) named = true;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return named;
  }

  int fd_;
};

using PreferencesCrashTest = PrefsTestDir;

// A child process running `writer` on `file`, which reports on a pipe; the parent keeps the
// pipe's reading end in `readFd`. -1 when the child could not be started.
pid_t StartWriter(void (*writer)(const std::filesystem::path&, int), const std::filesystem::path& file, int& readFd) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    writer(file, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  readFd = pipeFds[0];
  return child;
}

TEST_F(PreferencesCrashTest, AKilledSaveNeverLeavesABrokenFile) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> savesToAwait(1, 3);
  std::uniform_int_distribution<int> delayMicros(0, 400);
  int lastGeneration = 0;
  DirectoryWatch watch(dir_);
  ASSERT_TRUE(watch.ok());

  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int readFd = -1;
    const pid_t child = StartWriter(&SaveUntilKilled, file_, readFd);
    ASSERT_GE(child, 0);
    const int begun = savesToAwait(rng);
    const bool saving = AwaitSaves(readFd, begun);
    watch.Drain();
    watch.AwaitFileActivity(2000);
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ::kill(child, SIGKILL);
    ::close(readFd);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(saving) << "the child failed before saving, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    Preferences p(file_);
    ASSERT_TRUE(p.corruptCopy().empty()) << "a killed save left an unreadable file";
    const int generation = p.GetInt("generation", -1);
    // Every save before the last one announced had finished.
    ASSERT_GE(generation, lastGeneration + begun - 1);
    ExpectGeneration(p, generation);
    EXPECT_EQ(Listing(), std::vector<std::string>{"prefs.json"}) << "leftovers not cleaned";
    lastGeneration = generation;
  }
  EXPECT_GT(lastGeneration, 0);
}

// Runs in the child: saves generation after generation, writing 'B' to `report` as each save
// begins and 'E' once it has returned, so the parent knows the last save that completed.
[[noreturn]] void SaveAndReportUntilKilled(const std::filesystem::path& file, int report) {
  Preferences p(file);
  int generation = p.GetInt("generation", 0);
  for (int i = 0; i < 20000; ++i) {
    ++generation;
    p.SetInt("generation", generation);
    p.SetString("marker", "generation " + std::to_string(generation));
    p.SetString("filler", std::string(static_cast<std::size_t>(512 + generation % 2048), 'x'));
    if (::write(report, "B", 1) != 1) ::_exit(4);
    if (!p.Flush()) ::_exit(3);
    if (::write(report, "E", 1) != 1) ::_exit(4);
  }
  ::_exit(0);
}

// Counts the 'E' bytes left in the pipe once the writer is dead.
int CompletedSaves(int fd) {
  int completed = 0;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    completed += static_cast<int>(std::count(buffer, buffer + n, 'E'));
  return completed;
}

TEST_F(PreferencesCrashTest, AfterEveryKillTheFileHoldsTheLastCompletedSave) {
  std::mt19937 rng(7719);
  std::uniform_int_distribution<int> savesToAwait(1, 6);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int stored = 0;  // the generation on disk after the last round
  int begun = 0;
  int rounds = 0;
  for (; begun < 200; ++rounds) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    int readFd = -1;
    const pid_t child = StartWriter(&SaveAndReportUntilKilled, file_, readFd);
    ASSERT_GE(child, 0);
    // Wait for a few saves to begin, then kill at a random moment: inside a save or between two.
    const int awaited = savesToAwait(rng);
    int completed = 0;
    for (int seen = 0; seen < awaited;) {
      char byte = 0;
      ASSERT_EQ(::read(readFd, &byte, 1), 1) << "the writer died by itself";
      seen += byte == 'B';
      completed += byte == 'E';
    }
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    completed += CompletedSaves(readFd);
    ::close(readFd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    begun += awaited;

    Preferences p(file_);
    ASSERT_TRUE(p.corruptCopy().empty()) << "a killed save left an unreadable file";
    const int generation = p.GetInt("generation", 0);  // no file yet before the first save lands
    const int lastCompleted = stored + completed;
    // The save in flight may have landed before the kill but not yet reported it.
    ASSERT_TRUE(generation == lastCompleted || generation == lastCompleted + 1)
        << "on disk " << generation << ", last completed " << lastCompleted;
    if (generation > 0) {
      ASSERT_EQ(p.GetString("marker"), "generation " + std::to_string(generation));
      ASSERT_EQ(Listing(), std::vector<std::string>{"prefs.json"}) << "leftovers not cleaned";
    }
    stored = generation;
  }
  EXPECT_GE(begun, 200);
  EXPECT_GT(stored, 0);
}

}  // namespace
}  // namespace prefs_test
