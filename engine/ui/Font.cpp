#include "engine/ui/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;

std::filesystem::path& DefaultPathOverride() {
  static std::filesystem::path path;
  return path;
}

std::filesystem::path DefaultPath() {
  if (!DefaultPathOverride().empty()) return DefaultPathOverride();
  if (const char* env = AppIdentity::Current().Environment("FONT")) return env;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixels) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Warning("ui: cannot read font " + path.string());
    return nullptr;
  }
  auto font = std::make_shared<Font>(kAtlasSize, bakePixels);
  std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize * kAtlasSize));
  stbtt_packedchar packed[kLast - kFirst + 1] = {};
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
  const int ascii = static_cast<int>(kLastAscii - kFirst + 1);
  const int latin = static_cast<int>(kLast - kFirstLatin + 1);
  const bool ok = stbtt_PackFontRange(&pack, data.data(), 0, bakePixels, kFirst, ascii, packed) &&
                  stbtt_PackFontRange(&pack, data.data(), 0, bakePixels, kFirstLatin, latin, packed + (kFirstLatin - kFirst));
  stbtt_PackEnd(&pack);
  if (!ok) Log::Warning("ui: font atlas too small for " + path.string());

  auto& pixels = font->atlas_.pixels();
  for (size_t i = 0; i < alpha.size(); ++i) {
    pixels[i * 4 + 0] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = 255;
    pixels[i * 4 + 3] = alpha[i];
  }
  font->atlas_.MarkChanged();
  float ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetScaledFontVMetrics(data.data(), 0, bakePixels, &ascent, &descent, &lineGap);
  font->ascent_ = ascent;
  font->descent_ = descent;
  font->lineHeight_ = ascent - descent + lineGap;

  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  font->glyphs_.resize(kLast - kFirst + 1);
  for (uint32_t c = kFirst; c <= kLast; ++c) {
    const stbtt_packedchar& p = packed[c - kFirst];
    Glyph& g = font->glyphs_[c - kFirst];
    g.uvMin = Vec2(p.x0 * inv, p.y1 * inv);
    g.uvMax = Vec2(p.x1 * inv, p.y0 * inv);
    g.cornerMin = Vec2(p.xoff, -p.yoff2);
    g.cornerMax = Vec2(p.xoff2, -p.yoff);
    g.advance = p.xadvance;
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font;
  static std::filesystem::path loadedFrom;
  static bool tried = false;
  const std::filesystem::path path = DefaultPath();
  if (!tried || path != loadedFrom) {
    tried = true;
    loadedFrom = path;
    font = Load(path);
  }
  return font;
}

void Font::SetDefaultPath(std::filesystem::path path) { DefaultPathOverride() = std::move(path); }

const Font::Glyph& Font::GlyphOf(uint32_t codepoint) const {
  const bool inAtlas = (codepoint >= kFirst && codepoint <= kLastAscii) || (codepoint >= kFirstLatin && codepoint <= kLast);
  return glyphs_[(inAtlas ? codepoint : '?') - kFirst];
}

}  // namespace engine
