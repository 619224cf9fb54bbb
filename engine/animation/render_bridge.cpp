// TODO(render): engine/render's SpriteRenderer is not written yet; sprite and colour keys are
// read and sampled but not shown until these two are wired to it.
#include "engine/animation/render_bridge.h"

namespace eng {
bool SetRendererSprite(SceneObject&, const std::string&) { return false; }
bool SetRendererColor(SceneObject&, Color) { return false; }
}  // namespace eng
