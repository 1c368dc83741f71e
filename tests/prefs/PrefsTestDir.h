#pragma once
// A fresh temporary directory per test (removed afterwards), with helpers to look at files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace prefs_test {

class PrefsTestDir : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names of everything in the directory, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Identity of the file's current contents: every save renames a new file in, so a save
  // changes the inode even within one clock tick.
  static ino_t Inode(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_ino;
  }

  testsupport::TempDir temp_{"oa-prefs"};
  const std::filesystem::path dir_ = temp_.path();
  const std::filesystem::path file_ = dir_ / "prefs.json";
};

}  // namespace prefs_test
