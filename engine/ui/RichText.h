#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

// Splits text with colour tags, <color=#RRGGBB>...</color> or <color=#RRGGBBAA>...</color>,
// into runs. Tags nest; text outside any tag has `baseColor`. A tag that is malformed or has
// no partner (an opening tag never closed, a closing tag never opened) is shown as the
// plain text it is. Adjacent runs of the same colour are joined. `runs` is overwritten
// (reusing its storage).
void ParseRichText(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs);

// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case) to a colour; false otherwise.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
