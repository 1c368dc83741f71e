#pragma once
// A type's designer fields, declared once by their names:
//
//   static void DescribeFields(platform::Fields<CharacterControl>& f) {
//     f.Field("_health", &CharacterControl::_health)
//      .Required("_attacks", &CharacterControl::_attacks)
//      .Message("Check4Hit", &CharacterControl::Check4Hit);
//   }
//
// Decoding a JSON object into it rejects unknown fields, wrong types and missing required
// values with an AssetError naming the file, the path and the expectation. A type with a
// member `void ValidateFields(platform::DecodeContext&) const` is checked by it once its
// fields are decoded (ranges, non-empty lists), with ctx.Fail for what is wrong.
//
// CopyInto copies the decoded fields of one instance into another (a spawn from a template's
// prototype), pointing references at the copy's objects.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/Cloner.h"
#include "platform/assets/Codec.h"
#include "platform/core/Messages.h"

namespace platform {

template <class T>
class Fields {
 public:
  template <class M, class B>
  requires std::is_base_of_v<B, T> Fields& Field(const char* name, M B::*member) { return Add(name, member, false); }
  template <class M, class B>
  requires std::is_base_of_v<B, T> Fields& Required(const char* name, M B::*member) { return Add(name, member, true); }
  // A message the type answers (animation events, for instance).
  template <class Fn>
  Fields& Message(const char* name, Fn fn) {
    if constexpr (std::is_base_of_v<Component, T>) MessageTable::Register<T>(name, fn);
    return *this;
  }

  void DecodeInto(const Json& j, T& out, DecodeContext& ctx) const {
    if (!j.is_object()) ctx.Fail(std::string("an object, found ") + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Entry* e = FindEntry(it.key());
      if (!e) {
        PathScope scope(ctx, it.key());
        ctx.Fail("no field of this name (known: " + KnownNames() + ")");
      }
      PathScope scope(ctx, it.key());
      e->decode(it.value(), out, ctx);
    }
    for (const Entry& e : entries_) {
      if (e.required && !j.contains(e.name)) {
        PathScope scope(ctx, e.name);
        ctx.Fail("a value for the required field \"" + e.name + "\"");
      }
    }
    if constexpr (requires(const T& t, DecodeContext& c) { t.ValidateFields(c); }) out.ValidateFields(ctx);
  }
  void CopyInto(const T& from, T& to, const CloneMap& map) const {
    for (const Entry& e : entries_) e.copy(from, to, map);
  }
  // Whether any field refers to an object of the template (then copies are remapped).
  bool hasRefs() const { return hasRefs_; }
  bool Has(const std::string& name) const { return FindEntry(name) != nullptr; }

 private:
  struct Entry {
    std::string name;
    bool required;
    std::function<void(const Json&, T&, DecodeContext&)> decode;
    std::function<void(const T&, T&, const CloneMap&)> copy;
  };
  template <class M, class B>
  Fields& Add(const char* name, M B::*member, bool required) {
    const bool refs = Cloner<M>::HasRefs();
    hasRefs_ = hasRefs_ || refs;
    std::function<void(const T&, T&, const CloneMap&)> copy;
    if (refs) {
      copy = [member](const T& from, T& to, const CloneMap& map) {
        Cloner<M>::Copy(static_cast<const B&>(from).*member, static_cast<B&>(to).*member, map);
      };
    } else {
      copy = [member](const T& from, T& to, const CloneMap&) {
        static_cast<B&>(to).*member = static_cast<const B&>(from).*member;
      };
    }
    entries_.push_back({name, required,
                        [member](const Json& j, T& out, DecodeContext& ctx) {
                          platform::Decode(j, static_cast<B&>(out).*member, ctx);
                        },
                        std::move(copy)});
    return *this;
  }
  const Entry* FindEntry(const std::string& name) const {
    for (const Entry& e : entries_) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }
  std::string KnownNames() const {
    std::string s;
    for (const Entry& e : entries_) s += (s.empty() ? "" : ", ") + e.name;
    return s.empty() ? "none" : s;
  }
  std::vector<Entry> entries_;
  bool hasRefs_ = false;
};

// The field list of a describable type, built once.
template <class T>
const Fields<T>& FieldsOf() {
  static const Fields<T> fields = [] {
    Fields<T> f;
    T::DescribeFields(f);
    return f;
  }();
  return fields;
}

template <class T>
bool Cloner<T, std::enable_if_t<DescribableRecord<T> && !std::is_base_of_v<Component, T>>>::HasRefs() {
  return FieldsOf<T>().hasRefs();
}

template <class T>
void Cloner<T, std::enable_if_t<DescribableRecord<T> && !std::is_base_of_v<Component, T>>>::Copy(const T& from, T& to,
                                                                                                 const CloneMap& map) {
  if constexpr (std::is_copy_assignable_v<T>) {
    if (!HasRefs()) {
      to = from;
      return;
    }
  }
  FieldsOf<T>().CopyInto(from, to, map);
}

}  // namespace platform
