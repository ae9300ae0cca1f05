#pragma once
#include <string>
#include <string_view>

namespace engine {

// `text` safe to echo to a terminal: control characters (C0, DEL and C1) are written as \xHH,
// so a name typed or read from a file can never move the cursor, recolour or retitle the
// terminal. Everything else, UTF-8 included, is kept.
std::string PrintableText(std::string_view text);

}  // namespace engine
