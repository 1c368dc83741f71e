/*
 * Loads templates from JSON and builds object trees from them. The first load of a path merges its
 * "extends" chain, parses the result into nodes, and decodes it once into a scene of its own,
 * which is kept as the prototype. Later instances skip the JSON: they create the same objects and
 * components, then copy the designer values across, with references pointed into the new tree.
 * Templates, JSON documents and file checks are cached by path, and nothing here drops an entry.
 * Bad data surfaces as an AssetError with the file and the place in it.
 */
#include "platform/assets/Resources.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/CloneMap.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonReader.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// `file` is what gets opened and `shown` is the name put in errors. Reader errors are rethrown as
// AssetError, so callers handle one type for both a missing file and broken JSON.
Json ReadJsonFile(const std::filesystem::path& file, const std::string& shown) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(shown, "$", "a readable JSON file (it is missing or unreadable)");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return JsonReader::Parse(buffer.str(), shown);
  } catch (const JsonReadError& e) {
    throw AssetError(shown, e.where(), "valid JSON (" + e.problem + ")");
  }
}

// Objects merge key by key; anything else replaces.
void MergeInto(Json& base, const Json& over) {
  // {"a": 1, "b": {"c": 2}} overlaid with {"b": {"d": 3}} gives {"a": 1, "b": {"c": 2, "d": 3}}.
  // Arrays are not joined: an overriding list of one item replaces an inherited list of three.
  if (!base.is_object() || !over.is_object()) {
    base = over;
    return;
  }
  for (auto it = over.begin(); it != over.end(); ++it) {
    if (base.contains(it.key())) {
      MergeInto(base[it.key()], it.value());
    } else {
      base[it.key()] = it.value();
    }
  }
}

// The "type" of a component entry, when it is one.
const std::string* TypeName(const Json& component) {
  // The result points into `component` itself, so it is good only while that JSON value exists
  // unchanged.
  if (!component.is_object()) return nullptr;
  auto it = component.find("type");
  return it != component.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

const char* const kNodeKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                 "rotation", "scale", "components", "children", "extends"};

// Walks the parsed nodes and the objects built from them side by side, pairing node child i with
// transform child i. This holds only while Build creates children in node order and nothing else
// adds any. The counts size later copies: a root with two components and a child with one add 2
// objects and 3 components.
void LinkPrototype(TemplateNode& node, GameObject& object, size_t& objects, size_t& components) {
  node.prototype = &object;
  ++objects;
  components += node.components.size();
  const Transform& t = *object.transform();
  for (size_t i = 0; i < node.children.size(); ++i) {
    LinkPrototype(node.children[i], *t.GetChild(static_cast<int>(i))->gameObject(), objects, components);
  }
}

}  // namespace

// A component of the copy and the prototype component it takes its values from.
struct Resources::PendingCopy {
  // Points into the registry's std::map, where an entry keeps its address when other types are
  // added.
  const ComponentRegistry::Info* type;
  const Component* from;
  Component* to;
};

Template::Template() = default;
Template::~Template() = default;

