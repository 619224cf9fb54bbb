/*
 * Turns live scene objects into JSON in two shapes: a nested tree that mirrors parent and child,
 * and a flat list of the active scene followed by the kept objects. Both send the components'
 * registered fields through one writer, with the WriteContext passed along. References to objects
 * and components become strings, whose form depends on whether that context has a copyRoot.
 */
#include "engine/core/scene_writer.h"

#include <cstdio>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace eng {

namespace {
// Child-index path from `root` to `target`, or empty if target is outside root's subtree.
bool IndexPath(const SceneObject* root, const SceneObject* target, std::string& out) {
  // Indices are gathered from the target upward and read back in reverse: the first child of the
  // root's second child gives "./1/0", and the root itself gives ".".
  std::vector<int> idx;
  for (const SceneObject* o = target; o; o = o->parent()) {
    if (o == root) {
      out.assign(1, '.');
      for (auto it = idx.rbegin(); it != idx.rend(); ++it) {
        out += '/';
        out += std::to_string(*it);
      }
      return true;
    }
    idx.push_back(o->siblingIndex());
  }
  return false;
}

std::string TypeName(const Component& c) {
  // Without a registered name the RTTI name stands in, and its spelling is not portable between
  // compilers.
  if (c.type() && !c.type()->name.empty()) return c.type()->name;
  return typeid(c).name();
}

json WriteFields(const Component& c, WriteContext& w, bool includeStatic) {
  json f = json::object();
  if (!c.type()) return f;
  for (auto& field : c.type()->fields) {
    // Static values are shared by the whole class, so object trees leave them out while the dump
    // asks for them.
    if (field.isStatic && !includeStatic) continue;
    f[field.name] = field.write(&c, w);
  }
  return f;
}
}  // namespace

std::string WriteObjectRef(const SceneObject* target, WriteContext& w) {
  std::string rel;
  if (w.copyRoot) {
    // Inside the copied subtree the reference is relative, so it fits the copy as well as the
    // source. A target outside it is named by its handle, such as "$12:3" for index 12, generation
    // 3.
    if (IndexPath(w.copyRoot, target, rel)) return rel;
    std::string h = "$";
    h += std::to_string(target->handle().index);
    h += ':';
    h += std::to_string(target->handle().generation);
    return h;
  }
  return target->path();
}

std::string WriteComponentRef(const Component* c, WriteContext& w) {
  std::string ref = WriteObjectRef(&c->gameObject(), w);
  const auto& comps = c->gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == c) {
      // Only needed when an earlier component has the same type.
      for (size_t k = 0; k < i; ++k) {
        // The suffix is the position in the whole component list, not among equals: in a list A,
        // B, A the last one gets "@2". typeid compares exact classes, so an earlier derived class
        // does not count.
        const Component& earlier = *comps[k];
        if (typeid(earlier) == typeid(*c)) {
          ref += '@';
          ref += std::to_string(i);
          return ref;
        }
      }
      break;
    }
  return ref;
}

SceneObject* ResolveHandleRef(const std::string& ref) {
  ObjHandle h;
  // Text after the second number is ignored, so "$12:3@2" still names the object. The cast below
  // gives null when the handle belongs to another kind of Object.
  if (std::sscanf(ref.c_str(), "$%u:%u", &h.index, &h.generation) != 2) return nullptr;
  return dynamic_cast<SceneObject*>(Object::FromHandle(h));
}

json WriteObjectTree(const SceneObject& obj, WriteContext& w) {
  const Transform& t = obj.transform();
  json j = {{"name", obj.name()},
            {"tag", obj.tag()},
            {"active", obj.activeSelf()},
            {"position", FieldTraits<Vec3>::write(t.localPosition(), w)},
            {"rotation", FieldTraits<Vec3>::write(t.localEulerAngles(), w)},
            {"scale", FieldTraits<Vec3>::write(t.localScale(), w)}};
  json comps = json::array();
  for (auto& c : obj.components()) {
    if (c->destroyRequested()) continue;
    json cj = WriteFields(*c, w, false);
    // Set after the fields, so these two keys win over registered fields of the same name.
    cj["type"] = TypeName(*c);
    cj["enabled"] = c->enabled();
    comps.push_back(cj);
  }
  j["components"] = comps;
  json kids = json::array();
  for (auto& ch : obj.children()) kids.push_back(WriteObjectTree(*ch, w));
  j["children"] = kids;
  return j;
}

namespace {
void DumpTree(const SceneObject& obj, json& out) {
  WriteContext w;
  const Transform& t = obj.transform();
  json j = {{"path", obj.path()},
            {"active", obj.activeSelf()},
            {"activeInHierarchy", obj.activeInHierarchy()},
            {"position", FieldTraits<Vec3>::write(t.position(), w)},
            {"localPosition", FieldTraits<Vec3>::write(t.localPosition(), w)},
            {"localScale", FieldTraits<Vec3>::write(t.localScale(), w)},
            {"rotation", FieldTraits<Vec3>::write(t.localEulerAngles(), w)}};
  if (obj.tag() != "Untagged") j["tag"] = obj.tag();
  json comps = json::array();
  for (auto& c : obj.components())
    comps.push_back(
        {{"type", TypeName(*c)}, {"enabled", c->enabled()}, {"fields", WriteFields(*c, w, true)}});
  j["components"] = comps;
  out.push_back(j);
  for (auto& ch : obj.children()) DumpTree(*ch, out);
}
}  // namespace

json DumpWorld(Engine& engine) {
  json objects = json::array();
  // Without an active scene the dump still lists the kept objects.
  if (Scene* s = engine.scenes().active())
    for (auto& r : s->roots()) DumpTree(*r, objects);
  for (auto& r : engine.scenes().kept().roots()) DumpTree(*r, objects);
  return {
      {"time", engine.time().time},
      {"scene", {{"name", engine.scenes().activeName()}, {"buildIndex", engine.scenes().activeBuildIndex()}}},
      {"objects", objects}};
}

}  // namespace eng
