#pragma once
#include <string>

namespace sl {

class KeyValueStore;

// The game's way to the persistent values: a static facade over the store the application
// attached. With no store attached, gets return 0, 0.0f or "" and each set logs a warning that
// the value was not saved.
class Prefs {
public:
  // The application attaches its store after opening it and detaches (null) before closing it.
  // While one is attached, each scene load checkpoints it.
  static void use(KeyValueStore* store);
  static KeyValueStore* store();

  // `missing` for a key never stored with that type (and with no store).
  static int getInt(const std::string& key, int missing = 0);
  static float getFloat(const std::string& key, float missing = 0.0f);
  static std::string getString(const std::string& key);

  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
};

}  // namespace sl
