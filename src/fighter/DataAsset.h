#pragma once
// A reference from designer data to a data asset file (an attack, reaction or grab set),
// written as its path inside the asset type's folder: "Punch1" in a field of type
// DataAsset<AttackSet> names assets/fighter/attacks/Punch1.json. The file is decoded and
// checked (T::Validate) when the referencing template is decoded; null means none.
#include <memory>
#include <string>

#include "platform/assets/Codec.h"
#include "platform/assets/Resources.h"

namespace game {

template <class T>
struct DataAsset {
  std::shared_ptr<T> asset;

  bool valid() const { return asset != nullptr; }
  T* operator->() const { return asset.get(); }
  T& operator*() const { return *asset; }
  T* get() const { return asset.get(); }
};

}  // namespace game

template <class T>
struct platform::Codec<game::DataAsset<T>> {
  static void Decode(const Json& j, game::DataAsset<T>& out, DecodeContext& ctx) {
    out.asset.reset();
    if (j.is_null()) return;
    if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail(std::string("a path inside assets/") + T::kFolder);
    const std::string path = j.get<std::string>();
    const std::string file = std::string(T::kFolder) + path + ".json";
    Resources* resources = ctx.resources();
    if (!resources) ctx.Fail("a data asset path (no resources to load it from)");
    if (!resources->FileExists(file)) ctx.Fail("a path naming an existing file assets/" + file);
    const Json& doc = resources->LoadJson(file);
    auto asset = std::make_shared<T>();
    DecodeContext inner(file, resources);
    platform::Decode(doc, *asset, inner);
    T::Validate(*asset, inner);
    asset->_assetName = path;
    out.asset = std::move(asset);
  }
};
