/*
 * Turns numbers into display text, splits names into words, shuffles collections and steps a few
 * repeating effects. Number texts go through std::to_chars or std::to_string and are then padded
 * or given a unit, while the word splitters decode UTF-8 to code points, insert spaces and encode
 * again. The blinking, shake and circle helpers share one lazily created state object, so every
 * caller advances the same sequence. The timed ones read the engine clock and step at most once
 * per call, however much time has passed.
 */
#include "game/core/utils/MyUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace {

// Rounds half to even on the value widened to double.
double RoundHalfEven(double v) { return std::nearbyint(v); }

// Float to 32-bit integer without undefined behaviour for huge values or NaN.
int SaturatingInt(double v) {
  // NaN has to be caught first because clamp would pass it through to the cast. Both int limits
  // are exact in double, so the clamped value always fits.
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(v, lo, hi));
}

// The scaling is done in double so that the product is not rounded to float before the real
// rounding: 2.71828 becomes 2718.28, then 2718, then 2.718.
float RoundToThousandths(float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v) * 1000.0) / 1000.0); }

// "0" before any value up to 9, negative ones included, as the timecode text has it.
std::string ZeroPadAtMostNine(int v) {
  std::string text = std::to_string(v);
  if (v <= 9) text.insert(text.begin(), '0');
  return text;
}

std::string TwoDigits(int v) {
  std::string text = std::to_string(v);
  return text.size() == 1 ? "0" + text : text;
}

// Lower-case letters of ASCII and Latin-1, enough for the game's own English texts.
bool IsLowerLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

// Decoding keeps multi-byte characters whole when the word splitters insert spaces.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the range tests below,
    // hence the cast.
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three further bytes. For example 0xC3 0xA9 gives 3 * 64 + 41 = 233.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t j = i + 1;
    // The length test stops a sequence cut off at the end of the text from reading past it; the
    // bits gathered so far are kept as the character.
    for (; extra > 0 && j < text.size(); --extra, ++j) cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    out.push_back(cp);
    i = j;
  }
  return out;
}

// Writes one to four bytes by the size of the code point; 0x20AC takes the three-byte branch and
// becomes E2 82 AC. It does not check for surrogates or values above 0x10FFFF, so intToAscii
// filters those before calling.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Reads two digits starting at `at` and scales them to 0..1, so "80" gives 128 / 255, about 0.502.
// The bounds tests let short text through, with absent digits counted as 0.
float HexByte(std::string_view hex, size_t at) {
  const int hi = at < hex.size() ? HexDigit(hex[at]) : 0;
  const int lo = at + 1 < hex.size() ? HexDigit(hex[at + 1]) : 0;
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// Advances before use and wraps to 0 at the end of the table, so a cycler starting at index 0
// delivers entry 1 on its first step.
template <class Table>
void StepIndex(int& index, const Table& table) {
  ++index;
  if (index >= static_cast<int>(table.size()) || index < 0) index = 0;
}

std::array<int, 24> InitialRotations() {
  std::array<int, 24> table{};
  for (int k = 0; k < 24; ++k) table[static_cast<size_t>(k)] = k * 15;
  return table;
}

// The cyclers' state, alive for the whole application.
struct CyclerState {
  float nextFlickerStr = 0.0f;
  float flickerRateStr = 0.075f;
  std::array<std::string, 3> m_ColorsStr{"<color=#2BC5FFFF>", "<color=#F2093EFF>", "<color=#E7FF00FF>"};
  int iStr = 0;
  std::string cacheColStr = "<color=#F2093EFF>";
  float nextFlicker = 0.0f;
  float flickerRate = 0.0721f;
  std::array<engine::Vec4, 3> m_Colors{engine::Vec4(0, 1, 1, 1), engine::Vec4(1, 0, 1, 1),
                                       engine::Vec4(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)};
  int i = 0;
  int poolID = 0;
  // Shown until the first step; this red is not one of the table's colours.
  engine::Vec4 cacheCol{1, 0, 0, 1};
  std::array<int, 24> rotations = InitialRotations();
  int circlePosID = 0;
  float nextShake = 0.0f;
  float shakeRate = 0.01f;
  std::array<engine::Vec3, 6> shakePoses{engine::Vec3(0, 0, 0),     engine::Vec3(0.15f, 0, 0), engine::Vec3(0, 0, 0.15f),
                                         engine::Vec3(0, 0, 0),     engine::Vec3(-0.15f, 0, 0),
                                         engine::Vec3(0, 0, -0.15f)};
  int shakeIndex = 0;
};

// Built on first use, which keeps the strings and tables out of static initialisation order.
CyclerState& Cyclers() {
  static CyclerState state;
  return state;
}

float GameTime() { return engine::Engine::Get().clock().time(); }

// A step is due once `now` passes `next`; a `next` more than one step ahead can only come
// from a clock that restarted (a new engine), which must not freeze the cycler.
bool StepDue(float now, float next, float rate) { return now > next || next > now + rate; }

}  // namespace

