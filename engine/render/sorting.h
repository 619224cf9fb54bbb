#pragma once
// Sorting layers by name, sorting groups, and the draw order of a scene's renderers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Renderer;
class SpriteMask;
class SceneObject;
class Engine;

// The layers, back to front. "Default" always exists; "Drag" follows it unless a scene or
// the settings ("sortingLayers": [...]) declare another order. An unknown name sorts as
// "Default" (with one error line per name).
class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  static void Set(std::vector<std::string> backToFront);
  static void Reset();  // "Default", "Drag"
  // Position of the layer in the order ("Default" is not always 0).
  static int Value(std::string_view name);
  static bool Exists(std::string_view name);
};

// Declares the scene's sorting layers, back to front: {"type": "SortingLayerSettings",
// "layers": ["Background", "Default", "Items", "Drag"]}. Applied when the component awakes.
class SortingLayerSettings : public Component {
 public:
  std::vector<std::string> layers;
  void Awake() override;
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("layers", &SortingLayerSettings::layers);
  }
};

// Draws its object's whole subtree as one unit at its own layer and order; inside the group
// renderers sort among themselves as usual.
class SortingGroup : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("sortingLayerName", &SortingGroup::sortingLayerName);
    b.field("sortingOrder", &SortingGroup::sortingOrder);
  }
};

// One level of the draw order: a renderer, or a sorting group drawn as one unit among its
// siblings. Drawing sorts by it and picking the topmost collider compares it, so both agree
// on what is on top.
struct SortLevel {
  int layer = 0;  // the sorting layer's place (SortingLayers::Value)
  int order = 0;  // the sorting order within the layer
  float z = 0;    // world z; farther from the camera (larger) draws first
};
// True when a draws before (under) b; false when they tie, and scene order decides.
bool DrawsBefore(const SortLevel& a, const SortLevel& b);

// The levels an object sorts by, outermost first: each enabled sorting group on it or its
// ancestors, then its own sprite (a SpriteRenderer's layer and order; layer 0, order 0
// without one). Each level names the object it belongs to, whose scene order breaks a tie.
struct SortPlace {
  SortLevel level;
  const SceneObject* owner = nullptr;
};
std::vector<SortPlace> SortPlacesOf(const SceneObject& obj);

// What a frame draws, in order, and the masks in effect.
struct DrawList {
  std::vector<Renderer*> renderers;
  std::vector<SpriteMask*> masks;
};
// Collects the active and enabled renderers and masks of the active scene and the kept
// objects, sorted for drawing.
void BuildDrawList(Engine& engine, DrawList& out);
void BuildDrawList(const std::vector<SceneObject*>& roots, DrawList& out);

}  // namespace eng
