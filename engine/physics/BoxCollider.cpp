#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) { size_ = size; ShapeChanged(); }
void BoxCollider::SetCenter(const Vec3& center) { center_ = center; ShapeChanged(); }
Bounds BoxCollider::bounds() const { return {}; }
std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const { return nullptr; }
void BoxCollider::ShapePose(Vec3& position, Quat& rotation) const {
  position = transform().position();
  rotation = transform().rotation();
}

}  // namespace engine
