#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>

#include "engine/core/Math.h"

// One settings field of component C, for the tables that check a copy keeps every setting:
// a public member, which Change gives a value other than the one it has, or a pair of
// functions for fields behind setters.
template <class C>
struct SettingField {
  struct Custom {
    std::function<void(C&)> change;
    std::function<bool(const C& a, const C& b)> same;
  };
  using Access = std::variant<float C::*, bool C::*, int C::*, engine::Vec3 C::*, Custom>;

  std::string name;
  Access access;

  void Change(C& c) const {
    std::visit(
        [&c](const auto& a) {
          if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Custom>) {
            a.change(c);
          } else {
            c.*a = Changed(c.*a);
          }
        },
        access);
  }

  bool Same(const C& x, const C& y) const {
    return std::visit(
        [&x, &y](const auto& a) {
          if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Custom>) {
            return a.same(x, y);
          } else {
            return x.*a == y.*a;
          }
        },
        access);
  }

  friend void PrintTo(const SettingField& field, std::ostream* os) { *os << field.name; }

 private:
  static float Changed(float v) { return v + 1.25f; }
  static bool Changed(bool v) { return !v; }
  static int Changed(int v) { return v + 3; }
  static engine::Vec3 Changed(const engine::Vec3& v) { return v + engine::Vec3(1.0f, 2.0f, 3.0f); }
};

template <class C>
std::string SettingFieldName(const ::testing::TestParamInfo<SettingField<C>>& info) {
  return info.param.name;
}
