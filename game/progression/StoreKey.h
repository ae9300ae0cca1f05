#pragma once
#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/store/Prefs.h"
#include "game/assets/LevelName.h"
#include "game/progression/StoreCodec.h"

// How each value type the game keeps reaches the store.
template <class T>
struct StoreAccess;

template <>
struct StoreAccess<int> {
  using Param = int;
  static int Get(std::string_view key, int fallback) { return engine::Prefs::GetInt(key, fallback); }
  static void Set(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
};

template <>
struct StoreAccess<float> {
  using Param = float;
  static float Get(std::string_view key, float fallback) { return engine::Prefs::GetFloat(key, fallback); }
  static void Set(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }
};

template <>
struct StoreAccess<std::string> {
  using Param = std::string_view;
  static std::string Get(std::string_view key, std::string_view fallback) {
    return engine::Prefs::GetString(key, fallback);
  }
  static void Set(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }
};

template <>
struct StoreAccess<bool> {
  using Param = bool;
  static bool Get(std::string_view key, bool fallback) { return StoreCodec::GetBool(key, fallback); }
  static void Set(std::string_view key, bool value) { StoreCodec::SetBool(key, value); }
};

template <>
struct StoreAccess<engine::Vec4> {
  using Param = engine::Vec4;
  static engine::Vec4 Get(std::string_view key, engine::Vec4 fallback) { return StoreCodec::GetColor(key, fallback); }
  static void Set(std::string_view key, engine::Vec4 value) { StoreCodec::SetColor(key, value); }
};

// One persistent key with its value type and the value read when it is absent. Name is
// std::string_view for keys named in StoreKeys and std::string for keys built at run time.
// A key with an empty name (a stage outside LevelName) reads its absent value and ignores writes.
template <class T, class Name = std::string_view>
class BasicStoreKey {
 public:
  using Param = typename StoreAccess<T>::Param;

  constexpr BasicStoreKey(Name name, Param absent) : name_(std::move(name)), absent_(absent) {}
  constexpr explicit BasicStoreKey(Name name) : name_(std::move(name)), absent_{} {}

  std::string_view name() const { return name_; }
  Param absent() const { return absent_; }

  T Get() const { return Get(absent_); }
  T Get(Param fallback) const { return name_.empty() ? T(fallback) : StoreAccess<T>::Get(name_, fallback); }
  void Set(Param value) const {
    if (!name_.empty()) StoreAccess<T>::Set(name_, value);
  }
  bool Has() const { return !name_.empty() && engine::Prefs::HasKey(name_); }
  void Delete() const {
    if (!name_.empty()) engine::Prefs::DeleteKey(name_);
  }
  // Adds to a counter, stopping at the ends of the integer range instead of wrapping.
  void Add(int delta) const requires std::same_as<T, int> { Set(engine::SaturatingAdd(Get(), delta)); }

 private:
  Name name_;
  Param absent_;
};

template <class T>
using StoreKey = BasicStoreKey<T, std::string_view>;
template <class T>
using BuiltStoreKey = BasicStoreKey<T, std::string>;

// A key per stage: prefix + stage name text + suffix ("SunnyCoastBought", "bestMotorBay").
// The twelve names are built once.
template <class T>
class StageStoreKey {
 public:
  using Param = typename StoreAccess<T>::Param;

  StageStoreKey(std::string_view prefix, std::string_view suffix, Param absent = {}) : absent_(absent) {
    for (int i = 0; i < kLevelCount; ++i) {
      names_[static_cast<size_t>(i)] =
          std::string(prefix) + std::string(kLevelNameTexts[static_cast<size_t>(i)]) + std::string(suffix);
    }
  }

  StoreKey<T> For(LevelName stage) const {
    const int index = static_cast<int>(stage);
    return {IsLevelName(index) ? std::string_view(names_[static_cast<size_t>(index)]) : std::string_view(), absent_};
  }

 private:
  std::array<std::string, kLevelCount> names_;
  Param absent_;
};

// A key per car: the car's name (vehicle name, or instance name for modifications), a fixed
// suffix and, for colour and wheel ownership, a detail text ("...OwnedWheel3").
template <class T>
class CarStoreKey {
 public:
  using Param = typename StoreAccess<T>::Param;

  constexpr CarStoreKey(std::string_view suffix, Param absent = {}) : suffix_(suffix), absent_(absent) {}

  BuiltStoreKey<T> For(std::string_view car, std::string_view detail = {}) const {
    std::string name;
    name.reserve(car.size() + suffix_.size() + detail.size());
    name.append(car).append(suffix_).append(detail);
    return {std::move(name), absent_};
  }

 private:
  std::string_view suffix_;
  Param absent_;
};
