#include "platform/ui/ImageChecks.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/ui/SpriteAtlas.h"

namespace platform {
namespace {

// Sides further apart than this stretch a round corner visibly; a square keeps a round sprite
// round, which is how the circular buttons are drawn.
constexpr float kMostStretch = 1.2f;

// The size of a rectangle pinned to one point of its parent; none for one that stretches with
// its parent (its size is known only once laid out).
bool PinnedSize(const TemplateNode& node, Vec2& size) {
  for (const ComponentEntry& c : node.components) {
    if (c.type->name != "RectTransform") continue;
    const Json& f = c.fields;
    const Json half = Json::array({0.5, 0.5});
    if (f.value("anchorMin", half) != f.value("anchorMax", half)) return false;
    const Json sd = f.value("sizeDelta", Json::array({100, 100}));
    if (!sd.is_array() || sd.size() != 2 || !sd[0].is_number() || !sd[1].is_number()) return false;
    size = Vec2(sd[0].get<float>(), sd[1].get<float>());
    return true;
  }
  return false;
}

std::string Number(float v) { return std::to_string(static_cast<int>(v)); }

void CheckNode(const Template& t, const TemplateNode& node, std::vector<AssetError>& errors) {
  Vec2 size;
  for (const ComponentEntry& c : node.components) {
    if (c.type->name != "Image" || !c.fields.is_object()) continue;
    const Json& f = c.fields;
    if (f.value("type", std::string("Simple")) != "Simple") continue;
    const std::string sprite = f.value("sprite", std::string());
    const SpriteInfo* info = SpriteAtlas::Get().Find(sprite);
    if (!info || info->border <= 0.0f || !PinnedSize(node, size)) continue;
    const float shortSide = std::min(size.x, size.y), longSide = std::max(size.x, size.y);
    if (shortSide <= 0.0f || longSide / shortSide <= kMostStretch) continue;
    errors.emplace_back(t.file, c.jsonPath + ".type",
                        "\"Sliced\" (or \"Filled\") for the rounded sprite \"" + sprite + "\" on a " + Number(size.x) +
                            "x" + Number(size.y) + " rectangle: drawn \"Simple\" its round ends stretch into ellipses");
  }
  for (const TemplateNode& child : node.children) CheckNode(t, child, errors);
}

}  // namespace

void ImageChecks::Check(Resources& resources, std::vector<AssetError>& errors) {
  for (const std::string& path : resources.TemplatePaths()) {
    try {
      const Template& t = resources.LoadTemplate(path);
      CheckNode(t, t.root, errors);
    } catch (const AssetError&) {
      // The templates' own check reports a file that does not load.
    }
  }
}

}  // namespace platform