// NaN, infinities and zero are handled by hand because to_chars would write "nan", "inf" and "-0".
// Other values follow the general format, so 0.5 stays "0.5" and 12345678 becomes "1.234568E+07".
std::string MyUtils::floatText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.0f) return "0";  // negative zero too
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 7);
  std::string text(buffer.data(), result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

std::string MyUtils::fixedText(float v, int decimals) {
  if (!std::isfinite(v)) return floatText(v);
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, decimals);
  // A magnitude too large for the buffer falls back to the general form.
  if (result.ec != std::errc()) return floatText(v);
  return std::string(buffer.data(), result.ptr);
}

// Rounds to whole hundredths before splitting, so a carry reaches the minutes: 59.999 gives 6000,
// which splits into "60" and "00" and reads 01:00.00.
std::string MyUtils::floatToTimecodeString(float seconds) {
  const int hundredths = SaturatingInt(RoundHalfEven(static_cast<double>(seconds) * 100.0));
  std::string t = std::to_string(hundredths);
  // The split below takes the last two characters, so a single digit needs a leading zero or the
  // subtraction would wrap around.
  if (t.size() <= 1) t = "0" + t;
  const std::string_view wholeText = std::string_view(t).substr(0, t.size() - 2);
  int whole = 0;
  // Under one second no digits are left for the whole part; parsing the empty text fails and the
  // part counts as 0.
  if (std::from_chars(wholeText.data(), wholeText.data() + wholeText.size(), whole).ec != std::errc()) whole = 0;
  const int m = whole / 60;
  const int s = whole % 60;
  return ZeroPadAtMostNine(m) + ":" + ZeroPadAtMostNine(s) + "." + t.substr(t.size() - 2);
}

// Rounds before dividing for the same carry: 59.5 becomes 60 and shows as 01:00. Exact halves go
// to the even second, so 60.5 also shows as 01:00.
std::string MyUtils::floatToTimeString(float seconds) {
  const int n = SaturatingInt(RoundHalfEven(seconds));
  const int m = n / 60;
  const int s = n - 60 * m;
  return TwoDigits(m) + ":" + TwoDigits(s);
}

std::string MyUtils::floatToString(float v) { return floatText(RoundToThousandths(v)); }

// The unit is chosen on the unrounded value, and only kilometres are rounded to thousandths: 1500
// gives "1.5 km".
std::string MyUtils::formattedDistance(float metres) {
  if (metres < 1000.0f) return floatText(metres) + " meters";
  return floatText(RoundToThousandths(metres / 1000.0f)) + " km";
}

// Surrogates and values outside the Unicode range give an empty string. Code 0 is accepted and
// gives a string holding one zero character.
std::string MyUtils::intToAscii(int code) {
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < 0 || code > 0x10FFFF || surrogate) return {};
  std::string out;
  AppendUtf8(out, static_cast<char32_t>(code));
  return out;
}

