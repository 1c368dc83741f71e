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
//
// A loaded template keeps a prototype: its tree decoded once into a scene of its own that
// never runs. Spawns copy the prototype's decoded values instead of decoding the JSON again.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Codec.h"
#include "platform/assets/FactoryRegistry.h"

namespace platform {

class GameObject;
class Scene;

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
  GameObject* prototype = nullptr;  // this node in the template's prototype, once built
};

class Template {
 public:
  std::string path;  // resource path, "items/3Crowbar"
  std::string file;  // file it came from, for messages
  TemplateNode root;
  std::unique_ptr<Scene> prototypeScene;  // owns the prototype; null until one is built
  size_t objectCount = 0;                 // objects and components in the tree, for reserving
  size_t componentCount = 0;

  Template();
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;
};

}  // namespace platform
