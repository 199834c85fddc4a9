#include "testing/EngineFixture.h"

#include <cmath>
#include <fstream>
#include <random>

#include "platform/engine/Random.h"

namespace sl::testing {
namespace {

// The seed a fresh process draws from, taken before any test seeds: every engine test starts
// from it, so it plays the same in a run of many, in any order, as alone under ctest.
const std::uint64_t freshSeed = Random::runSeed();

}  // namespace

TempFolder::TempFolder() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() /
          ("sightline-test-" + std::to_string(device()) + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code to fill, a failed removal is reported there instead of being thrown out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

EngineTest::EngineTest() : engine_(std::make_unique<Engine>()) { Random::seed(freshSeed); }

EngineTest::~EngineTest() { engine_.reset(); }

void EngineTest::restartEngine() {
  engine_.reset();
  engine_ = std::make_unique<Engine>();
}

void EngineTest::loadScene(const std::string& json, const std::string& name) {
  engine_->scenes().loadFromJson(name, Json::parse(json));
}

void EngineTest::frames(int count) {
  for (int i = 0; i < count; ++i) engine_->step(kStep);
}

void EngineTest::seconds(double seconds) { frames(static_cast<int>(std::lround(seconds / kStep))); }

}  // namespace sl::testing
