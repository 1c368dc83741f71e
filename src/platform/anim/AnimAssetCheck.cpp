/*
 * Checks the animation files under assets and the templates that refer to them, gathering errors
 * in a list instead of stopping at the first. Rig files are read first to learn the bone names,
 * then clips are parsed and their bones compared with those names. Controllers follow, and last
 * the templates, whose Animator and RigBuilder components must name existing files.
 */
#include "platform/anim/AnimAssetCheck.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Template.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Rig.h"
#include "platform/assets/Resources.h"

namespace platform {
namespace {

// Paths relative to `dir` inside assets/, without ".json", sorted.
std::vector<std::string> JsonFilesUnder(const Resources& resources, const std::string& dir) {
  std::vector<std::string> out;
  const std::filesystem::path root = resources.root() / dir;
  std::error_code ec;
  // A missing folder gives an empty list and no error, so a project without clips or rigs passes.
  if (!std::filesystem::is_directory(root, ec)) return out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // The path below root loses its extension: hero/run.json becomes hero/run.
    out.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the order of the errors the same from
  // run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// Turns a thrown AssetError into a list entry so that the next file is still checked. Other
// exceptions pass through.
template <class Fn>
void Collect(std::vector<AssetError>& errors, Fn fn) {
  try {
    fn();
  } catch (const AssetError& e) {
    errors.push_back(e);
  }
}

class AnimChecker {
 public:
  AnimChecker(Resources& resources, std::vector<AssetError>& errors) : r_(resources), errors_(errors) {}

  void Run() {
    // Must run before Clips, which reads the bone names and rigFiles_ gathered here.
    Rigs();
    Clips();
    for (const std::string& path : JsonFilesUnder(r_, "anim/controllers")) Controller("anim/controllers/" + path);
    Templates();
  }

 private:
  void Rigs() {
    for (const std::string& path : JsonFilesUnder(r_, "anim/rig")) {
      Collect(errors_, [&] {
        for (const RigBone& b : RigDefinition::Load(r_, "anim/rig/" + path).bones) rigBones_.insert(b.name);
      });
      // Set outside Collect, so a rig file that fails to load still turns on the bone check for
      // clips.
      rigFiles_ = true;
    }
  }

  void Clips() {
    for (const std::string& path : JsonFilesUnder(r_, "anim/clips")) {
      Collect(errors_, [&] {
        const std::string file = AnimationClip::FileFor(path);
        auto clip = AnimationClip::Parse(r_.LoadJson(file), path, file);
        if (!rigFiles_) return;
        for (const BoneTrack& t : clip->bones) {
          // The names of all rigs form one set, so a bone passes if any rig has it. The first
          // unknown bone throws and ends the check of that clip, so a clip adds at most one error.
          if (rigBones_.count(t.bone)) continue;
          std::string known;
          for (const std::string& b : rigBones_) known += (known.empty() ? "" : ", ") + b;
          throw AssetError(file, "$.bones." + t.bone, "a bone of a rig in anim/rig (known: " + known + ")");
        }
      });
    }
  }

  void Controller(const std::string& path) {
    // Keyed by file name, so a controller named by several templates, or already found in the
    // folder, is parsed and reported once.
    if (!checkedControllers_.insert(animjson::JsonFile(path)).second) return;
    Collect(errors_, [&] {
      const std::string file = animjson::JsonFile(path);
      AnimatorController::Parse(r_.LoadJson(file), path, file, &r_);
    });
  }

  // A string field of a component in a template that must name an existing JSON asset.
  void NamedFile(const Template& t, const ComponentEntry& component, const char* field, const char* what,
                 bool controller) {
    if (!component.fields.is_object() || !component.fields.contains(field) || !component.fields[field].is_string())
      return;
    const std::string path = component.fields[field].get<std::string>();
    // An absent, non-string or empty field is passed over without an error; only a name that is
    // given has to lead to a file.
    if (path.empty()) return;
    const std::string file = animjson::JsonFile(path);
    if (!r_.FileExists(file)) {
      // A missing file is reported at the template's field, where the wrong name stands, and
      // nothing is parsed.
      errors_.emplace_back(t.file, component.jsonPath + "." + field,
                           std::string("an existing ") + what + " (assets/" + file + " is missing)");
      return;
    }
    if (controller) {
      Controller(path);
    } else {
      Collect(errors_, [&] { RigDefinition::Load(r_, path); });
    }
  }

  void Node(const Template& t, const TemplateNode& node) {
    for (const ComponentEntry& component : node.components) {
      if (component.type->name == "Animator") NamedFile(t, component, "controller", "animator controller", true);
      if (component.type->name == "RigBuilder") NamedFile(t, component, "rig", "rig", false);
    }
    // Goes down through the children, so components at any depth of the template are checked.
    for (const TemplateNode& child : node.children) Node(t, child);
  }

  void Templates() {
    for (const std::string& path : r_.TemplatePaths()) {
      try {
        const Template& t = r_.LoadTemplate(path);
        Node(t, t.root);
      } catch (const AssetError&) {
        // A template that does not load is reported by the template check.
      }
    }
  }

  // Both references belong to the caller and must outlive the checker; CheckAnimAssets uses it as
  // a temporary within one statement.
  Resources& r_;
  std::vector<AssetError>& errors_;
  std::set<std::string> rigBones_;
  bool rigFiles_ = false;
  std::set<std::string> checkedControllers_;
};

}  // namespace

void CheckAnimAssets(Resources& resources, std::vector<AssetError>& errors) { AnimChecker(resources, errors).Run(); }

}  // namespace platform