// The first pass splits the end of a capital run from the word after it, the second splits where a
// lower-case letter ends: "ABCar" becomes "AB Car" and "myCar" becomes "my Car". Anything not
// lower case counts as a boundary, digits included, so "level2" becomes "level 2".
std::string MyUtils::SplitCamelCase(std::string_view text) {
  const std::u32string in = DecodeUtf8(text);
  // Pass 1: (\P{Ll})(\P{Ll}\p{Ll}) -> "$1 $2"; matches never overlap.
  std::u32string first;
  size_t k = 0;
  while (k < in.size()) {
    if (k + 2 < in.size() && !IsLowerLetter(in[k]) && !IsLowerLetter(in[k + 1]) && IsLowerLetter(in[k + 2])) {
      first += in[k];
      first += U' ';
      first += in[k + 1];
      first += in[k + 2];
      k += 3;
    } else {
      first += in[k++];
    }
  }
  // Pass 2: (\p{Ll})(\P{Ll}) -> "$1 $2".
  std::u32string second;
  k = 0;
  while (k < first.size()) {
    if (k + 1 < first.size() && IsLowerLetter(first[k]) && !IsLowerLetter(first[k + 1])) {
      second += first[k];
      second += U' ';
      second += first[k + 1];
      k += 2;
    } else {
      second += first[k++];
    }
  }
  return EncodeUtf8(second);
}

// Unlike SplitCamelCase this breaks up runs of capitals: "ABCar" becomes "A B Car". The test looks
// at the input, not the output, so inserted spaces do not affect later characters.
std::string MyUtils::strCleanUp(std::string_view text) {
  // (\B[A-Z]) -> " $1": a capital right after a word character.
  const std::u32string in = DecodeUtf8(text);
  std::u32string out;
  for (size_t k = 0; k < in.size(); ++k) {
    const bool capital = in[k] >= U'A' && in[k] <= U'Z';
    if (capital && k > 0) {
      const char32_t p = in[k - 1];
      const bool wordChar = (p >= U'a' && p <= U'z') || (p >= U'A' && p <= U'Z') || (p >= U'0' && p <= U'9') ||
                            p == U'_' || p >= 0x80;
      if (wordChar) out += U' ';
    }
    out += in[k];
  }
  return EncodeUtf8(out);
}

std::string MyUtils::RankText(int rank) {
  if (rank < 1) return "-";
  // Appended, not concatenated: GCC 12 misreads "#" + text in release builds.
  std::string text = "#";
  text += std::to_string(rank);
  return text;
}

