/*
 * Builds one replay in memory and sends it through encode and decode, or save and load, comparing
 * what returns. Damaged or ill-typed variants of the same replay must be refused with a
 * std::runtime_error whose text names the trouble.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ReplayFile.h"
#include "app/TempRoot.h"

namespace sl {
namespace {

// Steps count from 1: check i belongs to step i + 1, so stepChecks[129] is that of step 130, the
// last. Digests fall at 60 and 120 and once more at the end.
ReplayFile sample() {
  ReplayFile file;
  file.header.build = ReplayFile::currentBuild();
  file.header.contentDigest = 0x0123456789abcdefull;
  // This is 2^64 - 1; a double holds 53 significant bits and would round it up to 2^64, so a seed
  // passed through one would come back changed.
  file.header.seed = 18446744073709551615ull;  // beyond a double's exact range
  file.header.settings = {{"stepSeconds", 1.0 / 60.0}, {"store", {{"TotalCoins", {{"int", 120}}}}}};
  file.steps = 130;
  file.stepChecks.assign(130, 7);
  file.stepChecks[129] = 255;
  // Every kind of change, with whole and fractional numbers, negative ones and a wide finger id.
  file.inputs[1].events = {
      {.kind = InputEvent::Kind::ScreenSize, .value = {1280.f, 720.f}},
      {.kind = InputEvent::Kind::Keyboard, .code = 26, .down = true},
      {.kind = InputEvent::Kind::MouseButton, .code = 1, .down = true, .mapped = false},
      {.kind = InputEvent::Kind::Pointer, .value = {640.5f, -3.f}},
      {.kind = InputEvent::Kind::Motion, .value = {-1234567.f, 0.125f}},
      {.kind = InputEvent::Kind::Wheel, .value = {-0.5f, 0.f}},
      {.kind = InputEvent::Kind::Touch, .code = -9000000000ll, .change = 2, .value = {10.f, 20.f}},
      {.kind = InputEvent::Kind::FocusLost},
  };
  file.inputs[1].commands = {{"scene", "GamePlay"}};
  // A step may carry commands without events. The quotes, spaces and # must survive inside a
  // single argument.
  file.inputs[61].commands = {{"set", "Canvas/txtWave", "Text", "text", "say \"hi\" # not a comment"}, {"bot", "on"}};
  // Digests of one size are kept as differences from the one before.
  file.digests[60] = {0xfeedfacecafebeefull, {1, 2, 3}};
  // Only the middle field differs from step 60, going from 2 to 250, a jump too large for a signed
  // byte.
  file.digests[120] = {7, {1, 250, 3}};
  // With no fields its size differs from that of the digest before, so it cannot be kept as a
  // difference.
  file.digests[130] = {42, {}};
  return file;
}

TEST(ReplayFileTest, EveryPartOfARunComesBackAsItWasWritten) {
  const ReplayFile written = sample();
  const ReplayFile read = ReplayFile::decode(written.encode());
  EXPECT_EQ(read.header.build, written.header.build);
  EXPECT_EQ(read.header.contentDigest, written.header.contentDigest);
  EXPECT_EQ(read.header.seed, written.header.seed);
  EXPECT_EQ(read.header.settings, written.header.settings);
  EXPECT_EQ(read.steps, written.steps);
  EXPECT_EQ(read.stepChecks, written.stepChecks);
  ASSERT_EQ(read.inputs.size(), written.inputs.size());
  // Equal sizes, together with each written step being found, prove that no step was added or
  // lost.
  for (const auto& [step, input] : written.inputs) {
    ASSERT_TRUE(read.inputs.contains(step)) << "step " << step;
    EXPECT_EQ(read.inputs.at(step).events, input.events) << "step " << step;
    EXPECT_EQ(read.inputs.at(step).commands, input.commands) << "step " << step;
  }
  // Asserted first, since at() throws on a step that is absent.
  ASSERT_EQ(read.digests.size(), 3u);
  EXPECT_EQ(read.digests.at(60).whole, 0xfeedfacecafebeefull);
  EXPECT_EQ(read.digests.at(60).fields, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(read.digests.at(120).fields, (std::vector<std::uint8_t>{1, 250, 3}));
  EXPECT_EQ(read.digests.at(130).whole, 42u);
}

TEST(ReplayFileTest, ABrokenFileIsRefusedWithWhatIsWrong) {
  const std::string good = sample().encode();
  std::string otherFormat = sample().encode();
  // The ten characters replaced are matched by ten new ones, so the length stays the same and only
  // the format number can be the cause of refusal.
  otherFormat.replace(otherFormat.find("\"format\":2"), 10, "\"format\":9");
  // Settings that would be applied before the first step, of the wrong kind.
  auto withSettings = [](nlohmann::json settings) {
    // Replaces the sample's settings entirely, leaving the given one as the only thing to object
    // to. Encoding happens outside the try below, so the refusal has to come from decode.
    ReplayFile file = sample();
    file.header.settings = std::move(settings);
    return file.encode();
  };
  struct Case {
    const char* what;
    std::string bytes;
    // A part of the expected error, not the whole of it.
    const char* message;
  };
  // The two cuts end the data at different places: 20 bytes in, and 5 bytes short of the end. The
  // coin count 5000000000 is a whole number, yet exceeds the 2147483647 a 32-bit int can hold.
  const Case cases[] = {
      {"empty", "", "not a replay file"},
      {"another kind of file", "PNG\r\n\x1a\n........", "not a replay file"},
      {"cut in the header", good.substr(0, 20), "truncated"},
      {"cut in the steps", good.substr(0, good.size() - 5), "truncated"},
      {"another format", otherFormat, "replay format 9, this build reads format 2"},
      {"a window of no size", withSettings({{"screenSize", {0, 720}}}),
       "broken header: settings/screenSize: expected two whole numbers of pixels"},
      {"a step of none", withSettings({{"stepSeconds", 0}}),
       "broken header: settings/stepSeconds: expected seconds in (0, 1]"},
      {"a stored value of no type", withSettings({{"store", {{"TotalCoins", {{"text", "a lot"}}}}}}),
       "broken header: settings/store/TotalCoins: expected {\"int\": N} or {\"float\": X}"},
      {"coins beyond an int", withSettings({{"store", {{"TotalCoins", {{"int", 5000000000ll}}}}}}),
       "broken header: settings/store/TotalCoins"},
      {"a binding that is no name", withSettings({{"bindings", {{"Fire", 3}}}}),
       "broken header: settings/bindings/Fire: expected the name of a key or mouse button"},
      {"a clock that is text", withSettings({{"clock", {{"time", "noon"}}}}),
       "broken header: settings/clock/time: expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReplayFile::decode(c.bytes);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(ReplayFileTest, SavingIntoSomethingThatIsNotAFileSaysSo) {
  TempRoot folder("sightline-replay-file-test");
  // A folder now occupies the very path the replay is to be saved to.
  std::filesystem::create_directories(folder.path() / "taken");
  try {
    sample().save(folder.path() / "taken");
    ADD_FAILURE() << "saved over a folder";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("taken: not a regular file"), std::string::npos) << error.what();
  }
  // The folder "new" does not exist yet, so save has to create it on the way.
  sample().save(folder.path() / "new" / "run.replay");
  EXPECT_EQ(ReplayFile::load(folder.path() / "new" / "run.replay").steps, 130u);
}

}  // namespace
}  // namespace sl
