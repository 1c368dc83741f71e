/*
 * Keeps int, float and string values in memory by key and saves them as one JSON object whose
 * entries name their type. Construction removes leftover temporary files and loads the saved one;
 * after that, setters and deletes touch only the map and dirty_, and Flush rewrites the whole file
 * if dirty_ is set. A file that cannot be read is moved aside, and one with some bad entries is
 * copied before it may be replaced. If that fails, protectFile_ makes Flush refuse to write, so
 * the player's data stays on disk.
 */
#include "platform/prefs/Preferences.h"

#include <bit>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/prefs/AtomicFile.h"

namespace platform {
namespace {

using nlohmann::json;
using StoredValue = std::variant<int, float, std::string>;

// ---- encoding --------------------------------------------------------------------------

json EncodeFloat(float f) {
  // JSON has no numbers for NaN and the infinities, and the library would write them as null,
  // which DecodeFloat rejects. They are stored as strings that it knows.
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);  // float -> double -> shortest text -> double -> float is exact
}

// The type is stored beside the value because JSON text alone cannot tell a stored string "nan"
// from the float.
json EncodeEntry(const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value)) {
    return {{"type", "float"}, {"value", EncodeFloat(*f)}};
  }
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

// ---- decoding --------------------------------------------------------------------------

// A decode failure: the JSON path of the offending value and what was expected there.
struct ShapeError {
  std::string path;
  std::string expected;
};

// Going through json_pointer escapes special characters in the key: "a/b" becomes "/a~1b" and is
// not mistaken for two levels.
std::string PointerTo(const std::string& key) { return (json::json_pointer() / key).to_string(); }

std::string PointerTo(const std::string& key, const char* member) {
  return (json::json_pointer() / key / member).to_string();
}

std::optional<int> DecodeInt(const json& v) {
  // The parser stores non-negative integers as unsigned, so they are checked first; reading a huge
  // one as int64 could wrap it into range. 3000000000 is rejected here, and a number written as
  // 1.0 is no integer and fails below.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(i);
}

std::optional<float> DecodeFloat(const json& v) {
  // Any JSON number will do, so a float entry edited by hand to 1 instead of 1.0 still loads.
  if (v.is_number()) {
    double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;  // we never write it
    return static_cast<float>(d);
  }
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (s == "inf") return std::numeric_limits<float>::infinity();
  if (s == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

// The last branch stands for "string": DecodeEntry has already turned away other type names. A
// value that does not fit its type gives nullopt and is not converted.
std::optional<StoredValue> DecodeValue(const std::string& type, const json& v) {
  if (type == "int") {
    if (auto i = DecodeInt(v)) return StoredValue(*i);
  } else if (type == "float") {
    if (auto f = DecodeFloat(v)) return StoredValue(*f);
  } else if (v.is_string()) {
    return StoredValue(v.get<std::string>());
  }
  return std::nullopt;
}

// Why one entry cannot be read: the JSON path of the offending value and what was expected.
std::optional<ShapeError> DecodeEntry(const std::string& key, const json& entry, StoredValue& out) {
  if (!entry.is_object()) return ShapeError{PointerTo(key), "an object with \"type\" and \"value\""};
  auto type = entry.find("type");
  if (type == entry.end() || !type->is_string() || (*type != "int" && *type != "float" && *type != "string")) {
    return ShapeError{PointerTo(key, "type"), "one of \"int\", \"float\", \"string\""};
  }
  const std::string typeName = type->get<std::string>();
  auto value = entry.find("value");
  std::optional<StoredValue> decoded;
  // A missing value and one of the wrong type end in the same error, at the entry's "value" path.
  if (value != entry.end()) decoded = DecodeValue(typeName, *value);
  if (!decoded) return ShapeError{PointerTo(key, "value"), "a value of type " + typeName};
  out = std::move(*decoded);
  return std::nullopt;
}

bool SameValue(const StoredValue& a, const StoredValue& b) {
  // Floats compare by bits so that storing NaN again is no change, and -0 differs from 0.
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  // Variants holding different types are unequal, so replacing int 1 with float 1 counts as a
  // change.
  return a == b;
}

// Builds the name from the current time in seconds; a second file in the same second gets "-2" at
// the end, a third "-3".
std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
  std::filesystem::path base = file;
  base += ".corrupt-";
  base += std::to_string(static_cast<long long>(std::time(nullptr)));
  std::filesystem::path candidate = base;
  std::error_code ec;
  // Two bad files within one second must not overwrite each other's copy.
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
    candidate = base;
    candidate += "-";
    candidate += std::to_string(n);
  }
  return candidate;
}

}  // namespace

// The cleanup does not depend on the loaded values, and Load does not throw on bad JSON: it falls
// back to defaults.
Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  RemoveStaleTemporaries();
  Load();
}

// ---- reads -----------------------------------------------------------------------------

int Preferences::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  // A value of another type counts as absent: a float 3 read with GetInt gives def, not 3. The
  // other getters keep the same rule.
  return v ? *v : def;
}

float Preferences::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// ---- writes ----------------------------------------------------------------------------

