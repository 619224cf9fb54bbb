#include "store/picture_fit.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

void PictureFit::Fit() {
  auto* renderer = gameObject().getComponent<eng::SpriteRenderer>();
  const eng::Sprite* sprite = renderer ? renderer->sprite : nullptr;
  // Update calls this repeatedly, so an unchanged sprite and size return early.
  if (!sprite || (sprite == fitted_ && size == fittedSize_)) return;
  eng::Vec2 world = sprite->worldSize();
  float longest = std::max(world.x, world.y);
  if (longest <= 0) return;
  // A 4 by 2 sprite with size 1 gets 0.25, making its longer side 1.
  float s = size / longest;
  transform().setLocalScale({s, s, 1});
  fitted_ = sprite;
  fittedSize_ = size;
}
