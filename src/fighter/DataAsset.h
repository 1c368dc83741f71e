#pragma once
// A reference from designer data to a data asset file (an attack, reaction or grab set),
// written as its path inside the asset type's folder: "Punch1" in a field of type
// DataAsset<AttackSet> names assets/fighter/attacks/Punch1.json. The file is decoded and
// checked (T::Validate) when the referencing template is decoded; null means none.
#include <memory>
#include <string>

#include "platform/assets/CodecFwd.h"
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
  // Defined in fighter/DataAssetCodec.h, for the files that decode.
  static void Decode(const Json& j, game::DataAsset<T>& out, DecodeContext& ctx);
};
