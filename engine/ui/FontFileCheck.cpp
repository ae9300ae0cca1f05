/*
 * Walks a font's bytes the way stb_truetype will and reports the first thing that would make it
 * read out of bounds or fail. Run locates the required tables, reads the header fields, picks a
 * character map, then looks up each character that Font bakes and checks its metrics and outline,
 * following components recursively. The order matters: each stage uses offsets and counts stored
 * by the one before. Reads go through Bytes, which throws Broken when they leave the file, and
 * Problem turns that into its returned text.
 */
#include "engine/ui/FontFileCheck.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Also what ends a cycle, such as a glyph that names itself as a component.
constexpr int kDeepestComponent = 8;

// What is wrong with the font; thrown inside the check and caught at its door.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Big-endian reads that fail instead of leaving the file.
class Bytes {
 public:
  // Keeps only a view, so the caller's buffer must outlive the check.
  explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
  uint64_t size() const { return data_.size(); }
  // Compares by subtraction because at + count could wrap around. A count of zero right at the end
  // of the file passes.
  void Need(uint64_t at, uint64_t count, const char* what) const {
    if (at > data_.size() || count > data_.size() - at) throw Broken(std::string(what) + " lies outside the file");
  }
  uint8_t U8(uint64_t at) const {
    Need(at, 1, "data");
    return data_[at];
  }
  uint16_t U16(uint64_t at) const {
    Need(at, 2, "data");
    return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
  }
  int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) const {
    Need(at, 4, "data");
    // The casts come before the shifts because a byte promotes to int, where a top byte of 0x80 or
    // more would not fit after shifting by 24.
    return static_cast<uint32_t>(data_[at]) << 24 | static_cast<uint32_t>(data_[at + 1]) << 16 |
           static_cast<uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
  }

 private:
  std::span<const unsigned char> data_;
};

// The offset counts from the start of the file, also when GlyphData uses this type for a single
// glyph.
struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
};

class Check {
 public:
  explicit Check(std::span<const unsigned char> file) : b_(file) {}

  void Run() {
    if (b_.size() < 12) throw Broken("too short for a font");
    const uint32_t version = b_.U32(0);
    if (version != 0x00010000 && version != 0x74727565) throw Broken("not a TrueType font");
    const uint16_t tables = b_.U16(4);
    // A 12-byte header, then 16 bytes per entry: 10 tables need 172 bytes.
    b_.Need(12, 16ull * tables, "the table directory");
    // The last argument covers the fixed positions read later, such as hhea's field at 34, which
    // needs 36 bytes. glyf may be empty, since GlyphData checks each glyph's range against it.
    head_ = Required(tables, "head", 54);
    hhea_ = Required(tables, "hhea", 36);
    hmtx_ = Required(tables, "hmtx", 4);
    maxp_ = Required(tables, "maxp", 6);
    cmap_ = Required(tables, "cmap", 4);
    loca_ = Required(tables, "loca", 2);
    glyf_ = Required(tables, "glyf", 0);
    CheckHeader();
    indexMap_ = ChooseCharacterMap();
    for (uint32_t c = 32; c <= 255; ++c) {
      // These bounds must match the ranges in Font (32 to 126 and 160 to 255); a character baked
      // there but skipped here would reach the decoder unchecked.
      if (c > 126 && c < 160) continue;
      const uint32_t glyph = GlyphIndexOf(c);
      CheckMetrics(glyph);
      CheckGlyph(glyph, 0);
    }
  }

 private:
  // The first directory entry with this tag, as the decoder finds it, inside the file.
  Table Required(uint16_t tables, const char* tag, uint64_t shortest) const {
    for (uint16_t i = 0; i < tables; ++i) {
      const uint64_t record = 12 + 16ull * i;
      b_.Need(record, 16, "the table directory");
      if (!TagIs(record, tag)) continue;
      const Table t{b_.U32(record + 8), b_.U32(record + 12)};
      b_.Need(t.offset, t.length, (std::string("the ") + tag + " table").c_str());
      if (t.length < shortest) throw Broken(std::string("the ") + tag + " table is too short");
      return t;
    }
    throw Broken(std::string("no ") + tag + " table");
  }
  bool TagIs(uint64_t record, const char* tag) const {
    for (int i = 0; i < 4; ++i) {
      if (b_.U8(record + i) != static_cast<unsigned char>(tag[i])) return false;
    }
    return true;
  }

