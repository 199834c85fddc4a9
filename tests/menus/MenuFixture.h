#pragma once
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// A running engine over a content folder of the test's own (scenes, templates, assets written
// by the test) and a fresh persistent store, with the widgets, sounds and screens registered.
class MenuTest : public EngineTest {
protected:
  MenuTest();
  ~MenuTest() override;

  // content/<relative>, e.g. "templates/ExitWindow.json".
  void writeContent(const std::string& relative, const std::string& json) const;
  // templates/winSettings.json: the settings window with its buttons, ticks and coin label.
  void writeSettingsWindow() const;
  // A sound manager object with one music track, so every screen's music loops and can be heard.
  static std::string soundManagerObject();

  // Clicks the button on the object at the console path; fails the test when it is not clickable.
  void click(const std::string& path);
  bool clickable(const std::string& path);
  std::string text(const std::string& path);
  bool active(const std::string& path);
  bool exists(const std::string& path);
  // Clip name and volume of the newest music, or "" and 0.
  std::pair<std::string, float> music();
  // How many voices play that clip now at a volume above 0.
  int heard(const std::string& clip);

private:
  TempFolder content_;
  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace sl::testing
