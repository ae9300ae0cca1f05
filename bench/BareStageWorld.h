#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class PhysicsWorld;
class VehicleController;
}  // namespace engine

// A query the game made in a frame, in Bullet's terms, for the bare world to make too.
struct BareSphereQuery {
  btVector3 centre;
  float radius;
  uint32_t layerMask;
};
struct BareRayQuery {
  btVector3 from;
  btVector3 to;
  uint32_t layerMask;
};

// The bodies of a running stage in a Bullet world of their own, with nothing of ours around
// them: after every game frame Follow takes in the game's collision objects as they are (new
// ones cloned, gone ones taken out, poses and velocities copied, layers as Bullet's collision
// groups and masks), a lone box as a plain box shape, the player's car as a raycast vehicle
// on its own four wheels. Run then steps as often as the game stepped and makes the same
// queries with Bullet's own calls: what bare Bullet costs for the same scene.
class BareStageWorld {
 public:
  BareStageWorld();
  ~BareStageWorld();
  BareStageWorld(const BareStageWorld&) = delete;
  BareStageWorld& operator=(const BareStageWorld&) = delete;

  // Bookkeeping, kept out of the timed part.
  void Follow(engine::PhysicsWorld& game, const engine::VehicleController* player);
  // `steps` Bullet steps with `raysPerStep` after each, then the frame's spheres; wall seconds.
  double Run(int steps, float dt, const std::vector<BareRayQuery>& raysPerStep, const std::vector<BareSphereQuery>& spheres);
  int objectCount() const { return world_.getNumCollisionObjects(); }

 private:
  struct Clone {
    std::unique_ptr<btCollisionObject> object;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the last one is the object's shape
    const btCollisionShape* sourceShape = nullptr;
    btTransform offset = btTransform::getIdentity();  // the game body's frame to ours
    int layer = -1;
    uint64_t seenInFrame = 0;
    bool inWorld = false;
  };

  Clone MakeClone(const btCollisionObject& source) const;
  void Place(Clone& clone, const btCollisionObject& source, uint32_t mask);
  void CopyMotion(Clone& clone, const btCollisionObject& source);
  void FollowPlayer(const engine::VehicleController* player);
  int SphereTouches(const BareSphereQuery& query);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unordered_map<const btCollisionObject*, Clone> clones_;
  uint64_t frame_ = 0;
  const btCollisionObject* playerSource_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRaycastVehicle::btVehicleTuning tuning_;
  std::vector<const btCollisionObject*> touched_;
};
