#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class GameObject;
class Transform;
class Collider;
class Mesh;
}  // namespace engine

// Small helpers shared across the game: time and number texts, name splitting, in-place
// shuffles, colour and direction helpers and three cyclers that step on a clock. The cyclers
// keep their state for the whole application.
class MyUtils {
 public:
  MyUtils() = delete;

  // The general single-precision number text: up to seven significant digits, a point as the
  // separator whatever the locale, an exponent only for very large or small magnitudes.
  static std::string floatText(float v);
  // Fixed point with `decimals` decimals, a point as the separator whatever the locale.
  static std::string fixedText(float v, int decimals);

  static std::string floatToTimecodeString(float seconds);  // MM:SS.hh
  static std::string floatToTimeString(float seconds);      // MM:SS
  static std::string floatToString(float v);                // rounded to 3 decimals
  static std::string formattedDistance(float metres);       // "<m> meters" or "<km> km"
  static std::string intToAscii(int code);                  // one character; empty if no character

  // "DuskAndDawn" -> "Dusk And Dawn"; a run of capitals stays together.
  static std::string SplitCamelCase(std::string_view text);
  // A space before every capital that does not start a word.
  static std::string strCleanUp(std::string_view text);
  // First character upper case, the rest lower case.
  static std::string ToTitleCase(std::string_view text);
  // A leaderboard rank as the menus show it: "#12", or "-" for none (below 1).
  static std::string RankText(int rank);
  // Every ASCII letter upper case, for names shown in the menus.
  static std::string ToUpper(std::string_view text);

  // Fisher-Yates front to back on the engine's random source; shuffles in place and returns
  // the same collection.
  template <class T>
  static std::span<T> Shuffle(std::span<T> items);
  static std::span<int> shuffledIntegers(std::span<int> items) { return Shuffle(items); }
  static std::span<float> shuffledFloats(std::span<float> items) { return Shuffle(items); }
  static std::span<engine::Vec3> shuffledVectors(std::span<engine::Vec3> items) { return Shuffle(items); }
  static std::span<glm::ivec2> shuffledVectorInts(std::span<glm::ivec2> items) { return Shuffle(items); }
  static std::span<engine::GameObject*> shuffledObjects(std::span<engine::GameObject*> items) { return Shuffle(items); }
  static std::span<engine::Mesh*> shuffledMeshes(std::span<engine::Mesh*> items) { return Shuffle(items); }
  static std::span<engine::Collider*> shuffledColliders(std::span<engine::Collider*> items) { return Shuffle(items); }
  static std::vector<int>& shuffledListIntegers(std::vector<int>& items);
  static std::vector<engine::Vec3>& shuffledListVectors(std::vector<engine::Vec3>& items);
  static std::vector<engine::Transform*>& shuffledListTransform(std::vector<engine::Transform*>& items);
  static std::vector<engine::GameObject*>& shuffledListObject(std::vector<engine::GameObject*>& items);

  // Rich-text colour tag that steps every 0.075 s of game time.
  static const std::string& strBlinkingColorTag();
  // Colour that steps every 0.0721 s of unscaled time (keeps blinking while paused).
  static engine::Vec4 BlinkingColor();
  // The next blinking colour on every call.
  static engine::Vec4 PoolColor();
  // Camera-shake offset stepping every 0.01 s of game time.
  static engine::Vec3 ShakenPos();
  // Next point of a shuffled 15-degree table on the horizontal circle around origin.
  static engine::Vec3 RandomOnCircle(const engine::Vec3& origin, float radius);
  static void ShuffleCircle();

  // +1 when targetDir lies to the right of fwd about up, -1 to the left, 0 ahead or behind.
  static float AngleDir(const engine::Vec3& fwd, const engine::Vec3& targetDir, const engine::Vec3& up);
  static engine::Vec2 RadianToVector2(float radians);
  static engine::Vec2 DegreeToVector2(float degrees);
  // "RRGGBB" to an opaque colour; a missing or bad digit reads as 0.
  static engine::Vec4 HexToColor(std::string_view hex);
};

template <class T>
std::span<T> MyUtils::Shuffle(std::span<T> items) {
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const int j = engine::Rng().Range(i, n);
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
  }
  return items;
}
