/*
 * Turns a rig's JSON into one flat list of bones and then into objects under a model. Parse runs
 * DecodeList twice over the same list, bones before attachments, and BuildRig walks the result
 * front to back. That walk relies on the order checked while decoding: a parent comes before
 * whatever hangs from it.
 */
#include "platform/anim/Rig.h"
#include <nlohmann/json.hpp>

#include "platform/anim/AnimJson.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

bool Declared(const std::vector<RigBone>& bones, const std::string& name) {
  for (const RigBone& b : bones) {
    if (b.name == name) return true;
  }
  return false;
}

// Appends to rig.bones, so names and parents are checked against everything decoded so far. An
// attachment can therefore hang from a bone or from an earlier attachment, but cannot reuse
// either's name.
void DecodeList(const Json& doc, const char* key, bool attachment, RigDefinition& rig, DecodeContext& ctx) {
  if (!doc.contains(key)) return;
  PathScope scope(ctx, key);
  const Json& list = doc[key];
  if (!list.is_array()) ctx.Fail("an array of bones {\"name\", \"parent\", \"position\"}");
  for (size_t i = 0; i < list.size(); ++i) {
    PathScope item(ctx, i);
    animjson::ExpectObject(list[i], ctx, {"name", "parent", "position", "rotation", "scale"});
    RigBone bone;
    bone.attachment = attachment;
    animjson::Required(list[i], "name", bone.name, ctx);
    if (bone.name.empty() || Declared(rig.bones, bone.name)) {
      PathScope n(ctx, "name");
      ctx.Fail("a non-empty bone name, used once in the rig");
    }
    animjson::Optional(list[i], "parent", bone.parent, ctx);
    // The bone itself is not in the list yet, so naming itself as parent fails here too, which
    // rules out cycles.
    if (!bone.parent.empty() && !Declared(rig.bones, bone.parent)) {
      PathScope p(ctx, "parent");
      ctx.Fail("a bone listed earlier (\"" + bone.parent + "\" is not)");
    }
    if (attachment && bone.parent.empty()) {
      PathScope p(ctx, "parent");
      ctx.Fail("the bone the attachment hangs from");
    }
    animjson::Optional(list[i], "position", bone.position, ctx);
    animjson::Optional(list[i], "rotation", bone.rotation, ctx);
    animjson::Optional(list[i], "scale", bone.scale, ctx);
    rig.bones.push_back(std::move(bone));
  }
}

}  // namespace

RigDefinition RigDefinition::Parse(const Json& doc, const std::string& file) {
  DecodeContext ctx(file, nullptr);
  animjson::ExpectObject(doc, ctx, {"bones", "attachments"});
  RigDefinition rig;
  if (!doc.contains("bones")) {
    PathScope scope(ctx, "bones");
    ctx.Fail("a value for the required key \"bones\"");
  }
  DecodeList(doc, "bones", false, rig, ctx);
  // An empty array passes the key check above and adds nothing, so it is caught here.
  if (rig.bones.empty()) {
    PathScope scope(ctx, "bones");
    ctx.Fail("at least one bone");
  }
  DecodeList(doc, "attachments", true, rig, ctx);
  return rig;
}

RigDefinition RigDefinition::Load(Resources& resources, const std::string& rigPath) {
  const std::string file = animjson::JsonFile(rigPath);
  return Parse(resources.LoadJson(file), file);
}

Transform* BuildRig(GameObject* model, const std::string& rigPath) {
  Scene& scene = *model->scene();
  const RigDefinition rig = RigDefinition::Load(scene.engine().resources(), rigPath);
  Transform* root = model->transform();
  Transform* first = nullptr;
  for (const RigBone& bone : rig.bones) {
    // Looked up by name at any depth, so an existing bone keeps its place and offsets even if the
    // rig names another parent.
    Transform* t = root->FindDeep(bone.name);
    if (!t) {
      Transform* parent = bone.parent.empty() ? root : root->FindDeep(bone.parent);
      t = scene.CreateGameObject(bone.name, parent)->transform();
      t->SetLocalPosition(bone.position);
      t->SetLocalRotation(bone.rotation);
      t->SetLocalScale(bone.scale);
    }
    // Set for a bone that already existed as well. The first entry cannot have a parent, since
    // none is listed before it, so a parsed rig always yields a root.
    if (!first && bone.parent.empty()) first = t;
  }
  return first;
}

}  // namespace platform
