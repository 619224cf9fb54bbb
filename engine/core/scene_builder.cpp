/*
 * Builds trees of scene objects from JSON, and copies live objects by writing them to JSON and
 * building from that. A scene load first collects the object entries of the file and its includes,
 * then merges templates and builds each object, and last runs the fixups, so a reference may name
 * an object that is built later. ctx_ holds the current file, object path and field for error
 * messages, so each step has to set them and nested builds have to put them back.
 */
#include "engine/core/scene_builder.h"

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/field_traits.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/scene_writer.h"

namespace eng {

namespace {

// Every problem at once, in scene order, so one load names all of them.
void ReportLoadProblems(const SceneObject& obj) {
  for (auto& c : obj.components())
    if (std::string problem = c->LoadProblem(); !problem.empty()) Log::Error(obj.path() + ": " + problem);
  for (auto& ch : obj.children()) ReportLoadProblems(*ch);
}

}  // namespace

namespace {
// The keys buildObject accepts. A new key must be added here too, or objects that use it are
// refused.
const char* kObjectKeys[] = {"name",     "id",       "template", "tag",        "active",
                             "position", "rotation", "scale",    "components", "children"};

bool IsObjectKey(const std::string& k) {
  for (const char* o : kObjectKeys)
    if (k == o) return true;
  return false;
}

// A text member of a file's object, or "" when it is missing or not a text: the merges below
// must not throw on what the builder then reports with the file, object and field.
std::string TextMember(const json& j, const char* key) {
  if (!j.is_object()) return "";
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Merges lists of components by type (n-th of a type with n-th of the same type).
json MergeComponents(const json& base, const json& over) {
  // When either side is not a list the override is passed on unchanged, so buildObject reports a
  // wrong type.
  if (!base.is_array() || !over.is_array()) return over;
  json out = base;
  for (auto& oc : over) {
    std::string type = TextMember(oc, "type");
    if (!oc.is_object() || type.empty()) {
      out.push_back(oc);  // the builder names what is wrong with it
      continue;
    }
    // nth is this override's place among those of its type. With a base of A, B, A, the second A
    // of the override has nth 1 and merges into the base's third entry; a third A finds no partner
    // and is appended.
    int nth = 0;
    for (auto& prev : over) {
      if (&prev == &oc) break;
      if (TextMember(prev, "type") == type) ++nth;
    }
    int seen = 0;
    bool merged = false;
    for (size_t i = 0; i < out.size(); ++i) {
      if (!out[i].is_object() || TextMember(out[i], "type") != type) continue;
      if (seen++ == nth) {
        for (auto& [k, v] : oc.items()) out[i][k] = v;
        merged = true;
        break;
      }
    }
    if (!merged) out.push_back(oc);
  }
  return out;
}

// The first child with the same name takes the override. An override that names its own template
// is appended instead, even beside a child of that name.
json MergeChildren(const json& base, const json& over) {
  if (!base.is_array() || !over.is_array()) return over;
  json out = base;
  for (auto& oc : over) {
    bool merged = false;
    std::string name = TextMember(oc, "name");
    if (!name.empty() && !oc.contains("template"))
      for (auto& bc : out)
        if (bc.is_object() && TextMember(bc, "name") == name) {
          // The base child may still name a template; that key survives the merge and is expanded
          // when the child is built.
          bc = MergeObject(bc, oc);
          merged = true;
          break;
        }
    if (!merged) out.push_back(oc);
  }
  return out;
}
}  // namespace

// Lists of components and children merge only if the base has them. Other values are replaced
// whole: position [1, 2, 3] overridden by [5, 0] becomes [5, 0].
json MergeObject(const json& base, const json& over) {
  if (!base.is_object() || !over.is_object()) return over;
  json out = base;
  for (auto& [k, v] : over.items()) {
    if (k == "components" && out.contains(k))
      out[k] = MergeComponents(out[k], v);
    else if (k == "children" && out.contains(k))
      out[k] = MergeChildren(out[k], v);
    else
      out[k] = v;
  }
  return out;
}

json SceneBuilder::readFile(const std::string& file) {
  std::string path = file;
  // No separator is added, so the scenes folder has to end with one.
  if (!path.empty() && path[0] != '/') path = engine_.scenes().scenesFolder() + path;
  json j;
  std::string error;
  bool missing = false;
  if (!ReadJsonFileWithin(path, JsonLimits::Scene(), /*allowComments=*/true, j, error, &missing)) {
    if (missing) throw LoadError(file + ": cannot read the scene file");
    throw LoadError(file + ": malformed scene file: " + error);
  }
  return j;
}

// Appends entries in build order: those of the "include" list first, then the file's own, with
// inline includes spliced in place. If a file includes b and lists X, {"include": c}, Y, the
// result is b's objects, X, c's objects, Y.
void SceneBuilder::collectFile(const std::string& file, std::vector<Entry>& out) {
  // The stack holds only the chain being collected, so two includes of one file side by side both
  // work.
  for (auto& f : includeStack_)
    if (f == file) throw LoadError(file + ": includes itself");
  includeStack_.push_back(file);
  auto j = std::make_shared<const json>(readFile(file));
  files_.push_back(j);
  if (!j->is_object()) throw LoadError(file + ": a scene file holds one JSON object");
  for (auto& [k, v] : j->items())
    if (k != "templates" && k != "include" && k != "objects" && k != "name" && k != "comment")
      throw LoadError(file + ": unknown key \"" + k + "\"");
  if (j->contains("templates")) {
    if (!(*j)["templates"].is_object()) throw LoadError(file + ": \"templates\" must be an object");
    // Included files are read after this, so their template of the same name replaces this one.
    // Objects are built after collecting, so they may also use templates from files included
    // later.
    for (auto& [k, v] : (*j)["templates"].items()) templates_[k] = v;
  }
  if (j->contains("include")) {
    if (!(*j)["include"].is_array()) throw LoadError(file + ": \"include\" lists file names");
    for (auto& inc : (*j)["include"]) {
      if (!inc.is_string()) throw LoadError(file + ": \"include\" lists file names");
      collectFile(inc.get<std::string>(), out);
    }
  }
  if (j->contains("objects")) {
    const json& list = (*j)["objects"];
    if (!list.is_array()) throw LoadError(file + ": \"objects\" must be a list");
    for (auto& o : list) {
      // Only an object with this single key is a splice; with other keys beside it, buildObject
      // refuses "include" as unknown.
      if (o.is_object() && o.size() == 1 && o.contains("include") && o["include"].is_string())
        collectFile(o["include"].get<std::string>(), out);
      else
        out.push_back({j, &o, file});
    }
  }
  includeStack_.pop_back();
}

// The result refers to obj, a stored template or storage, so storage must outlive its use. Chains
// resolve from the far end: if the object uses A and A uses B, A is merged over B first, then the
// object's own keys over that.
const json& SceneBuilder::expandTemplate(const json& obj, int depth, json& storage) {
  if (!obj.is_object() || !obj.contains("template")) return obj;
  // A template that uses itself would recurse without end; it stops here at depth 17.
  if (depth > 16) throw LoadError(ctx_.where() + ": templates nest too deep (a template uses itself?)");
  if (!obj["template"].is_string()) ctx_.fail("\"template\" must be a template name");
  std::string name = obj["template"].get<std::string>();
  if (!templates_.contains(name)) ctx_.fail("unknown template \"" + name + "\"");
  if (!templates_[name].is_object()) ctx_.fail("template \"" + name + "\" is not an object");
  json baseStorage;
  const json& base = expandTemplate(templates_[name], depth + 1, baseStorage);
  json over = obj;
  over.erase("template");
  storage = MergeObject(base, over);
  return storage;
}

void SceneBuilder::buildChildren(SceneObject& obj, const json& list) {
  std::string myPath = ctx_.objectPath;
  for (auto& c : list) {
    if (c.is_object() && c.size() == 1 && c.contains("include") && c["include"].is_string()) {
      // An included file's objects become children here.
      std::vector<Entry> entries;
      std::string saved = ctx_.file;
      collectFile(c["include"].get<std::string>(), entries);
      for (auto& e : entries) {
        ctx_.file = e.fileName;
        obj.addChild(buildObject(*e.object, myPath));
      }
      ctx_.file = saved;
    } else {
      obj.addChild(buildObject(c, myPath));
    }
    ctx_.objectPath = myPath;
  }
}

// Builds one object with its components, then its subtree through buildChildren. The caller owns
// the result, whose references stay unresolved until the fixups run.
std::unique_ptr<SceneObject> SceneBuilder::buildObject(const json& src, const std::string& parentPath) {
  // The name may come from a template, so errors before the expansion show a path such as
  // "Root/?".
  ctx_.objectPath = parentPath.empty() ? "?" : parentPath + "/?";
  ctx_.field.clear();
  if (!src.is_object()) ctx_.fail("an object must be a JSON object");
  json storage;
  const json& j = expandTemplate(src, 0, storage);
  std::string name = "GameObject";
  if (auto it = j.find("name"); it != j.end()) {
    ctx_.field = "name";
    if (!it->is_string()) ctx_.fail(std::string("expected a text, got ") + JsonTypeName(*it));
    name = it->get<std::string>();
  }
  ctx_.field.clear();
  ctx_.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  for (auto& [k, v] : j.items())
    if (!IsObjectKey(k)) ctx_.fail("unknown key \"" + k + "\"");

  auto obj = std::make_unique<SceneObject>(name);
  auto num = [&](const char* key, const json& v) {
    if (!v.is_number()) {
      ctx_.field = key;
      ctx_.fail("expected a number");
    }
    return v.get<float>();
  };
  if (j.contains("tag")) {
    ctx_.field = "tag";
    if (!j["tag"].is_string()) ctx_.fail("expected a text");
    obj->setTag(j["tag"].get<std::string>());
  }
  if (j.contains("active")) {
    ctx_.field = "active";
    if (!j["active"].is_boolean()) ctx_.fail("expected true or false");
    obj->setActive(j["active"].get<bool>());
  }
  if (j.contains("position")) {
    ctx_.field = "position";
    Vec3 p;
    FieldTraits<Vec3>::read(j["position"], p, ctx_);
    obj->transform().setLocalPosition(p);
  }
  if (j.contains("rotation")) {
    ctx_.field = "rotation";
    Vec3 r;
    if (j["rotation"].is_number())
      r = {0, 0, num("rotation", j["rotation"])};
    else
      FieldTraits<Vec3>::read(j["rotation"], r, ctx_);
    obj->transform().setLocalEulerAngles(r);
  }
  if (j.contains("scale")) {
    ctx_.field = "scale";
    Vec3 s{1, 1, 1};
    if (j["scale"].is_number()) {
      float v = num("scale", j["scale"]);
      s = {v, v, v};
    } else {
      FieldTraits<Vec3>::read(j["scale"], s, ctx_);
      // A list of two leaves z unscaled: [2, 3] gives (2, 3, 1).
      if (j["scale"].size() == 2) s.z = 1;
    }
    obj->transform().setLocalScale(s);
  }
  ctx_.field.clear();
  if (j.contains("id")) {
    ctx_.field = "id";
    if (!j["id"].is_string()) ctx_.fail(std::string("expected a text, got ") + JsonTypeName(j["id"]));
    // The raw pointer stays valid when the unique_ptr is later moved into its parent or scene.
    ids_.emplace_back(j["id"].get<std::string>(), obj.get());
    ctx_.field.clear();
  }
  if (j.contains("components")) {
    if (!j["components"].is_array()) ctx_.fail("\"components\" must be a list");
    for (auto& c : j["components"]) readComponent(*obj, c);
  }
  ctx_.field.clear();
  if (j.contains("children")) {
    if (!j["children"].is_array()) ctx_.fail("\"children\" must be a list");
    buildChildren(*obj, j["children"]);
  }
  return obj;
}

// Fields go through their registered readers, but "enabled" is set here because it belongs to the
// component base. A type that has no create function counts as unknown.
void SceneBuilder::readComponent(SceneObject& obj, const json& j) {
  ctx_.field.clear();
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    ctx_.fail("a component needs a \"type\"");
  std::string type = j["type"].get<std::string>();
  const TypeInfo* info = engine_.types().find(type);
  if (!info || !info->create) ctx_.fail("unknown component type \"" + type + "\"");
  Component* c = obj.addComponent(info->create(), info);
  for (auto& [k, v] : j.items()) {
    if (k == "type") continue;
    ctx_.field = type + "." + k;
    if (k == "enabled") {
      if (!v.is_boolean()) ctx_.fail("expected true or false");
      c->setEnabled(v.get<bool>());
      continue;
    }
    const FieldInfo* f = info->findField(k);
    if (!f) ctx_.fail("unknown field");
    f->read(c, v, ctx_);
  }
  ctx_.field.clear();
}

// Resolves references of a scene being built: its own objects, then kept ones.
class LoadResolver : public Resolver {
 public:
  LoadResolver(Engine& e, const std::vector<std::unique_ptr<SceneObject>>* roots, SceneObject* copyRoot,
               const std::vector<std::pair<std::string, SceneObject*>>& ids)
      : engine_(e), roots_(roots), copyRoot_(copyRoot), ids_(ids) {}
  // The first character picks the form: '#' an id, with this build's ids tried first, '$' a
  // handle, '.' a place inside a copy. The rest are paths, and null means no match.
  SceneObject* resolve(const std::string& ref) override {
    if (ref.empty()) return nullptr;
    if (ref[0] == '#') {
      for (auto& [id, o] : ids_)
        if (id == ref.substr(1)) return o;
      return engine_.scenes().find(ref);
    }
    if (ref[0] == '$') return ResolveHandleRef(ref);
    if (ref[0] == '.' && copyRoot_) {
      SceneObject* o = copyRoot_;
      // "./0/2" becomes "0/2": child 0 of the copy's root, then child 2 of that. A lone "." gives
      // the root itself. stoi throws on a part that is not a number, which makes Copy fail.
      std::stringstream ss(ref.size() > 2 ? ref.substr(2) : "");
      std::string part;
      while (o && std::getline(ss, part, '/')) o = o->child(std::stoi(part));
      return o;
    }
    if (roots_) {
      size_t slash = ref.find('/');
      std::string first = ref.substr(0, slash);
      for (auto& r : *roots_) {
        // Roots may share a name, so one that lacks the rest of the path does not end the search.
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        if (SceneObject* f = r->find(ref.substr(slash + 1))) return f;
      }
    }
    if (SceneObject* k = engine_.scenes().kept().findPath(ref)) return k;
    if (SceneObject* a = engine_.scenes().active() ? engine_.scenes().active()->findPath(ref) : nullptr)
      return a;
    return nullptr;
  }

