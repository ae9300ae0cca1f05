#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// Keeps the two value kinds the store has no type for: booleans as integers 1/0, colours as
// Base64 text of a typed float array (kind byte 0, then r, g, b, a as little-endian singles).
class StoreCodec {
 public:
  StoreCodec() = delete;

  // Kind codes of the byte arrays; the game only ever writes Float arrays of four.
  enum class ArrayType : uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
  };

  // Writes 1 or 0; always returns true.
  static bool SetBool(std::string_view key, bool value);
  // True exactly when the stored integer is 1; the default when absent.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetColor(std::string_view key, const engine::Vec4& color);
  // The default when absent or not Base64; a value of the wrong length or kind logs why and
  // reads (0, 0, 0, 0); the stored text is never changed.
  static engine::Vec4 GetColor(std::string_view key, const engine::Vec4& defaultValue);

  // Standard Base64 with padding.
  static std::string EncodeBase64(std::span<const uint8_t> bytes);
  // Null unless the text is strict standard Base64.
  static std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

 private:
  static std::vector<float> DecodeFloats(std::string_view key, const std::vector<uint8_t>& bytes);
};
