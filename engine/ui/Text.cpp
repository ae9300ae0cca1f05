/*
 * Turns a string into coloured glyph quads inside the element's screen rectangle. Draw has runs()
 * refresh the cached colour runs, then LayOut decodes their UTF-8, places glyphs along a pen and
 * cuts them into lines, and Draw aligns each line and adds its quads. Lines are ranges in one
 * shared glyph list, with x measured from the line's own start, so aligning a line takes a single
 * offset.
 */
#include "engine/ui/Text.h"

#include "engine/render/OverlayBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Next code point of UTF-8 text; malformed bytes read as '?'.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
  // A bad lead byte or a sequence cut off by the end of the string uses up one byte, so decoding
  // resumes at the very next one.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return '?';
  }
  // The mask keeps the lead byte's payload bits: for C3 A9 it is 1f, leaving 3, and the loop then
  // makes (3 << 6) | 29 = E9, all in hex.
  uint32_t cp = extra == 0 ? lead : lead & (0x3fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xc0) != 0x80) {
      ++i;
      return '?';
    }
    cp = (cp << 6) | (next & 0x3fu);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

const std::vector<TextRun>& Text::runs() {
  const Color base = drawColor();
  // The runs hold final colours, so a changed tint also forces a new parse. Size, wrapping and
  // alignment are not compared because LayOut runs on every draw.
  if (!parsed_ || parsedText_ != text || parsedRich_ != richText || parsedColor_ != base) {
    parsed_ = true;
    parsedText_ = text;
    parsedRich_ = richText;
    parsedColor_ = base;
    if (richText) {
      ParseRichText(text, base, runs_);
    } else {
      runs_.resize(1);
      runs_[0].text.assign(text);
      runs_[0].color = base;
    }
  }
  return runs_;
}

void Text::LayOut(const Font& f, float scale, float maxWidth) {
  glyphs_.clear();
  lines_.clear();
  Line line{0, 0, 0.0f};
  float pen = 0.0f;
  size_t lastSpace = SIZE_MAX;  // index in glyphs_ of the line's last space
  auto endLine = [&](size_t next) {
    line.count = next - line.first;
    lines_.push_back(line);
    line = {next, 0, 0.0f};
    pen = 0.0f;
    lastSpace = SIZE_MAX;
  };
  for (const TextRun& run : runs_) {
    for (size_t i = 0; i < run.text.size();) {
      const uint32_t cp = NextCodepoint(run.text, i);
      if (cp == '\n') {
        endLine(glyphs_.size());
        continue;
      }
      const float advance = f.GlyphOf(cp).advance * scale;
      // A space never starts a new line, and a word with no space before it on its line runs past
      // the edge.
      if (wrap && maxWidth > 0.0f && pen + advance > maxWidth && cp != ' ' && lastSpace != SIZE_MAX) {
        // Move the word after the last space to a new line.
        const size_t wordStart = lastSpace + 1;
        // If the space is the last glyph placed, the new word has none yet and the pen itself is
        // the shift. Otherwise, with word glyphs at 50 and 60 and the pen at 70, they move to 0
        // and 10 and the pen to 20.
        const float shift = wordStart < glyphs_.size() ? glyphs_[wordStart].x : pen;
        // The breaking space is left out of both width and count, so centred and right-aligned
        // lines are not pushed aside by it.
        line.width = glyphs_[lastSpace].x;
        line.count = lastSpace - line.first;
        lines_.push_back(line);
        line = {wordStart, 0, 0.0f};
        for (size_t k = wordStart; k < glyphs_.size(); ++k) glyphs_[k].x -= shift;
        pen -= shift;
        lastSpace = SIZE_MAX;
      }
      if (cp == ' ') lastSpace = glyphs_.size();
      glyphs_.push_back({cp, pen, run.color});
      pen += advance;
      line.width = pen;
    }
  }
  // The last line is added even when empty, so a trailing newline still adds to the block's
  // height.
  line.count = glyphs_.size() - line.first;
  lines_.push_back(line);
}

void Text::Draw(OverlayBatch& batch, const RectTransform& rect, float pixelsPerUnit) {
  if (!font) font = Font::Default();
  if (!font || text.empty()) return;
  // Must come before LayOut, which reads runs_ directly.
  runs();
  const Rect& r = rect.screenRect();
  (void)pixelsPerUnit;  // the element's own mapping already includes the canvas scale
  const float scale = fontSize * rect.toScreen().scale.y / font->bakePixels();
  LayOut(*font, scale, r.size.x);
  const float lineHeight = font->lineHeight() * scale * lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());
  // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float top = row == 0 ? r.max().y : row == 1 ? r.center().y + blockHeight * 0.5f : r.min.y + blockHeight;
  const Texture* atlas = &font->atlas();
  for (size_t l = 0; l < lines_.size(); ++l) {
    const Line& line = lines_[l];
    const float x0 = column == 0 ? r.min.x : column == 1 ? r.center().x - line.width * 0.5f : r.max().x - line.width;
    const float baseline = top - static_cast<float>(l) * lineHeight - font->ascent() * scale;
    for (size_t g = line.first; g < line.first + line.count; ++g) {
      const PlacedGlyph& placed = glyphs_[g];
      if (placed.codepoint == ' ') continue;
      const Font::Glyph& glyph = font->GlyphOf(placed.codepoint);
      const Vec2 origin(x0 + placed.x, baseline);
      const Vec2 lo = origin + glyph.cornerMin * scale, hi = origin + glyph.cornerMax * scale;
      const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
      const Vec2 uvs[4] = {glyph.uvMin, {glyph.uvMax.x, glyph.uvMin.y}, glyph.uvMax, {glyph.uvMin.x, glyph.uvMax.y}};
      batch.AddQuad(corners, uvs, placed.color, atlas);
    }
  }
}

}  // namespace engine
