#pragma once
// The current engine's preferences, for game code: a static front over
// Engine::Current().prefs(). Values stay in memory until Save (or the engine's clean exit).
// See Preferences.h for the storage, the defaults and the wrong-type rule.
#include <string>

namespace platform {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, const std::string& def = "");

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Flushes the store; false (already logged) when the file could not be written.
  static bool Save();
};

}  // namespace platform
