/*
 * Lets clip sampling change an object's SpriteRenderer without including render headers; an object
 * lacking one is left unchanged.
 */
#include "engine/animation/render_bridge.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

bool SetRendererSprite(SceneObject& obj, const std::string& spriteName) {
  SpriteRenderer* r = obj.getComponent<SpriteRenderer>();
  if (!r) return false;
  // An empty name clears the picture instead of looking one up.
  r->sprite = spriteName.empty() ? nullptr : Sprite::Find(spriteName);
  return true;
}

bool SetRendererColor(SceneObject& obj, Color color) {
  SpriteRenderer* r = obj.getComponent<SpriteRenderer>();
  if (!r) return false;
  r->color = color;
  return true;
}

}  // namespace eng
