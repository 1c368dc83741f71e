#include "platform/ui/ImageChecks.h"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/ui/SpriteAtlas.h"

namespace platform {
namespace {

// A two-number field, or `fallback` when it is absent or not two numbers (its decoder reports that).
Vec2 Pair(const Json& fields, const char* key, Vec2 fallback) {
  const auto it = fields.find(key);
  if (it == fields.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return fallback;
  }
  return Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
}

// A text field, or `fallback` when it is absent or not text.
std::string Word(const Json& fields, const char* key, const char* fallback) {
  const auto it = fields.find(key);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Sides further apart than this stretch a round corner visibly; a square keeps a round sprite
// round, which is how the circular buttons are drawn.
constexpr float kMostStretch = 1.2f;

// The size of a node's rectangle: its own size when it is pinned to one point of its parent,
// its share of the parent's plus its own when it stretches with a parent of known size; none
// otherwise (a rectangle stretched over the screen is known only once laid out).
std::optional<Vec2> RectSize(const TemplateNode& node, const std::optional<Vec2>& parent) {
  for (const ComponentEntry& c : node.components) {
    if (c.type->name != "RectTransform" || !c.fields.is_object()) continue;
    const Vec2 anchorMin = Pair(c.fields, "anchorMin", Vec2(0.5f));
    const Vec2 anchorMax = Pair(c.fields, "anchorMax", Vec2(0.5f));
    const Vec2 own = Pair(c.fields, "sizeDelta", Vec2(100.0f));
    if (anchorMin == anchorMax) return own;
    if (!parent) return std::nullopt;
    return *parent * (anchorMax - anchorMin) + own;
  }
  return std::nullopt;
}

std::string Number(float v) { return std::to_string(static_cast<int>(v)); }

void CheckNode(const Template& t, const TemplateNode& node, const std::optional<Vec2>& parentSize,
               std::vector<AssetError>& errors) {
  const std::optional<Vec2> rect = RectSize(node, parentSize);
  for (const ComponentEntry& c : node.components) {
    if (c.type->name != "Image" || !c.fields.is_object()) continue;
    const Json& f = c.fields;
    if (Word(f, "type", "Simple") != "Simple") continue;
    const std::string sprite = Word(f, "sprite", "");
    const SpriteInfo* info = SpriteAtlas::Get().Find(sprite);
    if (!info || info->border <= 0.0f || !rect) continue;
    const Vec2 size = *rect;
    const float shortSide = std::min(size.x, size.y), longSide = std::max(size.x, size.y);
    if (shortSide <= 0.0f || longSide / shortSide <= kMostStretch) continue;
    errors.emplace_back(t.file, c.jsonPath + ".type",
                        "\"Sliced\" (or \"Filled\") for the rounded sprite \"" + sprite + "\" on a " + Number(size.x) +
                            "x" + Number(size.y) + " rectangle: drawn \"Simple\" its round ends stretch into ellipses");
  }
  for (const TemplateNode& child : node.children) CheckNode(t, child, rect, errors);
}

}  // namespace

void ImageChecks::Check(Resources& resources, std::vector<AssetError>& errors) {
  for (const std::string& path : resources.TemplatePaths()) {
    try {
      const Template& t = resources.LoadTemplate(path);
      CheckNode(t, t.root, std::nullopt, errors);
    } catch (const AssetError&) {
      // The templates' own check reports a file that does not load.
    }
  }
}

}  // namespace platform
