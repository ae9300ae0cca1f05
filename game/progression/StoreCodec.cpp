/*
 * Stores booleans as integers and colours as Base64 text in the engine's preferences. A colour
 * travels as one type byte followed by four little-endian floats, and reading undoes the steps in
 * reverse, checking the text, the length and the type byte on the way.
 */
#include "game/progression/StoreCodec.h"

#include <array>
#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  const size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

void AppendLittleEndian(std::vector<uint8_t>& out, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  // Lowest byte first, whatever the machine's own order: 1.0f has the bits 0x3f800000 and is
  // written as 00 00 80 3f.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

float ReadLittleEndian(const uint8_t* bytes) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace

bool StoreCodec::SetBool(std::string_view key, bool value) {
  engine::Prefs::SetInt(key, value ? 1 : 0);
  return true;
}

bool StoreCodec::GetBool(std::string_view key, bool defaultValue) {
  // Only a stored 1 reads as true; any other number, such as 2, reads as false.
  return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoreCodec::SetColor(std::string_view key, const engine::Vec4& color) {
  // The type byte makes 17 bytes in all, which encode to 24 characters ending in one '='.
  std::vector<uint8_t> bytes{static_cast<uint8_t>(ArrayType::Float)};
  for (int channel = 0; channel < 4; ++channel) AppendLittleEndian(bytes, color[channel]);
  engine::Prefs::SetString(key, EncodeBase64(bytes));
}

engine::Vec4 StoreCodec::GetColor(std::string_view key, const engine::Vec4& defaultValue) {
  if (!engine::Prefs::HasKey(key)) return defaultValue;
  const std::optional<std::vector<uint8_t>> bytes = DecodeBase64(engine::Prefs::GetString(key));
  if (!bytes) {
    engine::Log::Warning("Corrupt preference file for " + std::string(key) + " (not Base64)");
    return defaultValue;
  }
  const std::vector<float> floats = DecodeFloats(key, *bytes);
  // Text that is not Base64 gives the default, but decoded bytes with a wrong length, wrong type
  // or too few floats give all zeros. Floats beyond the fourth are ignored.
  if (floats.size() < 4) return engine::Vec4(0.0f);
  return {floats[0], floats[1], floats[2], floats[3]};
}

std::vector<float> StoreCodec::DecodeFloats(std::string_view key, const std::vector<uint8_t>& bytes) {
  // The empty test goes first because size() - 1 would wrap around on an empty vector.
  if (bytes.empty() || (bytes.size() - 1) % 4 != 0) {
    engine::Log::Warning("Corrupt preference file for " + std::string(key));
    return {};
  }
  if (bytes[0] != static_cast<uint8_t>(ArrayType::Float)) {
    engine::Log::Warning(std::string(key) + " is not a Float array");
    return {};
  }
  std::vector<float> floats;
  for (size_t at = 1; at + 4 <= bytes.size(); at += 4) floats.push_back(ReadLittleEndian(&bytes[at]));
  return floats;
}

std::string StoreCodec::EncodeBase64(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - at);
    uint32_t group = 0;
    // Missing bytes of the last group count as zero, which keeps the bits that padding later drops
    // at zero.
    for (size_t i = 0; i < 3; ++i) group = (group << 8) | (i < count ? bytes[at + i] : 0u);
    for (size_t i = 0; i < 4; ++i) {
      // A group of n bytes yields n + 1 letters: the single byte 01 becomes "AQ==".
      text.push_back(i <= count ? kAlphabet[(group >> (18 - 6 * i)) & 0x3f] : '=');
    }
  }
  return text;
}

// Accepts exactly what EncodeBase64 produces: "AQ==" gives the byte 01, while "AR==" is refused
// for its leftover bits. Empty text gives an empty vector, not a failure.
std::optional<std::vector<uint8_t>> StoreCodec::DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    const size_t pad = last ? padding : 0;
    uint32_t group = 0;
    for (size_t i = 0; i < 4; ++i) {
      // Only the counted padding is skipped; an '=' anywhere else is not in the alphabet and fails
      // the decode.
      const int sextet = i < 4 - pad ? SextetOf(text[at + i]) : 0;
      if (sextet < 0) return std::nullopt;
      group = (group << 6) | static_cast<uint32_t>(sextet);
    }
    // Bits the padding drops must be zero, so each byte string has exactly one text.
    if (pad > 0 && (group & ((1u << (8 * pad)) - 1)) != 0) return std::nullopt;
    for (size_t i = 0; i < 3 - pad; ++i) bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * i)));
  }
  return bytes;
}
