/*
 * Turns a path string from designer data into a loaded and validated object, while null gives an
 * empty reference.
 */
#pragma once
// Decoding a data asset reference: loads, decodes and checks the file it names.
#include <nlohmann/json.hpp>

#include "fighter/DataAsset.h"
#include "platform/assets/Codec.h"

template <class T>
void platform::Codec<game::DataAsset<T>>::Decode(const Json& j, game::DataAsset<T>& out, DecodeContext& ctx) {
  out.asset.reset();
  if (j.is_null()) return;
  // The lines below rely on Fail not returning, since they need a string.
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
  // Assigned last, so the reference stays empty until validation is over.
  out.asset = std::move(asset);
}