  void CheckHeader() {
    const uint16_t unitsPerEm = b_.U16(head_.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) throw Broken("units per em out of range");
    locaFormat_ = b_.U16(head_.offset + 50);
    if (locaFormat_ > 1) throw Broken("unknown glyph location format");
    // stb_truetype divides the pixel height by ascent minus descent, so equal values would divide
    // by zero.
    if (b_.S16(hhea_.offset + 4) <= b_.S16(hhea_.offset + 6)) throw Broken("ascent not above descent");
    longMetrics_ = b_.U16(hhea_.offset + 34);
    glyphs_ = b_.U16(maxp_.offset + 4);
    if (glyphs_ == 0 || longMetrics_ == 0) throw Broken("no glyphs");
    // loca has one entry more than there are glyphs, because a glyph ends where the next begins:
    // 100 glyphs in the short format need 202 bytes.
    const uint64_t locaEntry = locaFormat_ ? 4 : 2;
    if (loca_.length < locaEntry * (glyphs_ + 1ull)) throw Broken("the loca table is too short");
  }

  // The Unicode map the decoder settles on: the last Microsoft Unicode or Unicode-platform
  // record.
  uint64_t ChooseCharacterMap() const {
    const uint16_t records = b_.U16(cmap_.offset + 2);
    std::optional<uint64_t> chosen;
    for (uint16_t i = 0; i < records; ++i) {
      const uint64_t record = cmap_.offset + 4 + 8ull * i;
      const uint16_t platform = b_.U16(record);
      const uint16_t encoding = b_.U16(record + 2);
      // Map offsets count from the start of cmap. A later match replaces an earlier one.
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap_.offset + b_.U32(record + 4);
    }
    if (!chosen) throw Broken("no Unicode character map");
    const uint16_t format = b_.U16(*chosen);
    // GlyphIndexOf must handle each format let through here; 12 and 13 share its default case.
    if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) {
      throw Broken("character map format " + std::to_string(format) + " is not supported");
    }
    return *chosen;
  }

  // stb_truetype's lookup step by step, every read checked.
  uint32_t GlyphIndexOf(uint32_t c) const {
    const uint64_t m = indexMap_;
    switch (b_.U16(m)) {
      case 0: {
        // Signed, so a stored length below 6 gives a negative limit and glyph 0 instead of
        // wrapping to a huge one.
        const int32_t bytes = b_.U16(m + 2);
        return static_cast<int32_t>(c) < bytes - 6 ? b_.U8(m + 6 + c) : 0;
      }
      case 6: {
        const uint32_t first = b_.U16(m + 6), count = b_.U16(m + 8);
        // Example: with first 32 and count 95, character 65 is entry 33, read at m + 76.
        return c >= first && c < first + count ? b_.U16(m + 10 + (c - first) * 2ull) : 0;
      }
      case 4:
        return SegmentLookup(m, c);
      default:
        return GroupLookup(m, c);
    }
  }

  // Finds the segment whose end code is the first not below c, using the search parameters stored
  // in the file. The arrays lie in a row: end codes, two spare bytes, start codes, deltas, range
  // offsets. With 2 segments they begin at m + 14, 20, 24 and 28.
  uint32_t SegmentLookup(uint64_t m, uint32_t c) const {
    // The file stores this count and the search ranges doubled, as byte sizes.
    const uint16_t segments = b_.U16(m + 6) >> 1;
    uint16_t searchRange = b_.U16(m + 8) >> 1;
    uint16_t entrySelector = b_.U16(m + 10);
    const uint16_t rangeShift = b_.U16(m + 12) >> 1;
    if (entrySelector > 16) throw Broken("character map search too deep");
    const uint64_t endCount = m + 14;
    uint64_t search = endCount;
    if (c >= b_.U16(search + rangeShift * 2ull)) search += rangeShift * 2ull;
    // Starts one entry early; the step forward after the loop lands on the candidate segment.
    search -= 2;
    while (entrySelector) {
      searchRange >>= 1;
      if (c > b_.U16(search + searchRange * 2ull)) search += searchRange * 2ull;
      --entrySelector;
    }
    search += 2;
    const uint16_t item = static_cast<uint16_t>((search - endCount) >> 1);
    const uint16_t start = b_.U16(m + 14 + segments * 2ull + 2 + 2ull * item);
    const uint16_t last = b_.U16(endCount + 2ull * item);
    if (c < start || c > last) return 0;
    const uint64_t rangeAt = m + 14 + segments * 6ull + 2 + 2ull * item;
    const uint16_t offset = b_.U16(rangeAt);
    // The sum wraps at 16 bits by design: character 65 with delta -29 gives glyph 36.
    if (offset == 0) return static_cast<uint16_t>(c + b_.S16(m + 14 + segments * 4ull + 2 + 2ull * item));
    // The offset counts from its own position in the range array, not from the start of the map.
    return b_.U16(offset + (c - start) * 2ull + rangeAt);
  }

  uint32_t GroupLookup(uint64_t m, uint32_t c) const {
    const uint32_t groups = b_.U32(m + 12);
    b_.Need(m + 16, 12ull * groups, "the character map groups");
    // high is exclusive, so zero groups skip the loop and give glyph 0.
    int64_t low = 0, high = groups;
    while (low < high) {
      const int64_t mid = low + ((high - low) >> 1);
      const uint64_t group = m + 16 + static_cast<uint64_t>(mid) * 12;
      if (c < b_.U32(group)) {
        high = mid;
      } else if (c > b_.U32(group + 4)) {
        low = mid + 1;
      } else {
        const uint32_t startGlyph = b_.U32(group + 8);
        // In format 12 glyphs run on through the group, in 13 all its characters share one. For a
        // group starting at 32 with glyph 3, character 65 gives 36 or 3.
        return b_.U16(m) == 12 ? startGlyph + c - b_.U32(group) : startGlyph;
      }
    }
    return 0;
  }

  // Example: glyph 5 with 3 long metrics needs 12 + 4 + 2 = 18 bytes. Group lookups can return
  // more than 16 bits, hence the range test first.
  void CheckMetrics(uint32_t glyph) const {
    if (glyph >= 65536) throw Broken("glyph index out of range");
    // Advance and side bearing of a long metric, or the last advance and a side bearing after them.
    const uint64_t end = glyph < longMetrics_ ? 4ull * glyph + 4 : 4ull * longMetrics_ + 2ull * (glyph - longMetrics_) + 2;
    if (end > hmtx_.length || 4ull * longMetrics_ > hmtx_.length) throw Broken("the hmtx table is too short");
  }

  // Where the glyph's data lies in glyf, or nothing for an empty or out-of-range glyph.
  std::optional<Table> GlyphData(uint32_t glyph) const {
    if (glyph >= glyphs_) return std::nullopt;
    const uint64_t at = loca_.offset + glyph * (locaFormat_ ? 4ull : 2ull);
    // Short entries hold half the offset, so a stored 50 means byte 100.
    const uint64_t from = locaFormat_ ? b_.U32(at) : b_.U16(at) * 2ull;
    const uint64_t to = locaFormat_ ? b_.U32(at + 4) : b_.U16(at + 2) * 2ull;
    if (from == to) return std::nullopt;
    if (from > to || to > glyf_.length) throw Broken("a glyph lies outside the glyf table");
    return Table{glyf_.offset + from, to - from};
  }

  // Recurses through CheckComponents, with depth counting the composite glyphs above this one. A
  // contour count of zero has nothing further to check.
  void CheckGlyph(uint32_t glyph, int depth) const {
    const std::optional<Table> g = GlyphData(glyph);
    if (!g) return;
    // The contour count and the bounding box take 10 bytes; Font's GlyphBoxProblem checks the box
    // itself afterwards.
    if (g->length < 10) throw Broken("a glyph is too short");
    const int16_t contours = b_.S16(g->offset);
    if (contours > 0) {
      CheckOutline(*g, static_cast<uint16_t>(contours));
    } else if (contours < 0) {
      if (depth >= kDeepestComponent) throw Broken("glyph components nest too deep");
      CheckComponents(*g, depth);
    }
  }

  // Adds up the bytes that the outline's parts occupy without decoding any coordinates; spare
  // bytes at the end are allowed.
  void CheckOutline(const Table& g, uint16_t contours) const {
    const uint64_t end = g.offset + g.length;
    const auto inside = [end](uint64_t at) {
      if (at > end) throw Broken("a glyph outline runs past its end");
    };
    const uint64_t endPoints = g.offset + 10;
    inside(endPoints + 2ull * contours + 2);
    int32_t previous = -1;
    for (uint16_t i = 0; i < contours; ++i) {
      const int32_t last = b_.U16(endPoints + 2ull * i);
      // End points must rise strictly, since the last one plus 1 is taken as the number of points.
      // Starting from -1 allows a first contour that ends at point 0.
      if (last <= previous) throw Broken("a glyph's contours are out of order");
      previous = last;
    }
    const uint64_t points = static_cast<uint64_t>(previous) + 1;
    // Skips the instructions by their stored length. A length past the glyph's end is caught by
    // the first check in the loop, which runs because there is at least one point.
    uint64_t at = endPoints + 2ull * contours + 2 + b_.U16(endPoints + 2ull * contours);
    // Flags with their repeats, then x and y coordinates of 0, 1 or 2 bytes each.
    uint64_t xBytes = 0, yBytes = 0;
    for (uint64_t read = 0; read < points;) {
      inside(at + 1);
      const uint8_t flags = b_.U8(at++);
      uint64_t repeat = 1;
      if (flags & 8) {
        inside(at + 1);
        repeat += b_.U8(at++);
      }
      // A repeat running past the last point counts only for the points left, so the coordinate
      // sizes are not overstated.
      repeat = std::min(repeat, points - read);
      // Example: flags 18 for 3 points add 3 bytes of x (bit 2) and 6 bytes of y (neither 4 nor
      // 32).
      xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
      yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
      read += repeat;
    }
    inside(at + xBytes + yBytes);
  }

  void CheckComponents(const Table& g, int depth) const {
    const uint64_t end = g.offset + g.length;
    uint64_t at = g.offset + 10;
    for (bool more = true; more;) {
      if (at + 4 > end) throw Broken("a glyph component runs past its end");
      const uint16_t flags = b_.U16(at);
      const uint16_t component = b_.U16(at + 2);
      // The decoder places components by offsets only; matching points would trip its assert.
      if (!(flags & 2)) throw Broken("a glyph component placed by points");
      // Flags and index, then two offsets of one or two bytes each, then an optional scale of 2, 4
      // or 8 bytes. Flags 0x0B give 4 + 4 + 2 = 10.
      at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (at > end) throw Broken("a glyph component runs past its end");
      // A component index beyond the glyph count passes as empty, because GlyphData returns
      // nothing for it.
      CheckGlyph(component, depth + 1);
      more = (flags & 0x20) != 0;
    }
  }

  Bytes b_;
  Table head_, hhea_, hmtx_, maxp_, cmap_, loca_, glyf_;
  uint64_t indexMap_ = 0;
  uint16_t locaFormat_ = 0;
  uint16_t longMetrics_ = 0;
  uint16_t glyphs_ = 0;
};

}  // namespace

// An empty result means no problem was found. Only Broken is caught here; other exceptions, such
// as a failed allocation, reach the caller.
std::string FontFileCheck::Problem(std::span<const unsigned char> file) {
  try {
    Check(file).Run();
    return {};
  } catch (const Broken& e) {
    return e.what();
  }
}

}  // namespace engine
