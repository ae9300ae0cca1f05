/*
 * Enabled effects join a live list, and a camera's effect is found by comparing object addresses;
 * if an object has several, the first listed wins.
 */
#include "engine/render/PostEffect.h"

#include "engine/core/GameObject.h"

namespace engine {

const PostEffect* PostEffect::On(const GameObject& cameraObject) {
  for (const PostEffect* effect : LiveList<PostEffect>::Of().items()) {
    if (&effect->gameObject() == &cameraObject) return effect;
  }
  return nullptr;
}

void PostEffect::OnEnable() { LiveList<PostEffect>::Of().Add(*this); }
void PostEffect::OnDisable() { LiveList<PostEffect>::Of().Remove(*this); }

}  // namespace engine
