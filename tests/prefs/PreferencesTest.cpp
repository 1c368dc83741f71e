/*
 * Pins down how Preferences keeps typed values in memory, saves them as JSON and reads them back.
 * Many tests change a store, flush it and open a second Preferences on the same path: loading
 * happens in the constructor, so a new object shows what really reached the disk. Others plant a
 * file by hand first and check what the constructor rescues, sets aside and logs. Each test works
 * on paths from the PrefsTestDir fixture, while the log and the trace are reached through static
 * functions and shared by all stores.
 */
#include <nlohmann/json.hpp>
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "prefs/PrefsTestDir.h"

namespace prefs_test {
namespace {

using platform::Preferences;
using Stored = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Stored value;
};

// A variant holds one alternative at a time, so just one of the three get_if calls yields a
// pointer and one setter runs.
void Store(Preferences& p, const Entry& e) {
  if (auto* i = std::get_if<int>(&e.value)) p.SetInt(e.key, *i);
  if (auto* f = std::get_if<float>(&e.value)) p.SetFloat(e.key, *f);
  if (auto* s = std::get_if<std::string>(&e.value)) p.SetString(e.key, *s);
}

// Reads the entry back with its own type; floats compare by bits (NaN, -0).
void ExpectHolds(const Preferences& p, const Entry& e) {
  SCOPED_TRACE("key \"" + e.key + "\"");
  // A failed ASSERT leaves only this helper, so the caller's loop still checks the remaining
  // entries.
  ASSERT_TRUE(p.HasKey(e.key));
  if (auto* i = std::get_if<int>(&e.value)) {
    // The defaults -7, -7.0f and "def" do not occur among the stored values, so a lost or mistyped
    // entry cannot pass by accident.
    EXPECT_EQ(p.GetInt(e.key, -7), *i);
  } else if (auto* f = std::get_if<float>(&e.value)) {
    // With ==, a NaN would fail against itself and -0 would pass for +0.
    EXPECT_EQ(std::bit_cast<uint32_t>(p.GetFloat(e.key, -7.0f)), std::bit_cast<uint32_t>(*f));
  } else {
    EXPECT_EQ(p.GetString(e.key, "def"), std::get<std::string>(e.value));
  }
}

std::vector<Entry> EveryKindOfValue() {
  using L = std::numeric_limits<float>;
  // Values that a JSON round trip easily damages: NaN and the infinities have no JSON number form,
  // "nul" needs its explicit length 3 or the string would end after "a", and the key "a/b~c" holds
  // the two characters that JSON pointers escape. The string "int" must not be confused with the
  // type tag of the same spelling.
  return {
      {"OC", 0},
      {"neg", -42},
      {"imax", std::numeric_limits<int>::max()},
      {"imin", std::numeric_limits<int>::min()},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"negzero", -0.0f},
      {"fmax", L::max()},
      {"denorm", L::denorm_min()},
      {"nan", L::quiet_NaN()},
      {"inf", L::infinity()},
      {"-inf", -L::infinity()},
      {"empty", std::string()},
      {"name", std::string("Rose \"the\" \\ Summer\n\ttabbed")},
      {"utf8", std::string("Gül çiçeği \xE2\x9C\x93")},
      {"nul", std::string("a\0b", 3)},
      {"looks-like-a-type", std::string("int")},
      {"", std::string("empty key")},
      {"a/b~c", 5},
      {"12.ChHUC", 3},
  };
}

using PreferencesTest = PrefsTestDir;

TEST_F(PreferencesTest, EveryTypeSurvivesAFlushAndAFreshLoad) {
  const auto entries = EveryKindOfValue();
  {
    Preferences p(file_);
    for (const auto& e : entries) Store(p, e);
    ASSERT_TRUE(p.Flush());
  }
  Preferences fresh(file_);
  EXPECT_TRUE(fresh.corruptCopy().empty());
  // Loading fills the store without counting as a change.
  EXPECT_FALSE(fresh.dirty());
  for (const auto& e : entries) ExpectHolds(fresh, e);
}

