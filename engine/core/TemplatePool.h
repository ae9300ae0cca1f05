#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Template;

// The objects made from one template, made again only when every one so far is in use: one
// that has been switched off (how the world removes things) is placed anew and switched on,
// waking through OnEnable as a fresh copy would. One-off objects that come back all run (a
// wreck's coins, a helicopter's barrels) stop adding objects and asking the heap. Objects gone
// with their scene are forgotten.
class TemplatePool {
 public:
  explicit TemplatePool(size_t room = 0) { made_.reserve(room); }

  GameObject* Take(const Template& recipe, const Vec3& position, const Quat& rotation);
  size_t made() const { return made_.size(); }

 private:
  std::vector<Ref<GameObject>> made_;
};

}  // namespace engine
