#pragma once
// The resource registry: designer data under the assets folder, loaded once and cached.
// Templates live in assets/templates/<path>.json and are loaded by resource path; other
// JSON assets (clips, controllers, sounds, settings) by their file path inside assets/.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
class Scene;
class GameObject;
class Transform;
class Template;
class CloneMap;
struct TemplateNode;

class Resources {
 public:
  Resources(Engine& engine, std::filesystem::path root);
  ~Resources();

  const std::filesystem::path& root() const { return root_; }
  bool TemplateExists(const std::string& path) const;
  // Parses and validates (by building it once into a scratch scene); throws AssetError.
  const Template& LoadTemplate(const std::string& path);
  // The template's JSON with its "extends" chain applied, undecoded: for a cheap look at a few
  // designer values without building the template. Throws AssetError.
  Json ResolvedTemplateJson(const std::string& path);
  // A JSON document by its path inside assets/ ("physics.json", "anim/clips/Jab.json").
  const Json& LoadJson(const std::string& file);
  bool FileExists(const std::string& file) const;
  // Every template path under assets/templates, sorted.
  std::vector<std::string> TemplatePaths() const;
  // Assets a decoder has checked in full once (a clip parsed, say): the check then runs once
  // per file instead of on every spawn.
  bool Checked(const std::string& key) const { return checked_.count(key) > 0; }
  void MarkChecked(const std::string& key) { checked_.insert(key); }
  // Looks and reads in the assets folder so far; whatever is cached costs none.
  unsigned long long fileSystemCalls() const { return fileSystemCalls_; }

  // Builds the template's tree into the scene; in a live scene it is made live at once.
  GameObject* Instantiate(const Template& t, Scene& scene, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, Scene& scene, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);

  // Facades over the current engine: instantiate into the active scene.
  static GameObject* Spawn(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);
  static GameObject* Spawn(const std::string& path, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);
  static const Template& Load(const std::string& path);

 private:
  struct PendingCopy;
  Json ResolveExtends(const std::string& path, std::vector<std::string>& chain);
  TemplateNode ParseNode(const Json& j, DecodeContext& ctx, bool isRoot);
  static GameObject* CreateNodeObject(const TemplateNode& node, Scene& scene, Transform* parent);
  GameObject* Build(const TemplateNode& node, Scene& scene, Transform* parent, DecodeContext& ctx);
  // A copy of the template's prototype (decoding its JSON when it has none).
  GameObject* Make(const Template& t, Scene& scene, Transform* parent, const Vec3* position, const Quat* rotation);
  GameObject* BuildCopy(const TemplateNode& node, Scene& scene, Transform* parent, CloneMap& map,
                        std::vector<PendingCopy>& copies);
  std::filesystem::path TemplateFile(const std::string& path) const;
  // Whether assets/<file> is a regular file, looked up once.
  bool IsFile(const std::string& file) const;

  Engine& engine_;
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Template>> templates_;
  std::map<std::string, std::unique_ptr<Json>> json_;
  mutable std::unordered_map<std::string, bool> isFile_;
  std::set<std::string> checked_;
  mutable unsigned long long fileSystemCalls_ = 0;
};

}  // namespace platform