void Preferences::SetInt(const std::string& key, int value) { Put(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Put(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Put(key, value); }

// Common path of the setters. Storing an equal value leaves dirty_ alone, so a game may set the
// same value every frame without causing a write. A new value may also change the key's type.
void Preferences::Put(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, value)) return;
  values_.insert_or_assign(key, std::move(value));
  dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
  // Deleting an unknown key changes nothing, so it must not cause a save.
  if (values_.erase(key) != 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Preferences::Flush() {
  // Tested before protectFile_, so a protected store without changes still reports success.
  if (!dirty_) return true;
  if (protectFile_) {
    Log::Error("Preferences: not saving " + file_.string() +
               ": it could not be read nor moved aside, and saving would destroy it");
    return false;
  }
  // Starts as an object, not null, so that an emptied store is saved as {} and passes the object
  // check in Load.
  json doc = json::object();
  for (const auto& [key, value] : values_) doc[key] = EncodeEntry(value);
  // Text that is not valid UTF-8 is saved with replacement characters rather than refused.
  if (!WriteFile(doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n")) return false;
  // Cleared only after the write succeeded; after a failure the next Flush tries again.
  dirty_ = false;
  ++writeCount_;
  TraceSave();
  return true;
}

// Emits the values without their type tags, so an int 5 under "coins" shows as "coins": 5. Flush
// raises writeCount_ first, so the count includes the save being traced.
void Preferences::TraceSave() const {
  if (!Trace::enabled()) return;
  json values = json::object();
  for (const auto& [key, value] : values_) values[key] = EncodeEntry(value)["value"];
  Trace::EmitJson(kSaveTraceEvent, {{"writes", writeCount_}, {"values", std::move(values)}});
  Trace::Flush();
}

bool Preferences::WriteFile(const std::string& text) const {
  std::error_code ec;
  std::filesystem::path dir = file_.parent_path();
  // AtomicFile needs an existing parent directory. A bare file name has an empty parent, meaning
  // the current directory, and leaves ec clear.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("Preferences: cannot save " + file_.string() + ": cannot create directory " + dir.string() + ": " +
               ec.message());
    return false;
  }
  std::string error;
  if (!AtomicFile::Write(file_, text, error)) {
    Log::Error("Preferences: cannot save " + file_.string() + ": " + error);
    return false;
  }
  return true;
}

// ---- loading ---------------------------------------------------------------------------

void Preferences::RemoveStaleTemporaries() const {
  std::error_code ec;
  std::filesystem::path dir = file_.parent_path();
  // An iterator over an empty path would fail, so a bare file name needs the current directory
  // spelled out.
  if (dir.empty()) dir = ".";
  std::filesystem::directory_iterator it(dir, ec), end;
  // A folder that does not exist yet sets ec, and the loop is skipped without a message.
  for (; !ec && it != end; it.increment(ec)) {
    if (!AtomicFile::IsTemporaryOf(it->path(), file_)) continue;
    // Kept apart from ec so that one file that cannot be removed does not end the scan.
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) {
      Log::Info("Preferences: removed " + it->path().string() + " left by an interrupted save");
    }
  }
}

void Preferences::Load() {
  std::error_code ec;
  auto status = std::filesystem::status(file_, ec);
  // No file is the normal first start, with no values and no warning. This comes before the ec
  // test because status may report a missing file through ec as well.
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) return SetAside("cannot stat it: " + ec.message());
  // A directory at this path, for example, is moved aside whole.
  if (!std::filesystem::is_regular_file(status)) return SetAside("it is not a regular file");

  std::ifstream in(file_, std::ios::binary);
  if (!in.is_open()) return SetAside("cannot open it");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return SetAside("cannot read it");

  json doc;
  try {
    doc = JsonReader::Parse(text, file_.string());
  } catch (const JsonReadError& e) {
    return SetAside(std::string("it is not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) return SetAside("expected an object of typed entries");
  std::vector<std::string> dropped;
  // Bad entries are dropped one by one and the rest still load. For example, "coins" with type
  // "int" and value "5" is reported at "/coins/value", since the value is a string.
  for (const auto& [key, entry] : doc.items()) {
    StoredValue value;
    if (auto error = DecodeEntry(key, entry, value)) {
      dropped.push_back("\"" + key + "\" (at \"" + error->path + "\" expected " + error->expected + ")");
    } else {
      values_.emplace(key, std::move(value));
    }
  }
  if (!dropped.empty()) KeepOriginalOfDropped(dropped);
}

// Copies where SetAside renames, because the file still holds good entries and should stay in
// place until the next successful save.
void Preferences::KeepOriginalOfDropped(const std::vector<std::string>& dropped) {
  std::filesystem::path copy = FreeCorruptName(file_);
  std::error_code ec;
  std::filesystem::copy_file(file_, copy, ec);
  if (ec) {
    // Without a copy, saving the cleaned store would be the end of the dropped entries.
    protectFile_ = true;
    Log::Error("Preferences: could not copy " + file_.string() + " to " + copy.string() + ": " + ec.message() +
               "; leaving the file untouched");
  } else {
    corruptCopy_ = copy;
  }
  for (const std::string& entry : dropped) {
    Log::Warning("Preferences: dropped the entry " + entry + " of " + file_.string() +
                 (ec ? std::string() : "; the original is kept in " + copy.string()));
  }
  // The next flush writes the entries that were read, so the warnings do not come back on every start.
  dirty_ = !protectFile_;
}

// Gives up on the whole file and starts empty. After a successful rename the path is free, and
// dirty_ is not set, so no new file appears until a value changes.
void Preferences::SetAside(const std::string& reason) {
  values_.clear();
  std::filesystem::path aside = FreeCorruptName(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    // The unreadable file is still in place, so Flush has to refuse from now on.
    protectFile_ = true;
    Log::Error("Preferences: " + file_.string() + " is unreadable (" + reason + ") and could not be moved to " +
               aside.string() + ": " + ec.message() + "; starting from defaults and leaving the file untouched");
    return;
  }
  corruptCopy_ = aside;
  Log::Warning("Preferences: " + file_.string() + " is unreadable (" + reason + "); moved it to " + aside.string() +
               " and starting from defaults");
}

}  // namespace platform
