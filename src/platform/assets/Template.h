#pragma once
// A parsed, validated template: an object tree with components and their designer values.
//
// File layout (assets/templates/<path>.json):
//   { "name": "Enemy", "tag": "Enemy", "layer": "Fighter", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//     "components": [ { "type": "CharacterControl", "fields": { ... } } ],
//     "children": [ { ...same shape... } ],
//     "extends": "Fighters/Base" }
// "extends" (root only) starts from another template: the root's name, tag, layer, active
// flag and transform are replaced when given; each listed component whose type the base
// root already has merges its fields over the base's (objects merge key by key, other
// values replace); other components are added; "children" replaces the base's children.
#include <string>
#include <vector>

#include "platform/assets/Codec.h"
#include "platform/assets/FactoryRegistry.h"

namespace platform {

struct ComponentEntry {
  const ComponentRegistry::Info* type = nullptr;
  Json fields;
  std::string jsonPath;  // of the component's "fields" in its file
};

struct TemplateNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation = Identity();
  Vec3 scale{1.0f};
  std::vector<ComponentEntry> components;
  std::vector<TemplateNode> children;
};

class Template {
 public:
  std::string path;  // resource path, "items/3Crowbar"
  std::string file;  // file it came from, for messages
  TemplateNode root;
};

}  // namespace platform
