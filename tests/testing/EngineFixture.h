#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl::testing {

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder, creating its parent folders.
  void write(const std::string& relative, const std::string& text) const;

private:
  std::filesystem::path path_;
};

// A running engine with a fixed 1/60 s step and a log capture; scenes come from JSON text.
class EngineTest : public ::testing::Test {
protected:
  static constexpr double kStep = 1.0 / 60.0;

  EngineTest();
  ~EngineTest() override;

  // Loads a scene from JSON text through the same path as a scene file.
  void loadScene(const std::string& json, const std::string& name = "Test");
  void frames(int count);
  // Advances by whole fixed steps (rounded), as the automation console's step does.
  void seconds(double seconds);

  // A new engine, as the next run of the program starts with: services, scenes and the game's
  // run-wide state begin again, while any attached store stays.
  void restartEngine();

  Engine& engine() { return *engine_; }
  LogCapture& log() { return log_; }

private:
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace sl::testing
