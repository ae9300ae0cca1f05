#include "engine/ui/RichText.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Tag {
  size_t begin;
  size_t end;  // one past '>'
  bool opening;
  Color color;
  bool paired = false;
};

// Reads a well-formed tag starting at text[i] (which is '<'); false for anything else.
bool ReadTag(std::string_view text, size_t i, Tag& tag) {
  const std::string_view rest = text.substr(i);
  if (rest.starts_with(kClose)) {
    tag = {i, i + kClose.size(), false, {}};
    return true;
  }
  if (!rest.starts_with(kOpenPrefix)) return false;
  const size_t close = rest.find('>');
  if (close == std::string_view::npos) return false;
  std::string_view value = rest.substr(kOpenPrefix.size(), close - kOpenPrefix.size());
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  Color color;
  if (!ParseHexColor(value, color)) return false;
  tag = {i, i + close + 1, true, color};
  return true;
}

// Runs [0, used) are live; later ones are kept so their strings' storage is reused.
void Append(std::vector<TextRun>& runs, size_t& used, std::string_view text, const Color& color) {
  if (text.empty()) return;
  if (used > 0 && runs[used - 1].color == color) {
    runs[used - 1].text.append(text);
    return;
  }
  if (used == runs.size()) runs.emplace_back();
  runs[used].text.assign(text);
  runs[used].color = color;
  ++used;
}

}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const int hi = HexDigit(text[1 + c * 2]);
    const int lo = HexDigit(text[2 + c * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

void ParseRichText(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs) {
  // Scratch kept between calls: HUD texts change every frame and should not allocate.
  thread_local std::vector<Tag> tags;
  thread_local std::vector<size_t> open;
  thread_local std::vector<Color> colors;
  tags.clear();
  open.clear();
  colors.assign(1, baseColor);
  size_t used = 0;
  // First pass: find well-formed tags and pair them like brackets.
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    Tag tag;
    if (!ReadTag(text, i, tag)) continue;
    tags.push_back(tag);
    if (tag.opening) {
      open.push_back(tags.size() - 1);
    } else if (!open.empty()) {
      tags[open.back()].paired = true;
      tags.back().paired = true;
      open.pop_back();
    }
    i = tag.end - 1;
  }
  // Second pass: paired tags change colour, everything else is text.
  size_t cursor = 0;
  for (const Tag& tag : tags) {
    if (!tag.paired) continue;
    Append(runs, used, text.substr(cursor, tag.begin - cursor), colors.back());
    if (tag.opening) {
      colors.push_back(tag.color);
    } else {
      colors.pop_back();
    }
    cursor = tag.end;
  }
  Append(runs, used, text.substr(cursor), colors.back());
  runs.resize(used);
}

}  // namespace engine
