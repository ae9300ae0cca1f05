/*
 * Runs tweens from a pool of reusable records. A factory function fills a record through Create()
 * and returns a handle of slot index and id; each frame hook then calls Update() for its clock,
 * which passes the matching records to Advance(), and Apply() works out the value and writes it to
 * the target. Callbacks may create, restart or kill tweens in the middle of this. So a killed
 * record loses its id at once, but its slot is freed only when updating_ is back at 0, and code
 * that goes on after a callback first compares the id.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

TweenManager* current = nullptr;
uint64_t nextId = 1;  // shared by all managers, so a handle never matches another's tween

Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// Vec4 keeps w last while the constructor takes it first. The result is normalized because a
// caller's end rotation need not have unit length.
Quat ToQuat(const Vec4& v) { return glm::normalize(Quat(v.w, v.x, v.y, v.z)); }

bool IsQuaternion(TweenTargetKind kind) {
  return kind == TweenTargetKind::Rotation || kind == TweenTargetKind::LocalRotation;
}

// The rotation `delta` applied `times` times.
Quat Repeat(const Quat& delta, float times) {
  const float angle = glm::angle(delta);
  // So small a turn gives no dependable axis. Otherwise the angle is scaled about the same axis:
  // 30 degrees repeated 3 times gives 90.
  if (angle < 1e-6f) return kIdentity;
  return glm::angleAxis(angle * times, glm::axis(delta));
}

}  // namespace

// Length of all loops together, without the delay. Zero duration is tested before endless loops,
// so an instant tween is finite whatever its loop count. Infinity makes Advance() never reach the
// end, and Complete() and Kill() not jump there.
double TweenRecord::TotalDuration() const {
  if (duration <= 0.0f) return 0.0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

namespace {
constexpr uint32_t kPremadeRecords = 32;
}  // namespace

// The newest manager becomes the current one and remembers the one before, which its destructor
// brings back. Nested managers are therefore expected to end in reverse order of creation.
TweenManager::TweenManager() : previous_(current) {
  records_.reserve(64);
  freeSlots_.reserve(64);
  killedWhileUpdating_.reserve(64);
  // Records made up front, so the first tweens of a run (its score pop-ups) allocate none;
  // handed out from index 0 up, as a growing pool would.
  for (uint32_t i = 0; i < kPremadeRecords; ++i) records_.push_back(std::make_unique<TweenRecord>());
  for (uint32_t i = kPremadeRecords; i > 0; --i) freeSlots_.push_back(i - 1);
  current = this;
}

TweenManager::~TweenManager() {
  if (current == this) current = previous_;
}

TweenManager* TweenManager::Current() { return current; }

// Takes the slot released last, or adds a record when none is free. Without a manager the handle
// is empty, which is why callers test Record() before filling in the end value. The start value is
// left open here, for Apply() to read.
Tween TweenManager::Create(TweenTargetKind kind, const void* target, void* value, const Object* owner, float duration) {
  TweenManager* m = current;
  if (!m) return {};
  uint32_t index;
  if (!m->freeSlots_.empty()) {
    index = m->freeSlots_.back();
    m->freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(m->records_.size());
    m->records_.push_back(std::make_unique<TweenRecord>());
  }
  TweenRecord& r = *m->records_[index];
  r = TweenRecord{};
  r.id = nextId++;
  r.index = index;
  // Marks the tween as made during or after this pass, so a running Update() skips it even if it
  // took a slot still ahead of the loop.
  r.bornInPass = m->pass_;
  r.kind = kind;
  r.target = target;
  r.value = value;
  r.duration = std::max(duration, 0.0f);
  if (owner) r.life = owner->life();
  return Tween(index, r.id);
}

Tween TweenManager::CreateForTransform(TweenTargetKind kind, Transform& t, const Vec4& end, float duration) {
  Tween tween = Create(kind, &t, &t, &t.gameObject(), duration);
  if (TweenRecord* r = tween.Record()) r->to = end;
  return tween;
}

// The value is kept by address and written on later updates, so without an owner it must outlive
// the tween.
Tween TweenManager::To(float& value, float end, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Float, &value, &value, owner, duration);
  if (TweenRecord* r = tween.Record()) r->to = Vec4(end, 0.0f, 0.0f, 0.0f);
  return tween;
}

// Both ends travel as floats, which hold every whole number up to 16,777,216 exactly.
Tween TweenManager::To(int& value, int end, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Int, &value, &value, owner, duration);
  if (TweenRecord* r = tween.Record()) r->to = Vec4(static_cast<float>(end), 0.0f, 0.0f, 0.0f);
  return tween;
}

Tween TweenManager::To(Vec2& value, const Vec2& end, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Vec2, &value, &value, owner, duration);
  if (TweenRecord* r = tween.Record()) r->to = Vec4(end, 0.0f, 0.0f);
  return tween;
}

Tween TweenManager::To(Vec3& value, const Vec3& end, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Vec3, &value, &value, owner, duration);
  if (TweenRecord* r = tween.Record()) r->to = Vec4(end, 0.0f);
  return tween;
}

// There is no variable to read back, so the caller gives the start and fromKnown is set at once.
// The owner doubles as the target: KillTarget(owner) finds the tween, while one without an owner
// cannot be found that way.
Tween TweenManager::Custom(std::function<void(float)> set, float from, float to, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Custom, owner, nullptr, owner, duration);
  if (TweenRecord* r = tween.Record()) {
    r->custom = [set = std::move(set)](const Vec4& v) { set(v.x); };
    r->from = Vec4(from, 0.0f, 0.0f, 0.0f);
    r->to = Vec4(to, 0.0f, 0.0f, 0.0f);
    r->fromKnown = true;
  }
  return tween;
}

Tween TweenManager::Custom(std::function<void(Vec2)> set, Vec2 from, Vec2 to, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Custom, owner, nullptr, owner, duration);
  if (TweenRecord* r = tween.Record()) {
    r->custom = [set = std::move(set)](const Vec4& v) { set(Vec2(v)); };
    r->from = Vec4(from, 0.0f, 0.0f);
    r->to = Vec4(to, 0.0f, 0.0f);
    r->fromKnown = true;
  }
  return tween;
}

Tween TweenManager::Custom(std::function<void(Vec3)> set, Vec3 from, Vec3 to, float duration, const Object* owner) {
  Tween tween = Create(TweenTargetKind::Custom, owner, nullptr, owner, duration);
  if (TweenRecord* r = tween.Record()) {
    r->custom = [set = std::move(set)](const Vec4& v) { set(Vec3(v)); };
    r->from = Vec4(from, 0.0f);
    r->to = Vec4(to, 0.0f);
    r->fromKnown = true;
  }
  return tween;
}

Tween TweenManager::Move(Transform& t, const Vec3& end, float duration) {
  return CreateForTransform(TweenTargetKind::Position, t, Vec4(end, 0.0f), duration);
}

Tween TweenManager::LocalMove(Transform& t, const Vec3& end, float duration) {
  return CreateForTransform(TweenTargetKind::LocalPosition, t, Vec4(end, 0.0f), duration);
}

Tween TweenManager::LocalMoveAxis(Transform& t, int axis, float end, float duration) {
  Tween tween = CreateForTransform(TweenTargetKind::LocalPositionAxis, t, Vec4(end, 0.0f, 0.0f, 0.0f), duration);
  // The axis later indexes a Vec3, so it is kept within 0 to 2.
  if (TweenRecord* r = tween.Record()) r->axis = std::clamp(axis, 0, 2);
  return tween;
}

Tween TweenManager::Rotate(Transform& t, const Quat& end, float duration) {
  return CreateForTransform(TweenTargetKind::Rotation, t, FromQuat(end), duration);
}

Tween TweenManager::LocalRotate(Transform& t, const Quat& end, float duration) {
  return CreateForTransform(TweenTargetKind::LocalRotation, t, FromQuat(end), duration);
}

// Blends the three angles as plain numbers, so going from 0 to 720 degrees makes two full turns.
// LocalRotate() blends quaternions and takes the short way round.
Tween TweenManager::LocalRotateEuler(Transform& t, const Vec3& endDegrees, float duration) {
  return CreateForTransform(TweenTargetKind::LocalEuler, t, Vec4(endDegrees, 0.0f), duration);
}

Tween TweenManager::LocalScale(Transform& t, const Vec3& end, float duration) {
  return CreateForTransform(TweenTargetKind::LocalScale, t, Vec4(end, 0.0f), duration);
}

Tween TweenManager::LocalScale(Transform& t, float uniformEnd, float duration) {
  return LocalScale(t, Vec3(uniformEnd), duration);
}

// The target is the address the tween was made with: the variable for To(), the Transform for
// transform tweens, the owner for Custom().
int TweenManager::KillTarget(const void* target, bool complete) {
  TweenManager* m = current;
  if (!m || !target) return 0;
  int killed = 0;
  // Goes by index because completing a tween can run a callback that creates others, and the
  // vector may grow and move its storage.
  for (size_t i = 0; i < m->records_.size(); ++i) {
    TweenRecord& r = *m->records_[i];
    if (r.id == 0 || r.target != target) continue;
    m->Kill(r, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll() {
  TweenManager* m = current;
  if (!m) return;
  for (size_t i = 0; i < m->records_.size(); ++i) m->Kill(*m->records_[i], false);
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->id != 0; }));
}

void TweenManager::BeginFrame() {
  if (!Engine::Exists()) return;
  const Clock& clock = Engine::Get().clock();
  // Two passes over the records, so that each tween moves by the step of its own clock only.
  Update(TweenClock::Game, clock.deltaTime());
  Update(TweenClock::Real, clock.unscaledDeltaTime());
}

void TweenManager::FixedStep(float dt) { Update(TweenClock::FixedStep, dt); }

void TweenManager::Render() {
  if (Engine::Exists()) Update(TweenClock::AfterFrame, Engine::Get().clock().deltaTime());
}

void TweenManager::Shutdown() { KillAll(); }

TweenRecord* TweenManager::Find(uint32_t index, uint64_t id) {
  // Free records have id 0, so without this test an empty handle would match a free slot 0. The
  // index is checked too, as a handle from another manager may point past this pool.
  if (id == 0 || index >= records_.size()) return nullptr;
  TweenRecord* r = records_[index].get();
  return r->id == id ? r : nullptr;
}

void TweenManager::Update(TweenClock clock, float dt) {
  ++pass_;
  ++updating_;
  // Fixed before the loop: records added by callbacks lie beyond it and wait for the next pass.
  // The references stay good while the vector grows, since each record has its own allocation.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = *records_[i];
    if (r.id == 0 || r.clock != clock || r.bornInPass == pass_) continue;
    Advance(r, dt);
  }
  EndCallbacks();
}

void TweenManager::Advance(TweenRecord& r, double dt) {
  // Comes before the playing test, so a paused tween is also released once its target is gone. No
  // completion callback runs.
  if (r.TargetGone()) {
    Kill(r, false);
    return;
  }
  if (!r.playing) return;
  if (!r.backwards && r.delayLeft > 0.0) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0.0) return;
    // With 0.1 s of delay left and a step of 0.25 s, the tween plays 0.15 s in this step.
    dt = -r.delayLeft;  // the delay's overshoot already counts as playing time
    r.delayLeft = 0.0;
  }
  const double total = r.TotalDuration();
  r.position += r.backwards ? -dt : dt;
  // Running back to the start only stops the tween: it is neither completed nor released, so
  // PlayForward() can use it again.
  if (r.backwards && r.position <= 0.0) {
    r.position = 0.0;
    r.playing = false;
    Apply(r);
    ReportLoops(r);
    return;
  }
  // The position is set to the exact total before the last write, so a long frame cannot overshoot
  // the end value. A tween without duration gets here on its first playing update.
  if (!r.backwards && r.position >= total) {
    r.position = total;
    Apply(r);
    Finish(r);
    return;
  }
  Apply(r);
  ReportLoops(r);
}

// Brings loopsReported up to the loops passed, with one onLoop call for each. At position 1.2 with
// a duration of 0.5, two loops are done; a long step that crossed both calls back twice.
void TweenManager::ReportLoops(TweenRecord& r) {
  int done = 0;
  if (r.duration <= 0.0f) {
    done = r.backwards ? 0 : std::max(r.loops, 1);  // an instant tween runs all its loops at once
  } else {
    done = static_cast<int>(std::min(std::floor(r.position / r.duration), static_cast<double>(std::numeric_limits<int>::max())));
    if (r.loops > 0) done = std::min(done, r.loops);
  }
  if (r.backwards) {
    // Going backwards lowers the count silently, so loops played forwards again are reported
    // again.
    r.loopsReported = std::min(r.loopsReported, done);
    return;
  }
  const uint64_t id = r.id;
  while (r.loopsReported < done) {
    ++r.loopsReported;
    if (r.onLoop) {
      Call(r.onLoop);
      // The callback killed this tween, and the record may already be wiped or in use by another.
      if (r.id != id) return;
    }
  }
}

void TweenManager::Finish(TweenRecord& r) {
  const uint64_t id = r.id;
  ReportLoops(r);
  if (r.id != id) return;
  r.complete = true;
  r.playing = false;
  if (r.onComplete) {
    Call(r.onComplete);
    if (r.id != id) return;
  }
  // A callback that called Restart() or PlayBackwards() has cleared complete, and the tween then
  // lives on.
  if (r.autoKill && r.complete) Kill(r, false);
}

void TweenManager::Call(std::function<void()>& fn) {
  // A callback may kill its own tween; the record is only released once no callback runs.
  ++updating_;
  fn();
  EndCallbacks();
}

// updating_ counts nested passes and callbacks; only the outermost one frees the slots. Freeing
// earlier would destroy a std::function that is still running.
void TweenManager::EndCallbacks() {
  if (--updating_ > 0) return;
  for (uint32_t index : killedWhileUpdating_) Release(index);
  killedWhileUpdating_.clear();
}

// Completing here writes the end value and calls onComplete but not onLoop, unlike Complete(),
// which reports the remaining loops through Finish(). An endless tween is killed where it stands.
void TweenManager::Kill(TweenRecord& r, bool complete) {
  if (r.id == 0) return;
  if (complete && !r.complete && std::isfinite(r.TotalDuration())) {
    const uint64_t id = r.id;
    r.position = r.TotalDuration();
    r.backwards = false;
    Apply(r);
    // Set before the callback, so that a Kill(true) inside it does not call onComplete a second
    // time.
    r.complete = true;
    r.playing = false;
    if (r.onComplete) {
      Call(r.onComplete);
      if (r.id != id) return;
    }
  }
  // Handles go dead here, even if the slot is freed later. Another Kill() returns early on the
  // zero id, so a slot is queued only once.
  r.id = 0;
  if (updating_ > 0) {
    killedWhileUpdating_.push_back(r.index);
  } else {
    Release(r.index);
  }
}

// Does nothing for an endless tween, which has no end to jump to. Finish() then releases the
// record if autoKill is set.
void TweenManager::Complete(TweenRecord& r) {
  if (r.complete || !std::isfinite(r.TotalDuration())) return;
  r.position = r.TotalDuration();
  r.backwards = false;
  r.delayLeft = 0.0;
  Apply(r);
  Finish(r);
}

void TweenManager::Release(uint32_t index) {
  TweenRecord& r = *records_[index];
  r = TweenRecord{};  // drops callbacks and the owner's life flag now
  r.index = index;
  freeSlots_.push_back(index);
}

void TweenManager::Apply(TweenRecord& r) {
  if (r.TargetGone()) return;
  if (!r.fromKnown) {
    // The start is read at the first write, not at creation, so a delayed tween sets out from
    // wherever its target is by then.
    r.from = ReadCurrent(r);
    r.fromKnown = true;
  }
  Write(r, Evaluate(r));
}

Vec4 TweenManager::ReadCurrent(const TweenRecord& r) const {
  // Meant for the transform kinds only; for the others the address is not a Transform, and t must
  // not be used.
  const auto* t = static_cast<const Transform*>(r.value);
  switch (r.kind) {
    case TweenTargetKind::Float: return Vec4(*static_cast<const float*>(r.value), 0.0f, 0.0f, 0.0f);
    case TweenTargetKind::Int: return Vec4(static_cast<float>(*static_cast<const int*>(r.value)), 0.0f, 0.0f, 0.0f);
    case TweenTargetKind::Vec2: return Vec4(*static_cast<const Vec2*>(r.value), 0.0f, 0.0f);
    case TweenTargetKind::Vec3: return Vec4(*static_cast<const Vec3*>(r.value), 0.0f);
    case TweenTargetKind::Custom: return r.from;
    case TweenTargetKind::Position: return Vec4(t->position(), 0.0f);
    case TweenTargetKind::LocalPosition: return Vec4(t->localPosition(), 0.0f);
    case TweenTargetKind::LocalPositionAxis: return Vec4(t->localPosition()[r.axis], 0.0f, 0.0f, 0.0f);
    case TweenTargetKind::Rotation: return FromQuat(t->rotation());
    case TweenTargetKind::LocalRotation: return FromQuat(t->localRotation());
    case TweenTargetKind::LocalEuler: return Vec4(t->localEulerAngles(), 0.0f);
    case TweenTargetKind::LocalScale: return Vec4(t->localScale(), 0.0f);
  }
  return r.from;
}

// Splits the position into a loop number and a fraction of that loop. With duration 2 and 3 loops,
// position 5 gives loop 2 and fraction 0.5.
Vec4 TweenManager::Evaluate(const TweenRecord& r) const {
  int loop = 0;
  float fraction = 1.0f;
  const double total = r.TotalDuration();
  if (r.duration > 0.0f) {
    const double p = std::clamp(r.position, 0.0, total);
    double k = std::floor(p / r.duration);
    // At position 6 of that example the division gives 3; held at 2, the fraction becomes 1 and
    // the tween rests on its end instead of the start of a fourth loop.
    if (r.loops > 0 && k >= r.loops) k = r.loops - 1;  // the very end belongs to the last loop
    loop = static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max())));
    fraction = static_cast<float>(std::clamp((p - k * r.duration) / r.duration, 0.0, 1.0));
  } else if (r.loops > 1) {
    // An instant tween lands where its last loop would end: with two Yoyo loops, back at the
    // start.
    loop = r.loops - 1;
  }
  const bool mirrored = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  // Odd Yoyo loops mirror the time before easing, so the way back retraces the same curve.
  const float eased = EaseValue(r.ease, mirrored ? 1.0f - fraction : fraction);
  const float steps = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  if (IsQuaternion(r.kind)) {
    const Quat a = ToQuat(r.from);
    const Quat b = ToQuat(r.to);
    Quat q = glm::slerp(a, b, eased);
    // Each finished Incremental loop adds the whole turn from a to b once more, so a loop begins
    // at the rotation where the previous one ended.
    if (steps > 0.0f) q = Repeat(b * glm::inverse(a), steps) * q;
    return FromQuat(q);
  }
  // Incremental from 10 to 15, in loop 2 with eased progress 0.5, gives 10 + 5 * 2.5 = 22.5. For
  // the other loop types steps is 0.
  return r.from + (r.to - r.from) * (steps + eased);
}

void TweenManager::Write(TweenRecord& r, const Vec4& v) {
  auto* t = static_cast<Transform*>(r.value);
  switch (r.kind) {
    case TweenTargetKind::Float: *static_cast<float*>(r.value) = v.x; break;
    case TweenTargetKind::Int: *static_cast<int*>(r.value) = RoundToInt(v.x); break;
    case TweenTargetKind::Vec2: *static_cast<Vec2*>(r.value) = Vec2(v); break;
    case TweenTargetKind::Vec3: *static_cast<Vec3*>(r.value) = Vec3(v); break;
    case TweenTargetKind::Custom: r.custom(v); break;
    case TweenTargetKind::Position: t->SetPosition(Vec3(v)); break;
    case TweenTargetKind::LocalPosition: t->SetLocalPosition(Vec3(v)); break;
    case TweenTargetKind::LocalPositionAxis: {
      // The other two axes are read afresh on each write, so tweens on different axes of one
      // Transform can run together.
      Vec3 p = t->localPosition();
      p[r.axis] = v.x;
      t->SetLocalPosition(p);
      break;
    }
    case TweenTargetKind::Rotation: t->SetRotation(ToQuat(v)); break;
    case TweenTargetKind::LocalRotation: t->SetLocalRotation(ToQuat(v)); break;
    case TweenTargetKind::LocalEuler: t->SetLocalEulerAngles(Vec3(v)); break;
    case TweenTargetKind::LocalScale: t->SetLocalScale(Vec3(v)); break;
  }
}

}  // namespace engine
