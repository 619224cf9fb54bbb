#pragma once
// Small steps the station's machines share: sounds by name (with the lasting pitch change some
// of them ask for), show/hide, sorting orders, and the trigger box added to draggable pieces.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace packing {

void Sfx(const std::string& name);
// Sets the pitch of every registry entry with this name (it stays so), then plays it.
void SfxPitched(const std::string& name, float pitch);
void Show(eng::SceneObject* obj, bool shown = true);
eng::SpriteRenderer* RendererOf(eng::SceneObject* obj);
void SetGroupOrder(eng::SceneObject* obj, int order);  // the object's sorting group
// A trigger box fitted to the object's picture, its own or a child's (1 x 1 without one).
void AddTriggerBox(eng::SceneObject& obj);
// Decimal integer text, or nothing when it is not one (the weights live in the scale's labels).
std::optional<int> WholeNumber(const std::string& text);
// The same; false (with an error line naming `what`) when it is not one.
bool ParseInt(const std::string& text, int& out, const char* what);
std::string VecText(eng::Vec3 v);  // "(0.60, 0.60, 1.00)"

}  // namespace packing