Resources::Resources(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {}

Resources::~Resources() = default;

// "items/3Crowbar" becomes templates/items/3Crowbar.json under the root folder.
std::filesystem::path Resources::TemplateFile(const std::string& path) const {
  return root_ / "templates" / (path + ".json");
}

bool Resources::TemplateExists(const std::string& path) const {
  // Two dots anywhere in the path are refused, which keeps a name from climbing out of the folder.
  if (path.empty() || path.find("..") != std::string::npos) return false;
  return IsFile("templates/" + path + ".json");
}

bool Resources::FileExists(const std::string& file) const {
  if (file.empty() || file.find("..") != std::string::npos) return false;
  return IsFile(file);
}

bool Resources::IsFile(const std::string& file) const {
  // Designer data names the same few files again and again (every spawn checks its
  // template references): the assets folder does not change under a running game.
  if (auto it = isFile_.find(file); it != isFile_.end()) return it->second;
  std::error_code ec;
  ++fileSystemCalls_;
  // With the error code overload, a failed lookup counts as not found instead of throwing. The
  // answer is cached either way, so a file added after a miss stays missing for this object.
  const bool found = std::filesystem::is_regular_file(root_ / file, ec);
  isFile_.emplace(file, found);
  return found;
}

const Json& Resources::LoadJson(const std::string& file) {
  if (auto it = json_.find(file); it != json_.end()) return *it->second;
  if (file.find("..") != std::string::npos) throw AssetError(file, "$", "a path inside the assets folder");
  ++fileSystemCalls_;
  // A read that throws leaves no cache entry, and the next call tries again. The document sits
  // behind a pointer, so references handed out earlier survive later additions to the cache.
  auto doc = std::make_unique<Json>(ReadJsonFile(root_ / file, file));
  return *json_.emplace(file, std::move(doc)).first->second;
}

std::vector<std::string> Resources::TemplatePaths() const {
  std::vector<std::string> paths;
  const std::filesystem::path dir = root_ / "templates";
  std::error_code ec;
  ++fileSystemCalls_;
  if (!std::filesystem::is_directory(dir, ec)) return paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Turns a file into the form LoadTemplate takes: templates/items/3Crowbar.json gives
    // "items/3Crowbar", with forward slashes on every platform.
    std::string rel = std::filesystem::relative(entry.path(), dir).replace_extension().generic_string();
    paths.push_back(rel);
  }
  // Directory iteration has no fixed order; sorting makes the list the same on each run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

Json Resources::ResolvedTemplateJson(const std::string& path) {
  std::vector<std::string> chain;
  return ResolveExtends(path, chain);
}

Json Resources::ResolveExtends(const std::string& path, std::vector<std::string>& chain) {
  const std::string shown = "templates/" + path + ".json";
  // A template names at most one base, so the chain is a straight line and a repeated path means a
  // loop. If A extends B and B extends A, the chain holds A and B when A comes up again, and the
  // error names A's file. Without this test the recursion would not end.
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
    throw AssetError(shown, "$.extends", "a template that does not extend itself");
  }
  if (!TemplateExists(path)) throw AssetError(shown, "$", "an existing template file");
  chain.push_back(path);
  ++fileSystemCalls_;
  Json doc = ReadJsonFile(TemplateFile(path), shown);
  if (!doc.is_object()) throw AssetError(shown, "$", "an object describing the template's root");
  if (!doc.contains("extends")) return doc;
  if (!doc["extends"].is_string()) throw AssetError(shown, "$.extends", "a template path");
  // The base is resolved completely, its own bases included, before this document is laid over it,
  // so the template nearest to the requested one wins.
  Json base = ResolveExtends(doc["extends"].get<std::string>(), chain);
  // These keys replace the inherited value whole. A template that lists "children" therefore loses
  // all inherited children, while one that omits the key keeps them.
  for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale", "children"}) {
    if (doc.contains(key)) base[key] = doc[key];
  }
  if (doc.contains("components")) {
    if (!doc["components"].is_array()) throw AssetError(shown, "$.components", "an array of components");
    // Indexing creates a null entry when the base has no components, and the next line makes it an
    // array.
    Json& baseComponents = base["components"];
    if (!baseComponents.is_array()) baseComponents = Json::array();
    for (const Json& c : doc["components"]) {
      // Entries whose type is not a name are left for the node check to report.
      auto same = std::find_if(baseComponents.begin(), baseComponents.end(), [&](const Json& b) {
        return TypeName(b) && TypeName(c) && *TypeName(b) == *TypeName(c);
      });
      // Components are matched by type name, so an override gives only the fields it changes:
      // inherited fields a = 1 and b = 2 with an override b = 3 end as a = 1 and b = 3. Entries
      // appended in this loop are searched too, so a second entry of a new type merges into the
      // first.
      if (same != baseComponents.end()) {
        MergeInto(*same, c);
      } else {
        baseComponents.push_back(c);
      }
    }
  }
  return base;
}