TEST_F(PreferencesTest, OverwritesAndDeletesSurviveAReload) {
  {
    Preferences p(file_);
    p.SetInt("kept", 1);
    p.SetInt("retyped", 2);
    p.SetString("deleted", "x");
    // This first flush puts the old values on disk, so the second one has something to replace and
    // remove.
    ASSERT_TRUE(p.Flush());
    p.SetString("retyped", "now a string");
    p.DeleteKey("deleted");
    ASSERT_TRUE(p.Flush());
  }
  Preferences fresh(file_);
  EXPECT_EQ(fresh.GetInt("kept"), 1);
  EXPECT_EQ(fresh.GetString("retyped"), "now a string");
  // A key has one value across all types: storing the string replaced the int 2, so the int read
  // falls back to -1.
  EXPECT_EQ(fresh.GetInt("retyped", -1), -1);
  EXPECT_FALSE(fresh.HasKey("deleted"));

  fresh.DeleteAll();
  // DeleteAll changes memory only, like the setters, and needs a flush to reach the file.
  ASSERT_TRUE(fresh.Flush());
  Preferences empty(file_);
  EXPECT_FALSE(empty.HasKey("kept"));
  EXPECT_FALSE(empty.HasKey("retyped"));
}

TEST_F(PreferencesTest, ChangesStayInMemoryUntilFlushed) {
  Preferences writer(file_);
  writer.SetInt("OC", 10);
  EXPECT_TRUE(writer.dirty());
  EXPECT_FALSE(std::filesystem::exists(file_));
  // A temporary store reads the path afresh, so it sees the disk and not the writer's pending
  // value.
  EXPECT_FALSE(Preferences(file_).HasKey("OC"));

  ASSERT_TRUE(writer.Flush());
  EXPECT_FALSE(writer.dirty());
  EXPECT_EQ(Preferences(file_).GetInt("OC"), 10);
}

TEST_F(PreferencesTest, FlushWritesOnlyWhenSomethingChanged) {
  Preferences p(file_);
  EXPECT_TRUE(p.Flush());  // nothing yet: no file at all
  EXPECT_FALSE(std::filesystem::exists(file_));

  p.SetInt("OC", 3);
  p.SetFloat("f", 0.5f);
  p.SetString("s", "a");
  ASSERT_TRUE(p.Flush());
  ASSERT_EQ(p.writeCount(), 1u);
  // A save puts a new file in place of the old one, so an unchanged inode shows that no write
  // happened, even one with identical contents.
  const ino_t written = Inode(file_);

  // None of these changes anything.
  p.SetInt("OC", 3);
  p.SetFloat("f", 0.5f);
  p.SetString("s", "a");
  p.DeleteKey("absent");
  // Setting an equal value or deleting an absent key must not mark the store dirty; otherwise the
  // flushes below would rewrite the file.
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(p.Flush());
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.writeCount(), 1u);
  EXPECT_EQ(Inode(file_), written);

  // A fresh load is clean, and so is DeleteAll on an empty store.
  Preferences loaded(file_);
  EXPECT_TRUE(loaded.Flush());
  // The count belongs to the object and not to the file: this store has written nothing, although
  // p already wrote the same path once.
  EXPECT_EQ(loaded.writeCount(), 0u);
  Preferences other(dir_ / "other.json");
  other.DeleteAll();
  EXPECT_FALSE(other.dirty());
  EXPECT_EQ(Inode(file_), written);

  // A real change writes again.
  p.SetInt("OC", 4);
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(p.writeCount(), 2u);
  EXPECT_NE(Inode(file_), written);
}

// A run killed right after a save must still tell that the save reached the disk: each
// completed write is a trace line carrying every value, already out of the process's buffers.
TEST_F(PreferencesTest, EachCompletedWriteIsTracedWithItsValuesAndReachesTheTraceFileAtOnce) {
  const std::filesystem::path traceFile = dir_ / "trace.jsonl";
  ASSERT_TRUE(platform::Trace::Open(traceFile.string()));
  Preferences p(file_);
  p.SetInt("OC", 3);
  p.SetString("nameForPVPUser", "Ro\xffse");  // not UTF-8: traced with a replacement, not thrown
  ASSERT_TRUE(p.Flush());
  p.SetInt("OC", 3);  // no change: no write, no line
  ASSERT_TRUE(p.Flush());
  p.SetFloat("f", 0.5f);
  ASSERT_TRUE(p.Flush());

  // Read while the trace is still open: nothing may wait in a buffer.
  std::vector<nlohmann::json> saves;
  std::istringstream lines(ReadText(traceFile));
  // Each line must be a complete JSON document, because parse throws on a half-written one.
  for (std::string line; std::getline(lines, line);) saves.push_back(nlohmann::json::parse(line));
  // Closed before the assertions below, since a failing ASSERT would leave the test with the trace
  // still open.
  platform::Trace::Close();
  // Three flushes but two lines: the middle one had nothing to write.
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0]["event"], Preferences::kSaveTraceEvent);
  EXPECT_EQ(saves[0]["writes"], 1);
  // The stray byte FF comes out as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
  // Comparing the whole object also shows that values are traced bare, without the type wrapper
  // used in the file.
  EXPECT_EQ(saves[0]["values"], nlohmann::json({{"OC", 3}, {"nameForPVPUser", "Ro\xef\xbf\xbdse"}}));
  EXPECT_EQ(saves[1]["writes"], 2);
  EXPECT_EQ(saves[1]["values"]["f"], 0.5);
}

