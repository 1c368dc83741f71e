#pragma once
// Types that designer data names: a factory and a field decoder per type name. Used for
// components in templates and for animator state hooks. Registration is explicit (a
// register function per module), so that nothing depends on static initialisation order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Fields.h"

namespace platform {

template <class Base>
class FactoryRegistry {
 public:
  struct Info {
    std::string name;
    std::function<std::unique_ptr<Base>()> create;
    std::function<void(const Json&, Base&, DecodeContext&)> decode;
    // Copies the designer fields of a decoded instance (a prototype) into a new one.
    std::function<void(const Base&, Base&, const CloneMap&)> copy;
  };

  template <class T>
  static void Register(const std::string& name) {
    FieldsOf<T>();  // declares the type's messages now
    Table()[name] =
        Info{name, [] { return std::make_unique<T>(); },
             [](const Json& j, Base& b, DecodeContext& ctx) { FieldsOf<T>().DecodeInto(j, static_cast<T&>(b), ctx); },
             [](const Base& from, Base& to, const CloneMap& map) {
               FieldsOf<T>().CopyInto(static_cast<const T&>(from), static_cast<T&>(to), map);
             }};
  }
  // Types without designer fields.
  template <class T>
  static void RegisterPlain(const std::string& name) {
    Table()[name] = Info{name, [] { return std::make_unique<T>(); },
                         [](const Json& j, Base&, DecodeContext& ctx) {
                           if (!j.is_object() || !j.empty()) ctx.Fail("no fields (this type has none)");
                         },
                         [](const Base&, Base&, const CloneMap&) {}};
  }
  static const Info* Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [n, info] : Table()) names.push_back(n);
    return names;
  }

 private:
  static std::map<std::string, Info>& Table() {
    static std::map<std::string, Info> table;
    return table;
  }
};

class Component;
using ComponentRegistry = FactoryRegistry<Component>;

}  // namespace platform

// Registers a type under its own C++ name, so that the name designer data uses is written
// once: OA_REGISTER(ComponentRegistry, CharacterControl).
#define OA_REGISTER(Registry, Type) Registry::Register<Type>(#Type)
#define OA_REGISTER_PLAIN(Registry, Type) Registry::RegisterPlain<Type>(#Type)

namespace platform {}  // namespace platform
