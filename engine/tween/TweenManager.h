#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Transform;

// Runs every tween on its clock: game and real time at the start of the frame, the physics
// step in each step, after-frame tweens before rendering. A tween whose target object is
// destroyed is dropped without callbacks. Records are pooled: the update allocates nothing.
// Tweens start from the target's value at their first update (after any delay).
class TweenManager final : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager* Current();  // the latest manager alive, or nullptr

  // Variables. `owner` (optional) is the object the variable lives in: the tween dies with it.
  static Tween To(float& value, float end, float duration, const Object* owner = nullptr);
  static Tween To(int& value, int end, float duration, const Object* owner = nullptr);
  static Tween To(Vec2& value, const Vec2& end, float duration, const Object* owner = nullptr);
  static Tween To(Vec3& value, const Vec3& end, float duration, const Object* owner = nullptr);
  // A setter called with the eased value from `from` to `to`; killed by owner as target.
  static Tween Custom(std::function<void(float)> set, float from, float to, float duration, const Object* owner);
  static Tween Custom(std::function<void(Vec2)> set, Vec2 from, Vec2 to, float duration, const Object* owner);
  static Tween Custom(std::function<void(Vec3)> set, Vec3 from, Vec3 to, float duration, const Object* owner);

  // Transforms; the transform is the target for KillTarget.
  static Tween Move(Transform& t, const Vec3& end, float duration);
  static Tween LocalMove(Transform& t, const Vec3& end, float duration);
  static Tween LocalMoveAxis(Transform& t, int axis, float end, float duration);  // 0 x, 1 y, 2 z
  static Tween Rotate(Transform& t, const Quat& end, float duration);
  static Tween LocalRotate(Transform& t, const Quat& end, float duration);
  // Euler degrees as numbers: (0, 360, 0) from zero is one full turn.
  static Tween LocalRotateEuler(Transform& t, const Vec3& endDegrees, float duration);
  static Tween LocalScale(Transform& t, const Vec3& end, float duration);
  static Tween LocalScale(Transform& t, float uniformEnd, float duration);

  // Kills every tween on this target (a variable, a transform or a custom tween's owner).
  static int KillTarget(const void* target, bool complete = false);
  static void KillAll();

  size_t activeCount() const;

  void BeginFrame() override;
  void FixedStep(float dt) override;
  void Render() override;
  void Shutdown() override;

  // Tween handle use.
  TweenRecord* Find(uint32_t index, uint64_t id);
  void Kill(TweenRecord& record, bool complete);
  void Complete(TweenRecord& record);
  void Apply(TweenRecord& record);  // writes the value at the record's position

 private:
  static Tween Create(TweenTargetKind kind, const void* target, void* value, const Object* owner, float duration);
  static Tween CreateForTransform(TweenTargetKind kind, Transform& t, const Vec4& end, float duration);
  void Update(TweenClock clock, float dt);
  void Advance(TweenRecord& record, double dt);
  void ReportLoops(TweenRecord& record);
  void Finish(TweenRecord& record);
  Vec4 ReadCurrent(const TweenRecord& record) const;
  Vec4 Evaluate(const TweenRecord& record) const;
  void Write(TweenRecord& record, const Vec4& v);
  void Call(std::function<void()>& fn);
  void EndCallbacks();  // releases records killed while callbacks or updates ran
  void Release(uint32_t index);

  std::vector<std::unique_ptr<TweenRecord>> records_;  // stable addresses: callbacks may add
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> killedWhileUpdating_;
  int updating_ = 0;
  uint64_t pass_ = 0;
  TweenManager* previous_ = nullptr;
};

}  // namespace engine