TEST_F(PreferencesTest, StoringTheSameNanAgainIsNoChange) {
  Preferences p(file_);
  p.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(p.Flush());
  // NaN is unequal to itself, so a change test using == would see a new value here and write on
  // every save.
  p.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(p.dirty());
  // Prepares the opposite trap: == calls -0 and +0 equal and would miss the change made next.
  p.SetFloat("f", -0.0f);
  p.Flush();
  p.SetFloat("f", 0.0f);  // +0 and -0 are different values to keep
  EXPECT_TRUE(p.dirty());
}

struct WrongTypeCase {
  const char* name;
  Stored stored;
};

class WrongTypeReads : public PrefsTestDir, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(WrongTypeReads, GiveTheCallersDefault) {
  Preferences p(file_);
  Store(p, {"k", GetParam().stored});
  ASSERT_TRUE(p.Flush());
  Preferences fresh(file_);
  // The same reads run on the store that was written and on one loaded from disk, so the type must
  // be kept in both places.
  for (const Preferences* store : {&p, &fresh}) {
    EXPECT_TRUE(store->HasKey("k"));
    // Skips the getter that matches the stored type. For the stored string "3", GetInt must give
    // 77 and not a converted 3.
    if (!std::holds_alternative<int>(GetParam().stored)) {
      EXPECT_EQ(store->GetInt("k", 77), 77);
    }
    if (!std::holds_alternative<float>(GetParam().stored)) {
      EXPECT_EQ(store->GetFloat("k", 7.5f), 7.5f);
    }
    if (!std::holds_alternative<std::string>(GetParam().stored)) {
      EXPECT_EQ(store->GetString("k", "dflt"), "dflt");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, WrongTypeReads,
                         ::testing::Values(WrongTypeCase{"Int", 3}, WrongTypeCase{"Float", 3.0f},
                                           WrongTypeCase{"String", std::string("3")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, AbsentKeysGiveTheDefault) {
  Preferences p(file_);
  EXPECT_FALSE(p.HasKey("OC"));
  // Without a default argument the getters fall back to 0, 0.0f and the empty string.
  EXPECT_EQ(p.GetInt("OC"), 0);
  EXPECT_EQ(p.GetInt("OC", 9), 9);
  EXPECT_EQ(p.GetFloat("OC"), 0.0f);
  EXPECT_EQ(p.GetFloat("OC", 2.5f), 2.5f);
  EXPECT_EQ(p.GetString("OC"), "");
  EXPECT_EQ(p.GetString("OC", "x"), "x");
}

TEST_F(PreferencesTest, FlushCreatesMissingDirectories) {
  // Neither "a" nor "b" exists yet, so the flush has to create two levels.
  const auto nested = dir_ / "a" / "b" / "prefs.json";
  Preferences p(nested);
  p.SetInt("DIFF", 2);
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(Preferences(nested).GetInt("DIFF"), 2);
}

TEST_F(PreferencesTest, AFailedFlushIsReportedAndRetriedLater) {
  const auto blocker = dir_ / "blocker";
  // A regular file takes the name of the parent directory, so the directory cannot be created and
  // the save has to fail.
  WriteText(blocker, "a file where the directory should be");
  Preferences p(blocker / "prefs.json");
  p.SetInt("OC", 5);

  EXPECT_FALSE(p.Flush());
  // Staying dirty is what makes a retry possible: a store marked clean would skip the next flush
  // and lose the value.
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.writeCount(), 0u);
  EXPECT_TRUE(platform::Log::Contains((blocker / "prefs.json").string()));

  std::filesystem::remove(blocker);
  // Nothing was set again, so the 5 written now is the one kept in memory since the failed
  // attempt.
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(Preferences(blocker / "prefs.json").GetInt("OC"), 5);
}

TEST_F(PreferencesTest, LeftoverTemporariesAreRemovedAndOthersKept) {
  {
    Preferences p(file_);
    p.SetInt("OC", 8);
    ASSERT_TRUE(p.Flush());
  }
  WriteText(dir_ / "prefs.json.tmp-12345", "{\"OC\": {\"type\": \"int\", \"val");
  WriteText(dir_ / "prefs.json.tmp-1", "");
  WriteText(dir_ / "other.json.tmp-12345", "not ours");
  WriteText(dir_ / "prefs.json.bak", "not a temporary");

  // The constructor does the cleaning. It may take only names starting with "prefs.json.tmp-",
  // whatever their contents: another store's temporary and the .bak file stay.
  Preferences p(file_);
  EXPECT_EQ(p.GetInt("OC"), 8);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"other.json.tmp-12345", "prefs.json", "prefs.json.bak"}));
}

