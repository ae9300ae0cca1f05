/*
 * Copies text byte by byte, replacing control characters with visible escapes and passing other
 * bytes through unchanged.
 */
#include "engine/core/PrintableText.h"

#include <cstdio>

namespace engine {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  // Four characters, such as \x1b, and the terminating null.
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02x", byte);
  out += code;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // C1 controls are U+0080..U+009F, in UTF-8 the two bytes C2 80..C2 9F.
    const bool c1 = byte == 0xc2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
    if (byte < 0x20 || byte == 0x7f) {
      AppendEscaped(out, byte);
    } else if (c1) {
      AppendEscaped(out, byte);
      // Advancing i here consumes the second byte of the pair, so the loop does not visit it
      // again.
      AppendEscaped(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace engine
