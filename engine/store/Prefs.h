#pragma once
#include <string>
#include <string_view>

namespace engine {

// Game code's door to the current preference store (PreferenceStore::Current()):
// engine::Prefs::GetInt("Currency", 0). With no store open, reads give the default and
// writes are dropped with one warning.
class Prefs {
 public:
  Prefs() = delete;

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Flush();
};

}  // namespace engine
