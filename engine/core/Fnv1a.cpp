/*
 * Folds bytes one at a time into a running 64-bit state, so chained Add calls hash like one joined
 * string.
 */
#include "engine/core/Fnv1a.h"

#include <cstdio>

namespace engine {

Fnv1a& Fnv1a::Add(std::string_view bytes) {
  for (const char c : bytes) {
    hash_ ^= static_cast<uint8_t>(c);
    hash_ *= 0x100000001b3ull;
  }
  return *this;
}

std::string Fnv1a::hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace engine
