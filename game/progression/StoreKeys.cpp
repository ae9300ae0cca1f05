/*
 * Builds the run-time texts that go into per-car store keys: the car's instance name and the
 * colour detail.
 */
#include "game/progression/StoreKeys.h"

#include <charconv>

namespace StoreKeys {

std::string CarInstanceName(std::string_view vehicleName) { return std::string(vehicleName) + "(Clone)"; }

std::string ColorText(const engine::Vec4& color) {
  std::string text = "RGBA(";
  for (int channel = 0; channel < 4; ++channel) {
    if (channel > 0) text += ", ";
    char digits[64];
    // The largest float needs 44 characters in this notation, sign and decimals included, so the
    // buffer holds any finite channel.
    const auto end = std::to_chars(digits, digits + sizeof digits, color[channel], std::chars_format::fixed, 3).ptr;
    text.append(digits, end);
  }
  return text + ")";
}

}  // namespace StoreKeys