// ---- unreadable files ------------------------------------------------------------------

struct BadFile {
  const char* name;
  std::string contents;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the raw contents
// might be dumped, and one case is over a million characters long.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class UnreadableFile : public PrefsTestDir, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFile, IsMovedAsideReportedAndTheStoreStartsEmpty) {
  const std::string original = GetParam().contents;
  WriteText(file_, original);

  Preferences p(file_);

  EXPECT_FALSE(p.HasKey("OC"));
  EXPECT_FALSE(p.HasKey("a"));
  // Starting empty is no change to save, so a flush without a setter call would not create a file.
  EXPECT_FALSE(p.dirty());
  const auto aside = p.corruptCopy();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(aside.parent_path(), dir_);
  // Searching backwards from position 0 can match only at the start, which makes this a "starts
  // with" test.
  EXPECT_EQ(aside.filename().string().rfind("prefs.json.corrupt-", 0), 0u) << aside;
  EXPECT_EQ(ReadText(aside), original);
  // The file is moved and not copied, which frees its name for the next save.
  EXPECT_FALSE(std::filesystem::exists(file_));

  bool warned = false;
  for (const auto& line : platform::Log::Lines()) {
    if (line.level == platform::LogLevel::Warning && line.text.find(file_.string()) != std::string::npos &&
        line.text.find(aside.string()) != std::string::npos) {
      warned = true;
    }
  }
  EXPECT_TRUE(warned) << "no warning naming " << file_ << " and " << aside;

  // Saving afterwards makes a good file and leaves the copy alone.
  p.SetInt("OC", 1);
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(Preferences(file_).GetInt("OC"), 1);
  EXPECT_EQ(ReadText(aside), original);
}

// Array and BareString are valid JSON whose top level is not an object. 1e400 exceeds the largest
// double, about 1.8e308, so the whole file is refused, unlike the 1e300 of the bad entries further
// down. The million open brackets would exhaust the stack of a reader that recurses once per
// level.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UnreadableFile,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"Truncated", "{\"OC\": {\"type\": \"int\", \"val"},
                      BadFile{"Garbage", "\x89PNG\r\n\x1a\n"}, BadFile{"Array", "[1, 2]"},
                      BadFile{"BareString", "\"OC\""},
                      BadFile{"NumberTooLargeForADouble", "{\"f\": {\"type\": \"float\", \"value\": 1e400}}"},
                      BadFile{"NestedAMillionLevels",
                              "{\"s\": {\"type\": \"string\", \"value\": " + std::string(1000000, '[') + "}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, TheWarningSaysWhereTheFileWentWrong) {
  // Entry "b" has a type but no value, so the message must give the JSON pointer to the absent
  // member, "/b/value".
  WriteText(file_, "{\"a\": {\"type\": \"int\", \"value\": 1}, \"b\": {\"type\": \"int\"}}");
  Preferences p(file_);
  EXPECT_TRUE(platform::Log::Contains("/b/value"));
}

// ---- files with some bad entries -------------------------------------------------------

struct BadEntry {
  const char* name;
  const char* entry;  // the member "bad" of a file that also holds good entries
};

