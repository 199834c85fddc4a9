#pragma once
#include <filesystem>

#include "testing/EngineFixture.h"

namespace sl::testing {

// A fresh temporary folder that stands in for the game's content folder while it lives;
// the folder in use before comes back when it goes.
class ContentFolder : public TempFolder {
public:
  ContentFolder();
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

private:
  std::filesystem::path previous_;
};

}  // namespace sl::testing
