#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Whether stb_truetype may be handed a font file: stb_truetype trusts every offset in the
// file, so a truncated or damaged font would make it read past the data or recurse for ever.
// The check follows each read the decoder makes for the code points asked for (32..126 and
// 160..255, '?' among them): the table directory, the tables it needs (head, hhea, hmtx, maxp,
// cmap, loca, glyf) lying inside the file, the character map lookups, each glyph's metrics,
// outline and components (eight levels deep at most). Only single TrueType-outline fonts pass.
class FontFileCheck {
 public:
  FontFileCheck() = delete;
  // Empty when the decoder's reads all stay in the file; otherwise what is wrong, in a few words.
  static std::string Problem(std::span<const unsigned char> file);
};

}  // namespace engine
