#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// A recipe for an object hierarchy (what the game calls a template object). Instances are
// named "<name>(Clone)". Components of the instance wake only after the builder returns, so
// the builder's field settings are in place at Awake.
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(builder_); }

  GameObject* Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const;
  GameObject* Instantiate(Transform* parent = nullptr) const { return Instantiate(Vec3(0.0f), kIdentity, parent); }

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace engine
