#include "engine/ui/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/ui/FontFileCheck.h"

namespace engine {

namespace {

// 1024 pixels square holds the UI's 64-pixel glyphs; smaller bakes get a smaller atlas.
int AtlasSizeFor(float bakePixels) { return bakePixels > 32.0f ? 1024 : bakePixels > 16.0f ? 512 : 256; }
constexpr uintmax_t kLargestFont = 32 << 20;  // far above any UI font; /dev/zero never ends
constexpr const char* kBundledFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::filesystem::path& DefaultPathOverride() {
  static std::filesystem::path path;
  return path;
}

std::filesystem::path DefaultPath() {
  if (!DefaultPathOverride().empty()) return DefaultPathOverride();
  if (const char* env = AppIdentity::Current().Environment("FONT")) return env;
  return kBundledFont;
}

// The whole file, or empty with `problem` set: only a regular file of a sane size is read.
std::vector<unsigned char> ReadFontFile(const std::filesystem::path& path, std::string& problem) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    problem = std::filesystem::exists(status) ? "not a regular file" : "no such file";
    return {};
  }
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestFont) {
    problem = "larger than 32 MiB";
    return {};
  }
  std::vector<unsigned char> data(static_cast<size_t>(size));
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) {
    problem = "cannot be read";
    return {};
  }
  problem = FontFileCheck::Problem(data);
  return problem.empty() ? data : std::vector<unsigned char>{};
}

// stb_truetype sizes a glyph's bitmap from the box in the glyph's header, and its rectangle
// packer is handed that size as it is: a box turned inside out (the lower corner above or right
// of the upper) packs a negative size and crashes it, and an outline that leaves the box trips
// the rasterizer's assertion. Empty when every box of the baked glyphs is sound and holds its
// outline (control points too); safe to ask once FontFileCheck has passed the file.
std::string GlyphBoxProblem(const stbtt_fontinfo& info, uint32_t first, uint32_t last) {
  for (uint32_t c = first; c <= last; ++c) {
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1)) continue;
    if (x0 > x1 || y0 > y1) return "a glyph's box is inside out";
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info, glyph, &vertices);
    const auto inside = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
      const stbtt_vertex& v = vertices[i];
      ok = inside(v.x, v.y) && (v.type != STBTT_vcurve || inside(v.cx, v.cy));
    }
    stbtt_FreeShape(&info, vertices);
    if (!ok) return "a glyph's outline leaves its box";
  }
  return {};
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixels) {
  std::string problem;
  const std::vector<unsigned char> data = ReadFontFile(path, problem);
  stbtt_fontinfo info;
  if (!data.empty() && !stbtt_InitFont(&info, data.data(), 0)) problem = "not a font";
  if (problem.empty()) problem = GlyphBoxProblem(info, kFirst, kLastAscii);
  if (problem.empty()) problem = GlyphBoxProblem(info, kFirstLatin, kLast);
  if (!problem.empty()) {
    Log::Warning("ui: cannot read font " + path.string() + ": " + problem);
    return nullptr;
  }
  const int atlasSize = AtlasSizeFor(bakePixels);
  auto font = std::make_shared<Font>(atlasSize, bakePixels);
  std::vector<unsigned char> alpha(static_cast<size_t>(atlasSize * atlasSize));
  stbtt_packedchar packed[kLast - kFirst + 1] = {};
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, alpha.data(), atlasSize, atlasSize, 0, 1, nullptr);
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

  const float inv = 1.0f / static_cast<float>(atlasSize);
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
    if (!font && path != kBundledFont) {
      Log::Warning("ui: using the bundled font " + std::string(kBundledFont) + " instead");
      font = Load(kBundledFont);
    }
  }
  return font;
}

void Font::SetDefaultPath(std::filesystem::path path) { DefaultPathOverride() = std::move(path); }

const Font::Glyph& Font::GlyphOf(uint32_t codepoint) const {
  const bool inAtlas = (codepoint >= kFirst && codepoint <= kLastAscii) || (codepoint >= kFirstLatin && codepoint <= kLast);
  return glyphs_[(inAtlas ? codepoint : '?') - kFirst];
}

}  // namespace engine