void PrintTo(const BadEntry& c, std::ostream* out) { *out << c.name; }

class FileWithABadEntry : public PrefsTestDir, public ::testing::WithParamInterface<BadEntry> {};

// A store of 500 oranges and level 12 must not start empty over one broken entry.
TEST_P(FileWithABadEntry, KeepsEveryGoodEntryACopyOfTheOriginalAndNamesTheDroppedKey) {
  // The bad entry stands between good ones, so the reader must carry on after it to find CityLVL
  // and pvpName.
  const std::string original = std::string("{\"OC\": {\"type\": \"int\", \"value\": 500},\n \"bad\": ") +
                               GetParam().entry +
                               ",\n \"CityLVL\": {\"type\": \"int\", \"value\": 12},"
                               " \"pvpName\": {\"type\": \"string\", \"value\": \"Rose\"}}";
  WriteText(file_, original);

  Preferences p(file_);

  EXPECT_EQ(p.GetInt("OC"), 500);
  EXPECT_EQ(p.GetInt("CityLVL"), 12);
  EXPECT_EQ(p.GetString("pvpName"), "Rose");
  EXPECT_FALSE(p.HasKey("bad"));
  const auto copy = p.corruptCopy();
  // The copy exists even though the store is not empty: the dropped entry survives there, byte for
  // byte.
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.parent_path(), dir_);
  EXPECT_EQ(ReadText(copy), original);
  bool named = false;
  for (const auto& line : platform::Log::Lines()) {
    named |= line.level == platform::LogLevel::Warning && line.text.find("\"bad\"") != std::string::npos &&
             line.text.find(copy.string()) != std::string::npos;
  }
  EXPECT_TRUE(named) << "no warning naming the dropped key and the copy";

  // The next flush writes what was read, so the next start is clean; the copy stays.
  ASSERT_TRUE(p.Flush());
  // Removes the first load's warnings, so the check for "dropped" below sees only what the second
  // load logs.
  platform::Log::Clear();
  Preferences again(file_);
  EXPECT_EQ(again.GetInt("OC"), 500);
  EXPECT_TRUE(again.corruptCopy().empty());
  EXPECT_FALSE(platform::Log::Contains("dropped"));
  EXPECT_EQ(ReadText(copy), original);
}

INSTANTIATE_TEST_SUITE_P(Entries, FileWithABadEntry,
                         ::testing::Values(BadEntry{"BareValue", "3"}, BadEntry{"MissingValue", "{\"type\": \"int\"}"},
                                           BadEntry{"UnknownType", "{\"type\": \"bool\", \"value\": true}"},
                                           BadEntry{"TypeNotText", "{\"type\": {\"int\": 1}, \"value\": 1}"},
                                           BadEntry{"FractionalInt", "{\"type\": \"int\", \"value\": 1.5}"},
                                           BadEntry{"IntOutOfRange", "{\"type\": \"int\", \"value\": 3000000000}"},
                                           BadEntry{"FloatAsText", "{\"type\": \"float\", \"value\": \"fast\"}"},
                                           BadEntry{"FloatOutOfRange", "{\"type\": \"float\", \"value\": 1e300}"},
                                           BadEntry{"StringAsNumber", "{\"type\": \"string\", \"value\": 4}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, TwoBadFilesInOneSecondKeepBothCopies) {
  WriteText(file_, "first");
  // The temporary store moves the file away while loading, so the name is free for the second bad
  // file. The two loads follow each other closely, and their copies still need different names.
  const auto first = Preferences(file_).corruptCopy();
  WriteText(file_, "second");
  const auto second = Preferences(file_).corruptCopy();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadText(first), "first");
  EXPECT_EQ(ReadText(second), "second");
}

TEST_F(PreferencesTest, ADirectoryInThePlaceOfTheFileIsMovedAside) {
  std::filesystem::create_directory(file_);
  Preferences p(file_);
  ASSERT_FALSE(p.corruptCopy().empty());
  // The directory itself is set aside, which leaves the path free for the flush below to create a
  // regular file.
  EXPECT_TRUE(std::filesystem::is_directory(p.corruptCopy()));
  p.SetInt("OC", 2);
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(Preferences(file_).GetInt("OC"), 2);
}

}  // namespace
}  // namespace prefs_test
