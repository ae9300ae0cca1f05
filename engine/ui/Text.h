#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RuntimeState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A label in a TTF font, aligned in its rectangle, with colour tags when richText is on.
// Lines break at '\n' and, with wrap on, at the last space that still fits.
class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text&) = default;

  std::string text;
  float fontSize = 24.0f;  // canvas units from line to line, roughly
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  std::shared_ptr<Font> font;  // empty: the default UI font

  // The colour runs of the current text (parsed again only when the text changes).
  const std::vector<TextRun>& runs();

  void Draw(OverlayBatch& batch, const RectTransform& rect, float pixelsPerUnit) override;

 private:
  struct PlacedGlyph {
    uint32_t codepoint;
    float x;  // pen position within its line, screen pixels
    Color color;
  };
  struct Line {
    size_t first, count;
    float width;
  };
  void LayOut(const Font& font, float scale, float maxWidth);

  // Runtime: the parse of the text last drawn and the glyphs laid out for it.
  RuntimeState<std::string> parsedText_;
  RuntimeState<bool> parsedRich_;
  RuntimeState<Color, Color(-1.0f)> parsedColor_;
  RuntimeState<bool> parsed_;
  RuntimeState<std::vector<TextRun>> runs_;
  RuntimeState<std::vector<PlacedGlyph>> glyphs_;
  RuntimeState<std::vector<Line>> lines_;
};

}  // namespace engine
