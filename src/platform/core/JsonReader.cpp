#include "platform/core/JsonReader.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace platform {
namespace {

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value as the library's own parser does, but counts nesting and keeps the
// position and reason of a failure instead of throwing from inside the parser.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(Json& result) : dom_(result, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool key(Json::string_t& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
  bool end_object() { return Leave() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
  bool end_array() { return Leave() && dom_.end_array(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    position_ = position;
    problem_ = Reason(e.what());
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  std::optional<std::size_t> position() const { return position_; }
  const std::string& problem() const { return problem_; }

 private:
  bool Enter() {
    tooDeep_ = ++depth_ > JsonReader::kMaxDepth;
    return !tooDeep_;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  // The library's message without its exception id and its own position text:
  // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
  static std::string Reason(std::string what) {
    if (auto bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
    if (what.rfind("parse error at line", 0) == 0) {
      if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
  }

  DomBuilder dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::optional<std::size_t> position_;
  std::string problem_;
};

// Where the nesting first goes past the limit. Only called on text the parser accepted up to
// that point, so brackets inside strings are the only trap.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonReader::kMaxDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

[[noreturn]] void Fail(std::string_view text, std::size_t position, const std::string& shownName, std::string problem) {
  position = std::min(position, text.size());
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < position; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // The library counts the character it stopped on as read; show the column of that character.
  const int column = static_cast<int>(position > lineStart ? position - lineStart : 1);
  throw JsonReadError(shownName, line, column, std::move(problem));
}

}  // namespace

Json JsonReader::Parse(std::string_view text, const std::string& shownName) {
  Json result;
  BoundedBuilder builder(result);
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return result;
  if (builder.tooDeep()) {
    Fail(text, TooDeepAt(text), shownName, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  Fail(text, builder.position().value_or(text.size()), shownName, builder.problem());
}

}  // namespace platform