std::string MyUtils::ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Works on the text as a whole, not word by word: "rED CAR" becomes "Red car". Bytes outside ASCII
// pass through unchanged.
std::string MyUtils::ToTitleCase(std::string_view text) {
  std::string out(text);
  for (size_t k = 0; k < out.size(); ++k) {
    const char c = out[k];
    if (k == 0 && c >= 'a' && c <= 'z') out[k] = static_cast<char>(c - 'a' + 'A');
    if (k > 0 && c >= 'A' && c <= 'Z') out[k] = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The span views the vector's own storage, so the caller's elements are reordered and the returned
// reference is the argument itself. The three overloads below work alike.
std::vector<int>& MyUtils::shuffledListIntegers(std::vector<int>& items) {
  Shuffle(std::span<int>(items));
  return items;
}

std::vector<engine::Vec3>& MyUtils::shuffledListVectors(std::vector<engine::Vec3>& items) {
  Shuffle(std::span<engine::Vec3>(items));
  return items;
}

std::vector<engine::Transform*>& MyUtils::shuffledListTransform(std::vector<engine::Transform*>& items) {
  Shuffle(std::span<engine::Transform*>(items));
  return items;
}

std::vector<engine::GameObject*>& MyUtils::shuffledListObject(std::vector<engine::GameObject*>& items) {
  Shuffle(std::span<engine::GameObject*>(items));
  return items;
}

// The returned reference points into the shared state, so its text changes at a later step; copy
// it to keep a particular tag.
const std::string& MyUtils::strBlinkingColorTag() {
  CyclerState& s = Cyclers();
  if (StepDue(GameTime(), s.nextFlickerStr, s.flickerRateStr)) {
    StepIndex(s.iStr, s.m_ColorsStr);
    s.cacheColStr = s.m_ColorsStr[static_cast<size_t>(s.iStr)];
    s.nextFlickerStr = GameTime() + s.flickerRateStr;
  }
  return s.cacheColStr;
}

engine::Vec4 MyUtils::BlinkingColor() {
  CyclerState& s = Cyclers();
  const float now = engine::Engine::Get().clock().unscaledTime();
  if (StepDue(now, s.nextFlicker, s.flickerRate)) {
    StepIndex(s.i, s.m_Colors);
    s.cacheCol = s.m_Colors[static_cast<size_t>(s.i)];
    s.nextFlicker = now + s.flickerRate;
  }
  return s.cacheCol;
}

// Shares the colour table with BlinkingColor but has its own index, so calling one does not
// disturb the other.
engine::Vec4 MyUtils::PoolColor() {
  CyclerState& s = Cyclers();
  StepIndex(s.poolID, s.m_Colors);
  return s.m_Colors[static_cast<size_t>(s.poolID)];
}

// The offsets run centre, +x, +z, centre, -x, -z, each 0.15 long, so the shake averages out to no
// displacement over a full cycle.
engine::Vec3 MyUtils::ShakenPos() {
  CyclerState& s = Cyclers();
  if (StepDue(GameTime(), s.nextShake, s.shakeRate)) {
    s.nextShake = GameTime() + s.shakeRate;
    StepIndex(s.shakeIndex, s.shakePoses);
  }
  return s.shakePoses[static_cast<size_t>(s.shakeIndex)];
}

// The index moves first, so the first call uses slot 1 of the table, which is still in ascending
// order unless ShuffleCircle ran earlier. Wrapping to slot 0 reshuffles, and the next 24 points
// then have different angles. The same angle can still come up on both sides of a reshuffle.
engine::Vec3 MyUtils::RandomOnCircle(const engine::Vec3& origin, float radius) {
  CyclerState& s = Cyclers();
  ++s.circlePosID;
  if (s.circlePosID >= static_cast<int>(s.rotations.size())) {
    s.circlePosID = 0;
    ShuffleCircle();
  }
  const float degrees = static_cast<float>(s.rotations[static_cast<size_t>(s.circlePosID)]);
  return origin + engine::EulerDegrees(0.0f, degrees, 0.0f) * engine::axis::forward * radius;
}

// Reorders the angles without resetting the position, so a call in the middle of a round can bring
// back angles already used.
void MyUtils::ShuffleCircle() { Shuffle(std::span<int>(Cyclers().rotations)); }

// The sign of the triple product picks the side: forward (0,0,1), target (1,0,0) and up (0,1,0)
// give +1. There is no tolerance, so a slight deviation from straight ahead already returns a full
// 1 or -1.
float MyUtils::AngleDir(const engine::Vec3& fwd, const engine::Vec3& targetDir, const engine::Vec3& up) {
  const float side = glm::dot(glm::cross(fwd, targetDir), up);
  if (side > 0.0f) return 1.0f;
  if (side < 0.0f) return -1.0f;
  return 0.0f;
}

engine::Vec2 MyUtils::RadianToVector2(float radians) { return {std::cos(radians), std::sin(radians)}; }

// The factor is pi / 180. Zero degrees points along +x and 90 along +y.
engine::Vec2 MyUtils::DegreeToVector2(float degrees) { return RadianToVector2(degrees * 0.017453292f); }

// Digits are read at fixed positions, so the text must start with the red pair and carry no
// leading "#". "FF8000" gives 1, about 0.502 and 0.
engine::Vec4 MyUtils::HexToColor(std::string_view hex) { return {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 1.0f}; }
