#include <cstdlib>

#include <gtest/gtest.h>

#include "TestClips.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

// OpenAL Soft reads its driver list once, before the first device opens. CTest already asks for
// the silent driver; a direct run of this binary gets it too, instead of a real sound card.
const bool silentDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

class OpenAlBackendTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(silentDriver);
    std::string reason;
    backend_ = OpenAlBackend::open(reason);
    if (!backend_) GTEST_SKIP() << reason;
  }

  // Any failed AL call is logged as "OpenAL: ..."; none should be.
  void expectNoOpenAlErrors() {
    for (const LogLine& line : log_.lines()) EXPECT_EQ(line.text.rfind("OpenAL:", 0), std::string::npos) << line.text;
  }

  LogCapture log_;
  std::unique_ptr<OpenAlBackend> backend_;
};

TEST_F(OpenAlBackendTest, OneShotsOverlapAndStopEndsThemAll) {
  SourceId id = backend_->createSource();
  ClipPtr shot = testing::toneClip("Shot", 2.f, 110.f, 22050);
  backend_->playOneShot(id, shot, 1.f);
  backend_->playOneShot(id, shot, 0.5f);
  auto voices = backend_->voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
  EXPECT_TRUE(backend_->isPlaying(id));
  backend_->stop(id);
  EXPECT_FALSE(backend_->isPlaying(id));
  EXPECT_TRUE(backend_->voices().empty());
  expectNoOpenAlErrors();
}

TEST_F(OpenAlBackendTest, EverySettingIsAcceptedByTheDevice) {
  std::vector<float> stereo(2 * 22050, 0.25f);
  ClipPtr wide = std::make_shared<AudioClip>("Wide", 2, 22050, stereo);
  for (float blend : {0.f, 0.5f, 1.f}) {
    for (RolloffMode mode : {RolloffMode::Logarithmic, RolloffMode::Linear}) {
      SourceSettings s;
      s.spatialBlend = blend;
      s.rolloff = mode;
      s.pitch = 1.5f;
      s.loop = true;
      s.dopplerLevel = 0.5f;
      s.minDistance = 2.f;
      s.maxDistance = 10.f;
      s.position = {3.f, 1.f, 4.f};
      s.velocity = {0.f, 0.f, 20.f};
      SourceId id = backend_->createSource();
      backend_->updateSource(id, s);
      backend_->play(id, wide);  // positional blends play a mono downmix of the stereo clip
      EXPECT_TRUE(backend_->isPlaying(id));
      backend_->destroySource(id);
    }
  }
  backend_->setListener({{1.f, 2.f, 3.f}, glm::angleAxis(0.5f, glm::vec3(0.f, 1.f, 0.f)), {1.f, 0.f, 0.f}});
  expectNoOpenAlErrors();
}

TEST_F(OpenAlBackendTest, DescribesTheDevice) {
  EXPECT_EQ(backend_->description().rfind("OpenAL Soft on \"", 0), 0u) << backend_->description();
}

}  // namespace
}  // namespace sl
