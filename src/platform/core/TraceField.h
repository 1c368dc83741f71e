#pragma once
// A field of a trace line, made where the event happens without the whole of nlohmann/json:
// emitters list key/value pairs and the trace builds the JSON line itself. Numbers keep their
// kind (signed, unsigned, floating), so a line reads the same as one built from JSON directly.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct TraceField;

class TraceValue {
 public:
  using Object = std::vector<TraceField>;
  using Array = std::vector<TraceValue>;
  // Nested values are held by pointer: neither TraceField nor TraceValue itself is complete
  // here, and a container of either inside the variant would need them to be.
  using Variant = std::variant<bool, std::int64_t, std::uint64_t, double, std::string, std::shared_ptr<const Object>,
                               std::shared_ptr<const Array>>;

  TraceValue(bool value) : value_(value) {}
  template <std::signed_integral I>
  TraceValue(I value) : value_(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral U>
  requires(!std::same_as<U, bool>) TraceValue(U value) : value_(static_cast<std::uint64_t>(value)) {}
  TraceValue(double value) : value_(value) {}
  TraceValue(const char* value) : value_(std::string(value)) {}
  TraceValue(std::string_view value) : value_(std::string(value)) {}
  TraceValue(std::string value) : value_(std::move(value)) {}
  // A list of any values a field takes: {"weapons", std::vector<std::string>{...}}.
  template <class T>
  TraceValue(const std::vector<T>& values) : value_(std::make_shared<const Array>(values.begin(), values.end())) {}
  // A nested object: {"released", {{"oranges", 2}, {"weapon", false}}}.
  TraceValue(std::initializer_list<TraceField> fields);

  const Variant& value() const { return value_; }

 private:
  Variant value_;
};

struct TraceField {
  std::string key;
  TraceValue value;
};

inline TraceValue::TraceValue(std::initializer_list<TraceField> fields)
    : value_(std::make_shared<const Object>(fields)) {}

}  // namespace platform