// Checks the shape of a node and looks up its component types, but leaves component fields as
// JSON. Build decodes them later, when there is a component to write into.
TemplateNode Resources::ParseNode(const Json& j, DecodeContext& ctx, bool isRoot) {
  if (!j.is_object()) ctx.Fail("an object describing a scene object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const bool known =
        std::any_of(std::begin(kNodeKeys), std::end(kNodeKeys), [&](const char* k) { return it.key() == k; });
    // Unknown keys are errors, so that a misspelt key is reported instead of silently having no
    // effect.
    if (!known || (it.key() == "extends" && !isRoot)) {
      PathScope scope(ctx, it.key());
      ctx.Fail("one of name, tag, layer, active, position, rotation, scale, components, children");
    }
  }
  TemplateNode node;
  auto field = [&](const char* key, auto& out) {
    // An absent key keeps the default of TemplateNode. The test must come before j[key], because
    // indexing a const JSON object with a missing key is undefined.
    if (!j.contains(key)) return;
    PathScope scope(ctx, key);
    Decode(j[key], out, ctx);
  };
  field("name", node.name);
  field("tag", node.tag);
  field("active", node.active);
  field("position", node.position);
  field("rotation", node.rotation);
  field("scale", node.scale);
  if (j.contains("layer")) {
    PathScope scope(ctx, "layer");
    std::string layer;
    Decode(j["layer"], layer, ctx);
    node.layer = LayerMask::NameToLayer(layer);
    // Designer data names the layer and the node stores its number; a negative number means the
    // name is unknown.
    if (node.layer < 0) {
      std::string known;
      for (const std::string& n : LayerMask::Names()) known += (known.empty() ? "" : ", ") + n;
      ctx.Fail("a layer name (known: " + known + ")");
    }
  }
  if (j.contains("components")) {
    PathScope scope(ctx, "components");
    const Json& list = j["components"];
    if (!list.is_array()) ctx.Fail("an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope item(ctx, i);
      const Json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Fail("an object {\"type\": name, \"fields\": {...}}");
      }
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") {
          PathScope scope2(ctx, it.key());
          ctx.Fail("only \"type\" and \"fields\" in a component");
        }
      }
      ComponentEntry entry;
      entry.type = ComponentRegistry::Find(c["type"].get<std::string>());
      if (!entry.type) {
        PathScope scope2(ctx, "type");
        ctx.Fail("a registered component type (\"" + c["type"].get<std::string>() + "\" is not one)");
      }
      // Without "fields" the decoder still gets an empty object, so a missing required field is
      // reported and not skipped.
      entry.fields = c.contains("fields") ? c["fields"] : Json::object();
      PathScope f(ctx, "fields");
      // Saved because the path scopes are gone by the time Build decodes the fields. The first
      // component of the second child gets "$.children[1].components[0].fields".
      entry.jsonPath = ctx.Path();
      node.components.push_back(std::move(entry));
    }
  }
  if (j.contains("children")) {
    PathScope scope(ctx, "children");
    const Json& list = j["children"];
    if (!list.is_array()) ctx.Fail("an array of child objects");
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope item(ctx, i);
      node.children.push_back(ParseNode(list[i], ctx, false));
    }
  }
  return node;
}

// The object of one template node, with its name, tag, layer, pose and active flag, its hooks
// held until the tree is made live.
GameObject* Resources::CreateNodeObject(const TemplateNode& node, Scene& scene, Transform* parent) {
  GameObject* o = scene.CreateGameObject(node.name, parent, true);
  o->tag = node.tag;
  o->layer = node.layer;
  o->transform()->SetLocalPosition(node.position);
  o->transform()->SetLocalRotation(node.rotation);
  o->transform()->SetLocalScale(node.scale);
  o->SetActive(node.active);
  return o;
}

// Decodes values as it builds, which works because object references are only queued in ctx. They
// cannot be resolved until the whole tree exists, so the caller must run the fixups afterwards.
GameObject* Resources::Build(const TemplateNode& node, Scene& scene, Transform* parent, DecodeContext& ctx) {
  GameObject* o = CreateNodeObject(node, scene, parent);
  for (const ComponentEntry& entry : node.components) {
    Component* c = o->Attach(entry.type->create());
    // ctx has no pushed keys at this point, so the saved path becomes the prefix of an error, as
    // in "$.components[0].fields._health".
    ctx.SetBasePath(entry.jsonPath);
    entry.type->decode(entry.fields, *c, ctx);
  }
  for (const TemplateNode& child : node.children) Build(child, scene, o->transform(), ctx);
  return o;
}

// Creates the objects and empty components of a copy, and records in `map` which original each one
// stands for. Values are not copied here but queued in `copies`. The node must already be linked
// to its prototype.
GameObject* Resources::BuildCopy(const TemplateNode& node, Scene& scene, Transform* parent, CloneMap& map,
                                 std::vector<PendingCopy>& copies) {
  const GameObject& proto = *node.prototype;
  GameObject* o = CreateNodeObject(node, scene, parent);
  map.Add(&proto, o);
  map.Add(proto.transform(), o->transform());
  for (size_t i = 0; i < node.components.size(); ++i) {
    const ComponentEntry& entry = node.components[i];
    Component* c = o->Attach(entry.type->create());
    // Node component i must be prototype component i, which holds because Build attaches them in
    // this same order.
    const Component* from = proto.components()[i].get();
    map.Add(from, c);
    copies.push_back({entry.type, from, c});
  }
  for (const TemplateNode& child : node.children) BuildCopy(child, scene, o->transform(), map, copies);
  return o;
}

