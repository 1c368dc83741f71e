#pragma once
// The persisted key/value store behind PlayerPrefs.
//
// On disk the store is one JSON object, one member per key, each member a typed entry:
//
//   {
//     "DIFF":     {"type": "int",    "value": 2},
//     "volume":   {"type": "float",  "value": 0.75},
//     "pvpName":  {"type": "string", "value": "Rose"}
//   }
//
// An int value is a JSON integer within the range of int. A float value is a JSON number, or
// one of the strings "nan", "inf", "-inf" (JSON has no literal for those). Keys are written in
// sorted order so that equal stores give equal files.
//
// Writes stay in memory until Flush. Flush writes only when something changed since the last
// load or flush, and it writes durably: a temporary file beside the real one ("<name>.tmp-<pid>"),
// every byte written, fsync'ed, closed, renamed over the old file, then the directory fsync'ed.
// A crash at any moment leaves either the old file or the new one, never a mix.
//
// At construction, temporary files left by an earlier crash are removed. A file that cannot be
// read, does not parse or is not an object is renamed aside to "<name>.corrupt-<unix time>",
// a warning naming both files is logged, and the store starts empty. A file that is an object
// with some entries of the wrong shape keeps every good entry: the original is copied to
// "<name>.corrupt-<unix time>", each dropped key is logged, and the store is dirty so that the
// next flush writes the entries that were read. The owner flushes at a clean exit; the
// destructor does not write.
//
// Reads never fail: an absent key, or a key holding another type, reads as the default.
// Main thread only; no locking; one store (one game process) per file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Preferences {
 public:
  // Loads `file` now. A missing file is an empty store.
  explicit Preferences(std::filesystem::path file);

  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the store if it changed since the last load or flush. Returns false, logs an error
  // and stays dirty (a later flush retries) when the file could not be written.
  // Each completed write is traced as `kSaveTraceEvent` (writes: the count so far, values: every
  // key with its plain value) and the trace file is flushed at once, so that a run killed at any
  // moment still tells which saves had reached the disk.
  bool Flush();
  static constexpr const char* kSaveTraceEvent = "save";

  // Whether the store holds changes not yet flushed. Setting a key to the value it already
  // holds, or deleting an absent key, is no change.
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }
  // Number of times Flush actually wrote the file (for tests and diagnostics).
  std::uint64_t writeCount() const { return writeCount_; }
  // Where this store kept the original of an unreadable file, or of one with dropped entries;
  // empty when it kept none.
  const std::filesystem::path& corruptCopy() const { return corruptCopy_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Put(const std::string& key, Value value);
  void RemoveStaleTemporaries() const;
  void Load();
  void SetAside(const std::string& reason);
  void KeepOriginalOfDropped(const std::vector<std::string>& dropped);
  bool WriteFile(const std::string& text) const;
  void TraceSave() const;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  // Set when an unreadable file could not be moved aside: writing would destroy it.
  bool protectFile_ = false;
  std::uint64_t writeCount_ = 0;
  std::filesystem::path corruptCopy_;
};

}  // namespace platform
