/*
 * Checks how animation JSON is read and how mistakes in it are reported. Table rows hold a faulty
 * controller and the message it must give, a truncated file on disk covers reading and parse
 * errors, and a last test loads the shipped assets. Errors arrive as ContentError, whose text
 * starts with the file name and goes on with the path to the faulty value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipSet.h"
#include "platform/engine/ContentError.h"

namespace sl {
namespace {

// Built from a path set at compile time, so the tests find the assets whatever directory they are
// started from.
const std::filesystem::path kAnimators = std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content/animators";

struct BadController {
  const char* what;
  const char* json;
  // The part of the message after the file name. The test body puts the name and ": " in front.
  const char* message;
};

class BadControllerFile : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllerFile, NamesFilePathAndWhatWasExpected) {
  try {
    // Parsing the text is left to the JSON library and happens before fromJson(), so each row must
    // be valid JSON that is wrong only in its content. The second argument is the name that comes
    // back in the message.
    AnimatorController::fromJson(nlohmann::json::parse(GetParam().json), "content/animators/Bad.json");
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_EQ(error.what(), std::string("content/animators/Bad.json: ") + GetParam().message);
  }
}

// Paths count from zero: "/layers/0/states/0/length" is the length of the first state in the first
// layer. Each row should hold a single mistake, because one message is compared in full and a
// second fault could be reported in its place. UnknownParameterType has an empty layer list and
// still complains about the parameter, so that check comes before any complaint about layers.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerFile,
    ::testing::Values(
        BadController{"NoLayers", R"({"parameters": []})", "/layers: expected an array, got nothing"},
        BadController{"NegativeLength", R"({"layers": [{"name": "Base", "states": [{"name": "idle", "length": -1}]}]})",
                      "/layers/0/states/0/length: expected a length in seconds above 0, got -1"},
        BadController{"MisspeltKey",
                      R"({"layers": [{"name": "Base", "states": [{"name": "idle", "length": 1, "lopp": true}]}]})",
                      "/layers/0/states/0/lopp: unknown key (expected one of name, length, loop, speed, events)"},
        BadController{"UnknownParameter",
                      R"({"layers": [{"name": "Base", "states": [{"name": "idle", "length": 1}],
                          "transitions": [{"from": "*", "to": "idle",
                                           "conditions": [{"parameter": "AnimStat", "equals": 1}]}]}]})",
                      "/layers/0/transitions/0/conditions/0/parameter: expected the name of a parameter of this "
                      "controller, got \"AnimStat\""},
        BadController{"UnknownTargetState",
                      R"({"parameters": [{"name": "Attack", "type": "trigger"}],
                          "layers": [{"name": "Base", "states": [{"name": "idle", "length": 1}],
                          "transitions": [{"from": "idle", "to": "atack", "conditions": [{"parameter": "Attack"}]}]}]})",
                      "/layers/0/transitions/0/to: expected the name of a state of this layer, got \"atack\""},
        BadController{"FractionalIntTest",
                      R"({"parameters": [{"name": "AnimState", "type": "int"}],
                          "layers": [{"name": "Base", "states": [{"name": "idle", "length": 1}],
                          "transitions": [{"from": "*", "to": "idle",
                                           "conditions": [{"parameter": "AnimState", "equals": 1.5}]}]}]})",
                      "/layers/0/transitions/0/conditions/0/equals: expected a whole number, got 1.5"},
        BadController{"UnconditionalTransition",
                      R"({"layers": [{"name": "Base", "states": [{"name": "idle", "length": 1}],
                          "transitions": [{"from": "idle", "to": "idle"}]}]})",
                      "/layers/0/transitions/0: expected conditions or an exitTime, got neither"},
        BadController{"UnknownParameterType", R"({"parameters": [{"name": "speed", "type": "double"}], "layers": []})",
                      "/parameters/0/type: expected \"int\", \"float\", \"bool\" or \"trigger\", got \"double\""}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(AnimatorControllerFile, UnreadableFileNamesTheFile) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "sl_anim_broken.json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before load() opens the file.
  std::ofstream(file) << R"({"layers": [)";
  try {
    AnimatorController::load(file);
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_EQ(error.file(), file.string());
    // Only a fragment is compared, since the rest of the wording comes from the JSON library.
    EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos) << error.what();
  }
  std::filesystem::remove(file);
  // The same path now names a missing file, which must give the same exception type as a broken
  // one.
  EXPECT_THROW(AnimatorController::load(file), ContentError);
}

TEST(AnimatorControllerFile, EveryShippedAnimationAssetLoads) {
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAnimators)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path());
    // Stands outside the EXPECT_NO_THROW checks: malformed JSON throws out of the loop and ends
    // the test, while a content error is recorded and the remaining files are still tried.
    nlohmann::json document = nlohmann::json::parse(in);
    // Clip sets and controllers share the directory, and a top-level "clips" key decides which
    // reader a document goes to. A controller with such a key would be read as a clip set.
    if (document.contains("clips")) EXPECT_NO_THROW(ClipSet::fromJson(document, entry.path().string()));
    else EXPECT_NO_THROW(AnimatorController::fromJson(document, entry.path().string()));
    ++loaded;
  }
  // Guards against passing on an empty directory, where the loop would check nothing.
  EXPECT_GE(loaded, 3);
}

}  // namespace
}  // namespace sl
