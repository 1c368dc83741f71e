// The program's answer to command lines it cannot act on: exit code 2 and one line on stderr
// naming what is wrong, before any run starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
  // No process can exit with -1, so a run that did not exit normally cannot match an expected
  // code.
  int exitCode = -1;
  std::string err;
};

// Reads the bytes as they are. A file that cannot be opened gives an empty string.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `args` may use {dir} for a scratch folder that holds a plain file "file", a folder "folder"
// and an input script "bad.jsonl" with a number no double can hold.
Outcome RunProgram(const testsupport::TempDir& dir, std::string args) {
  const std::string scratch = dir.path().string();
  // Replaces one {dir} at a time, 5 characters long, and searches from the front again, so the
  // scratch path must not contain {dir} itself.
  for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, scratch);
  const auto err = dir.path() / "stderr.txt";
  // The quotes keep the two paths whole in the shell, while args stays bare so that the shell
  // splits it into words. Standard output is dropped; only stderr is checked.
  const std::string command = std::string("'") + OA_BINARY + "' " + args + " > /dev/null 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only once
  // WIFEXITED is true.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(err)};
}

struct BadCommandLine {
  const char* name;
  const char* args;
  const char* fragment;  // in the one line on stderr
};

// GoogleTest finds this by argument lookup and prints the case's name on failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const BadCommandLine& c, std::ostream* out) { *out << c.name; }

class RefusedCommandLine : public ::testing::TestWithParam<BadCommandLine> {
 protected:
  // GoogleTest makes a new test object for each case, so the folder and its contents are fresh
  // every time.
  void SetUp() override {
    std::ofstream(dir_.path() / "file") << "not a folder";
    std::filesystem::create_directory(dir_.path() / "folder");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program starts. Its first line is good, which puts the bad number on the second; the largest
    // double is about 1.8e308.
    std::ofstream(dir_.path() / "bad.jsonl")
        << "{\"frame\": 1}\n{\"frame\": 2, \"axis\": {\"Keyboard Up-Down\": 1e400}}\n";
  }
  testsupport::TempDir dir_{"oa-cli"};
};

TEST_P(RefusedCommandLine, ExitsTwoWithOneLineNamingTheProblem) {
  const Outcome o = RunProgram(dir_, GetParam().args);
  EXPECT_EQ(o.exitCode, 2) << o.err;
  // Exactly one line: silence fails here, and so does a longer usage text.
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  // Only the option or the reason is looked for, so the rest of the wording may change.
  EXPECT_NE(o.err.find(GetParam().fragment), std::string::npos) << o.err;
}

// Several values sit just past a limit: 86401 is a day and one second, 65 is one more than the
// largest crowd. 4e7 seconds fits a 32-bit int, but its 2.4e9 frames at 60 a second do not. Cases
// without "sim" check the windowed start. Apart from the check-assets case, each names a data
// folder in the scratch folder, so a command line taken by mistake does not run on the user's own
// data.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedCommandLine,
    ::testing::Values(
        BadCommandLine{"SecondsNotANumber", "sim --seconds nan --data-dir {dir}/data", "--seconds"},
        BadCommandLine{"SecondsInfinite", "sim --seconds inf --data-dir {dir}/data", "--seconds"},
        BadCommandLine{"SecondsPastADay", "sim --seconds 86401 --data-dir {dir}/data", "--seconds"},
        BadCommandLine{"SecondsPastAnInt", "sim --seconds 4e7 --data-dir {dir}/data", "--seconds"},
        BadCommandLine{"SecondsNegative", "sim --seconds -1 --data-dir {dir}/data", "--seconds"},
        BadCommandLine{"EnemiesPastTheCrowd", "sim --enemies 65 --data-dir {dir}/data", "--enemies"},
        BadCommandLine{"EnemiesNegative", "sim --enemies -1 --data-dir {dir}/data", "--enemies"},
        BadCommandLine{"EnemiesInTheWindowPastTheCrowd", "--enemies 10000 --data-dir {dir}/data", "--enemies"},
        BadCommandLine{"EnemiesNotAWholeNumber", "sim --enemies 2.5 --data-dir {dir}/data", "--enemies"},
        BadCommandLine{"FramesZero", "sim --frames 0 --data-dir {dir}/data", "--frames"},
        BadCommandLine{"FramesPastADay", "sim --frames 99999999 --data-dir {dir}/data", "--frames"},
        BadCommandLine{"WindowWidthZero", "--width 0 --data-dir {dir}/data", "--width"},
        BadCommandLine{"WindowHeightHuge", "--height 100000 --data-dir {dir}/data", "--height"},
        BadCommandLine{"LevelPastTheLast", "sim --level 27 --data-dir {dir}/data", "--level"},
        BadCommandLine{"SeedNegative", "sim --seed -1 --data-dir {dir}/data", "--seed"},
        BadCommandLine{"UnknownOption", "sim --bogus --data-dir {dir}/data", "--bogus"},
        BadCommandLine{"InputIsAFolder", "sim --input {dir}/folder --data-dir {dir}/data", "not a regular file"},
        BadCommandLine{"InputMissing", "sim --input {dir}/none.jsonl --data-dir {dir}/data", "no such file"},
        BadCommandLine{"InputWithANumberTooLarge", "sim --input {dir}/bad.jsonl --data-dir {dir}/data", "1e400"},
        BadCommandLine{"DataDirIsAFile", "sim --data-dir {dir}/file", "not a folder"},
        BadCommandLine{"DataDirUnderAFile", "sim --data-dir {dir}/file/data", "cannot be made"},
        BadCommandLine{"WindowDataDirIsAFile", "--data-dir {dir}/file", "not a folder"},
        BadCommandLine{"TraceInAMissingFolder", "sim --trace {dir}/none/trace.jsonl --data-dir {dir}/data", "--trace"},
        BadCommandLine{"AssetsMissingForTheCheck", "check-assets --assets {dir}/none", "no such folder"},
        BadCommandLine{"AssetsAreAFile", "sim --assets {dir}/file --data-dir {dir}/data", "no such folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The edges of each range are still good values.
TEST(CommandLine, TheLargestCrowdRunsAndAMissingDataFolderIsMade) {
  testsupport::TempDir dir("oa-cli");
  // 64 and 86400 are the last good values, one below the refused 65 and 86401, and two frames keep
  // the run short. Neither new nor data exists yet, so the parent folder has to be made as well.
  const Outcome o = RunProgram(dir, "sim --frames 2 --enemies 64 --seconds 86400 --data-dir {dir}/new/data");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "new" / "data"));
}

}  // namespace
