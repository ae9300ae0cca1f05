#pragma once
#include <type_traits>

namespace engine {

// Marks a member that a component builds for itself while it runs: engine handles, caches,
// list slots, references into its own hierarchy, flags of what it has looked up. Components
// copy (Instantiate of a live object) with `= default` copy constructors, so every setting
// travels with the copy by itself; a RuntimeState member starts again instead, at
// T(Initial...) — T{} when no initial value is given: RuntimeState<int, -1> starts at -1.
//
// It reads and writes like the T it holds (a class T is its base; a scalar or pointer
// converts), and its copy constructor is explicit, so `auto x = member;` does not compile
// where it would silently give a fresh value. Assigning one RuntimeState to another also
// gives the fresh value.
template <class T, auto... Initial>
class RuntimeState {
  static_assert(sizeof...(Initial) <= 1, "a scalar starts from one value");

 public:
  RuntimeState() = default;
  explicit RuntimeState(const RuntimeState&) {}
  RuntimeState& operator=(const RuntimeState&) {
    value_ = T(Initial...);
    return *this;
  }
  RuntimeState& operator=(T value) {
    value_ = value;
    return *this;
  }

  operator T() const { return value_; }
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return value_;
  }
  RuntimeState& operator+=(T step)
    requires std::is_arithmetic_v<T>
  {
    value_ += step;
    return *this;
  }
  RuntimeState& operator-=(T step)
    requires std::is_arithmetic_v<T>
  {
    value_ -= step;
    return *this;
  }
  RuntimeState& operator++()
    requires std::is_integral_v<T>
  {
    ++value_;
    return *this;
  }

 private:
  T value_ = T(Initial...);
};

template <class T, auto... Initial>
  requires std::is_class_v<T>
class RuntimeState<T, Initial...> : public T {
 public:
  RuntimeState() : T(Initial...) {}
  explicit RuntimeState(const RuntimeState&) : T(Initial...) {}
  RuntimeState& operator=(const RuntimeState&) {
    T::operator=(T(Initial...));
    return *this;
  }
  using T::operator=;
};

}  // namespace engine