// Copies the prototype when the template has one and decodes the JSON otherwise, as happens while
// LoadTemplate is making that prototype. A null position or rotation leaves the root with the
// template's own.
GameObject* Resources::Make(const Template& t, Scene& scene, Transform* parent, const Vec3* position,
                            const Quat* rotation) {
  GameObject* root = nullptr;
  if (t.root.prototype) {
    // Every object first, then the values: a reference may name an object built after it.
    CloneMap map;
    map.Reserve(t.objectCount, t.componentCount);
    std::vector<PendingCopy> copies;
    copies.reserve(t.componentCount);
    root = BuildCopy(t.root, scene, parent, map, copies);
    // By now the map knows every object and component of the copy. Run earlier, a reference to an
    // object not yet built would be mapped to null.
    for (const PendingCopy& c : copies) c.type->copy(*c.from, *c.to, map);
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
  } else {
    DecodeContext ctx(t.file, this);
    root = Build(t.root, scene, parent, ctx);
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    ctx.RunFixups(*root->transform());
  }
  // Comes last, so that hooks find values and references in place and the root at its requested
  // pose.
  if (scene.live()) scene.Awaken(root);
  return root;
}

const Template& Resources::LoadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return *it->second;
  auto t = std::make_unique<Template>();
  t->path = path;
  t->file = "templates/" + path + ".json";
  std::vector<std::string> chain;
  const Json doc = ResolveExtends(path, chain);
  DecodeContext ctx(t->file, this);
  t->root = ParseNode(doc, ctx, true);
  // Decoding every component once checks every designer value; the tree it makes is kept as
  // the prototype that spawns copy.
  auto scene = std::make_unique<Scene>(engine_, "prototype:" + path);
  // No prototype is linked yet, so this takes the decoding branch of Make. If a value is bad, the
  // exception discards the unfinished template and its scene, nothing is cached, and the next load
  // starts afresh.
  GameObject* root = Instantiate(*t, *scene);
  LinkPrototype(t->root, *root, t->objectCount, t->componentCount);
  // The nodes hold plain pointers to objects in this scene, so the template must keep it for as
  // long as copies are made.
  t->prototypeScene = std::move(scene);
  return *templates_.emplace(path, std::move(t)).first->second;
}

GameObject* Resources::Instantiate(const Template& t, Scene& scene, Transform* parent) {
  return Make(t, scene, parent, nullptr, nullptr);
}

GameObject* Resources::Instantiate(const Template& t, Scene& scene, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
  return Make(t, scene, parent, &position, &rotation);
}

GameObject* Resources::Spawn(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Spawn(prefab.path, position, rotation, parent);
}

// Builds into the active scene of the current engine. The first spawn of a path also reads and
// decodes its template, so it costs more than later ones and can throw AssetError; loading
// beforehand avoids both.
GameObject* Resources::Spawn(const std::string& path, const Vec3& position, const Quat& rotation, Transform* parent) {
  Engine& e = Engine::Current();
  return e.resources().Instantiate(e.resources().LoadTemplate(path), e.activeScene(), position, rotation, parent);
}

const Template& Resources::Load(const std::string& path) { return Engine::Current().resources().LoadTemplate(path); }

const Template& Prefab::Load() const { return Engine::Current().resources().LoadTemplate(path); }

void Codec<Prefab>::Decode(const Json& j, Prefab& out, DecodeContext& ctx) {
  if (j.is_null()) {
    out.path.clear();
    return;
  }
  if (!j.is_string()) ctx.Fail("a template path (string) or null");
  out.path = j.get<std::string>();
  // Only the file's existence is checked, not its content: loading it here would recurse without
  // end for two templates that name each other. An empty path means unset and passes, and a
  // context without Resources skips the check.
  if (!out.path.empty() && ctx.resources() && !ctx.resources()->TemplateExists(out.path)) {
    ctx.Fail("the path of an existing template (\"" + out.path + "\" has no file templates/" + out.path + ".json)");
  }
}

}  // namespace platform