 private:
  Engine& engine_;
  const std::vector<std::unique_ptr<SceneObject>>* roots_;
  SceneObject* copyRoot_;
  const std::vector<std::pair<std::string, SceneObject*>>& ids_;
};

// Expects a fresh builder: ctx_ is reset here, but templates_, ids_ and files_ keep what an
// earlier call put in.
void SceneBuilder::buildScene(const std::string& file, Scene& scene,
                              std::vector<std::pair<std::string, Ref<SceneObject>>>& idsOut) {
  ctx_ = ReadContext{};
  ctx_.engine = &engine_;
  ctx_.file = file;
  try {
    std::vector<Entry> entries;
    collectFile(file, entries);
    for (auto& e : entries) {
      ctx_.file = e.fileName;
      scene.addRoot(buildObject(*e.object, ""), false);
    }
    LoadResolver resolver(engine_, &scene.roots(), nullptr, ids_);
    for (auto& fix : ctx_.fixups) fix(resolver);
    for (auto& r : scene.roots()) ReportLoadProblems(*r);
  } catch (const LoadError&) {
    throw;
  } catch (const std::exception& e) {
    // Whatever a check above missed still ends as this scene's load error, never an abort.
    throw LoadError(ctx_.where() + ": " + e.what());
  }
  for (auto& [id, o] : ids_) idsOut.emplace_back(id, o);
}

// Returns null, after logging, if building or resolving throws; the partial copy is then freed.
// worldPositionStays matters only with a parent.
SceneObject* SceneBuilder::Copy(Engine& engine, const SceneObject& original, SceneObject* parent,
                                bool worldPositionStays) {
  WriteContext w;
  w.copyRoot = &original;
  json j = WriteObjectTree(original, w);
  SceneBuilder b(engine);
  b.ctx_.engine = &engine;
  b.ctx_.file = "(copy of " + original.path() + ")";
  std::unique_ptr<SceneObject> copy;
  try {
    copy = b.buildObject(j, "");
    // There is no root list here: plain paths are looked up among kept objects, then in the active
    // scene.
    LoadResolver resolver(engine, nullptr, copy.get(), b.ids_);
    for (auto& fix : b.ctx_.fixups) fix(resolver);
  } catch (const std::exception& e) {
    Log::Error(std::string("Cannot copy object: ") + e.what());
    return nullptr;
  }
  copy->setName(original.name() + "(Clone)");
  SceneObject* raw = copy.get();
  // Placed before it is attached, so its Awake already sees where it stands.
  Vec3 world = original.transform().position();
  Vec3 rot = original.transform().eulerAngles();
  if (parent) {
    // Otherwise the copy keeps the local values read from the JSON. Angles are subtracted axis by
    // axis: 90 in the world under a parent at 30 gives 60.
    if (worldPositionStays) {
      raw->transform().setLocalPosition(parent->transform().inverseTransformPoint(world));
      raw->transform().setLocalEulerAngles(rot - parent->transform().eulerAngles());
    }
    parent->addChild(std::move(copy));
  } else {
    // Without a parent the copy is a root of the active scene, where the original was shown.
    raw->transform().setLocalPosition(world);
    raw->transform().setLocalEulerAngles(rot);
    // The former parents no longer scale the copy, so it takes the combined scale as its own.
    raw->transform().setLocalScale(original.transform().lossyScale());
    Scene* s = engine.scenes().active();
    if (!s) s = &engine.scenes().kept();
    s->addRoot(std::move(copy));
  }
  return raw;
}

}  // namespace eng
