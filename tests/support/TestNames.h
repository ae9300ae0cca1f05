#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A parameterised test's name made from the words of its case: each word capitalised and
// joined, a decimal point kept as '_' ("W at 0.3 s" gives "WAt0_3S").
inline std::string TestNameOf(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      name += wordStart ? static_cast<char>(std::toupper(u)) : c;
      wordStart = false;
      continue;
    }
    if (c == '.' && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name += '_';
    wordStart = true;
  }
  return name;
}

// The name generator for cases that have a PrintTo: what it prints, made a name.
struct NameFromPrintTo {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return TestNameOf(::testing::PrintToString(info.param));
  }
};
