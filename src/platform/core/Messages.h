#pragma once
// Named messages sent to the components of an object (animation events, for instance).
// A component type declares which names it answers; the table maps (type, name) to a call.
#include <functional>
#include <string>
#include <typeindex>
#include <variant>

namespace platform {

class Component;

using MessageArg = std::variant<std::monostate, float, int, std::string>;

class MessageTable {
 public:
  using Handler = std::function<void(Component&, const MessageArg&)>;
  static void Register(std::type_index type, const std::string& name, Handler handler);
  // Calls the handler of this component's type for the name; false when it has none.
  static bool Send(Component& target, const std::string& name, const MessageArg& arg);
  static bool Answers(const Component& target, const std::string& name);

  // Adapters from member functions of the usual shapes.
  template <class T>
  static void Register(const std::string& name, void (T::*fn)()) {
    Register(typeid(T), name, [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*fn)(float)) {
    Register(typeid(T), name, [fn](Component& c, const MessageArg& a) {
      float v = 0.0f;
      if (auto f = std::get_if<float>(&a)) v = *f;
      if (auto i = std::get_if<int>(&a)) v = static_cast<float>(*i);
      (static_cast<T&>(c).*fn)(v);
    });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*fn)(int)) {
    Register(typeid(T), name, [fn](Component& c, const MessageArg& a) {
      int v = 0;
      if (auto i = std::get_if<int>(&a)) v = *i;
      if (auto f = std::get_if<float>(&a)) v = static_cast<int>(*f);
      (static_cast<T&>(c).*fn)(v);
    });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*fn)(const std::string&)) {
    Register(typeid(T), name, [fn](Component& c, const MessageArg& a) {
      auto s = std::get_if<std::string>(&a);
      (static_cast<T&>(c).*fn)(s ? *s : std::string());
    });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*fn)(std::string)) {
    Register(typeid(T), name, [fn](Component& c, const MessageArg& a) {
      auto s = std::get_if<std::string>(&a);
      (static_cast<T&>(c).*fn)(s ? *s : std::string());
    });
  }
};

}  // namespace platform
