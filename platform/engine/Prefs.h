#pragma once
// Stored key/value preferences, kept as a small JSON file in the data
// directory and written (atomically) on every change.
#include <string>

namespace engine {

class Prefs {
 public:
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  // Every preference as a JSON text, for the automation.
  static std::string DumpJson();
  // Forgets the in-memory copy so the next read loads the file again.
  static void Reload();
};

}  // namespace engine
