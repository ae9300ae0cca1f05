#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A TrueType font baked once into a texture atlas (printable ASCII and Latin-1).
class Font {
 public:
  struct Glyph {
    Vec2 uvMin, uvMax;          // atlas coordinates
    Vec2 cornerMin, cornerMax;  // quad from the pen position, baked pixels, y up
    float advance = 0.0f;
  };

  // nullptr (with a warning) when the file is missing, not a regular file, larger than 32 MiB
  // or a font the decoder could not read safely (FontFileCheck).
  static std::shared_ptr<Font> Load(const std::filesystem::path& path, float bakePixels = 64.0f);
  // The UI font: the path set with SetDefaultPath, else $<AppIdentity envPrefix>_FONT, else
  // DejaVu Sans.
  // Loaded on first use; a font that cannot be read gives way to DejaVu Sans with a warning;
  // nullptr when neither can be read, so texts then draw nothing.
  static std::shared_ptr<Font> Default();
  static void SetDefaultPath(std::filesystem::path path);

  const Texture& atlas() const { return atlas_; }
  float bakePixels() const { return bakePixels_; }
  float ascent() const { return ascent_; }      // baked pixels above the baseline
  float descent() const { return descent_; }    // baked pixels below it (negative)
  float lineHeight() const { return lineHeight_; }
  // The glyph of a code point; '?' for those the atlas lacks.
  const Glyph& GlyphOf(uint32_t codepoint) const;

  Font(int atlasSize, float bakePixels) : atlas_(atlasSize, atlasSize), bakePixels_(bakePixels) {}

 private:
  static constexpr uint32_t kFirst = 32, kLastAscii = 126, kFirstLatin = 160, kLast = 255;
  Texture atlas_;
  float bakePixels_;
  float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
  std::vector<Glyph> glyphs_;  // kFirst..kLast, gaps filled with '?'
};

}  // namespace engine
