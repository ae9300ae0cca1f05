#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The 64-bit FNV-1a hash, for fingerprints and checksums that catch changed bytes (not a
// defence against someone who means to forge them).
class Fnv1a {
 public:
  Fnv1a& Add(std::string_view bytes);
  uint64_t value() const { return hash_; }
  std::string hex() const;  // 16 lower-case hex digits

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
