#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btVector3;

namespace engine {

class ClosestBoxRay;
class Collider;
class ContactTracker;
struct QueryFilter;
class Engine;
class Rigidbody;

// Which trigger colliders a query sees.
enum class QueryTriggers : uint8_t { Ignore, Collide };

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// The Bullet world of the running engine. Registers itself with the engine's frame loop on
// construction (do not AddSystem it again) and leaves it on destruction; one is current at
// a time, and it takes in the bodies and colliders already live in the loaded scenes. Each FixedStep: bodies whose Transform was moved (teleports, kinematic bodies,
// moved static colliders) are pushed to Bullet, one Bullet step of exactly the engine's
// fixed step runs, dynamic bodies write their poses back, then collision and trigger
// callbacks run for the pairs found in the step (one report per pair).
class PhysicsWorld : public EngineSystem, public Object {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current();  // nullptr when no world exists

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);  // default (0, -9.81, 0)

  // Layer collision matrix, symmetric; every pair collides by default.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t CollisionMaskOf(int layer) const { return collides_[Layer(layer)]; }
  // Layer names are configuration; unnamed layers read as "".
  void SetLayerName(int layer, std::string name);
  const std::string& LayerToName(int layer) const { return layerNames_[Layer(layer)]; }
  int NameToLayer(std::string_view name) const;  // -1 when no layer has the name

  // First hit along the ray within maxDistance, on a layer in layerMask. A ray starting
  // inside a collider does not hit that collider.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Replaces `results` with every collider on a layer in layerMask that touches the sphere,
  // each once, in a stable order (one broadphase query, exact tests). Returns their number.
  int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // The same answer from the step's own contact work, with no broadphase walk: the colliders
  // touching the sphere among those that touched `volume`, a trigger enclosing the sphere, at
  // the last step. Everything is judged where it is now, but a collider that came into the
  // volume after that step (teleported there) is only seen from the next one.
  int OverlapSphereWithin(const Collider& volume, const Vec3& center, float radius, std::vector<Collider*>& results,
                          uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  void FixedStep(float dt) override;
  void Shutdown() override;

  int stepCount() const { return stepCount_; }  // Bullet steps taken so far
  int bodyCount() const;                        // collision objects in the Bullet world

  // Engine use (components and the vehicle controller).
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  void Add(Collider& collider);
  void Remove(Collider& collider);  // idempotent
  void Rehome(Collider& collider);  // trigger flag, shape or hierarchy changed: place it again
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);  // idempotent
  void AddAction(btActionInterface& action);
  void RemoveAction(btActionInterface& action);  // idempotent
  // Takes the object out of Bullet and back in, so cached pairs follow a changed filter or
  // shape; no-op for an object not in the world.
  void RefreshPairs(btCollisionObject& object);
  // Brings Bullet up to date with moved Transforms and changed hierarchies and layers;
  // idempotent. Runs before every step.
  void SyncToBullet();
  // The part queries need: placed colliders and the Transforms moved since the last push (only
  // those, so a query costs nothing when nothing moved); idempotent.
  void PushMoved();
  // A collider's or body's Transform moved: it is pushed before the next query or step.
  void NoteMoved(Collider& collider);
  void NoteMoved(Rigidbody& body);
  // Places waiting colliders, so bodies have their shapes and mass properties; idempotent.
  void ResolveStructure();
  // The nearest box along a unit direction, at Bullet's current poses (no sync).
  ClosestBoxRay CastRay(const btVector3& from, const btVector3& direction, float maxDistance, const QueryFilter& filter);
  // Used for the pair filter, the queries and the vehicle's wheel rays.
  bool LayersCollide(int layerA, int layerB) const { return (collides_[Layer(layerA)] >> Layer(layerB)) & 1u; }

 private:
  static int Layer(int layer) { return layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
  void AdoptLiveComponents(Engine& engine);
  void Home(Collider& collider);
  void DetachHome(Collider& collider);
  Rigidbody* BodyFor(const Collider& collider) const;
  void RefreshLayers();
  void PushMovedColliders();
  void PushBodies();
  void PushBody(Rigidbody& body);
  void PrepareBodiesForStep(float dt);
  void PullBodies();
  void RefreshAllPairs();
  void DetachEverything();

  Engine* engine_;
  PhysicsWorld* previous_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, kLayerCount> collides_;
  std::array<std::string, kLayerCount> layerNames_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Collider*> colliders_;   // every collider in the world, homed or pending
  std::vector<Collider*> owned_;       // colliders with their own Bullet object (static, trigger)
  std::vector<Collider*> pending_;     // waiting to be placed
  std::vector<Collider*> placing_;     // the pending ones being placed now
  std::vector<Collider*> movedColliders_;   // own-object colliders moved since the last push
  std::vector<Collider*> pushingColliders_;  // the moved ones being pushed now
  std::vector<Rigidbody*> movedBodies_;      // bodies moved (or with moved colliders) since the last push
  std::vector<Rigidbody*> pushingBodies_;
  std::vector<Collider*> scratch_;           // riders of a leaving body, colliders below a new one
  const Rigidbody* pulling_ = nullptr;       // the body whose pose PullBodies is writing
  std::vector<Rigidbody*> bodies_;
  std::vector<btActionInterface*> actions_;
  bool structureDirty_ = false;
  int stepCount_ = 0;
};

}  // namespace engine
