#pragma once
#include <memory>

namespace engine {

// Shared liveness flag of an object; cleared when the object is destroyed.
struct ObjectLife {
  bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() = default;
  Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}  // a copy is a new object
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

// Weak reference to a GameObject or Component; reads as empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = object->life();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<ObjectLife> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
