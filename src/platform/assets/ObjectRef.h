#pragma once
// References from a designer value to an object of the same template: a path of child
// names from the template's root ("" is the root itself, "Model/Hips/Hand_R" a
// descendant), or null. A component reference names the object that carries it.
#include <string>
#include <type_traits>

#include "platform/assets/Codec.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

Transform* ResolveObjectPath(Transform& root, const std::string& path);

template <class T>
struct Codec<T*, std::enable_if_t<std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                                  std::is_base_of_v<Component, T>>> {
  static void Decode(const Json& j, T*& out, DecodeContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("a path of child names from the template root, or null");
    const std::string path = j.get<std::string>();
    const std::string where = ctx.Path();
    const std::string file = ctx.file();
    T** slot = &out;
    ctx.AddFixup([slot, path, where, file](Transform& root) {
      Transform* t = ResolveObjectPath(root, path);
      if (!t) throw AssetError(file, where, "a path to an object of this template, \"" + path + "\" names none");
      if constexpr (std::is_same_v<T, Transform>) {
        *slot = t;
      } else if constexpr (std::is_same_v<T, GameObject>) {
        *slot = t->gameObject();
      } else {
        T* c = t->gameObject()->template GetComponent<T>();
        if (!c) throw AssetError(file, where, "the object \"" + path + "\" to carry the referenced component");
        *slot = c;
      }
    });
  }
};

}  // namespace platform
