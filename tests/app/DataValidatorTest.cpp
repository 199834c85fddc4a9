/*
 * Writes small sets of content and checks the error lines that DataValidator::run gives for them.
 * The fixture lays down a minimal set without errors, and each test adds or replaces files, so the
 * errors found come from what the test itself wrote. Content with a single fault is held in a
 * table of rows; the tests after it cover the accepted limits, the help for an unknown field and a
 * fault that several files share. Whole messages are compared in most places, so a change to their
 * wording, path or line number has to be made here as well.
 */
#include <gtest/gtest.h>

#include "app/DataValidator.h"
#include "app/Modules.h"
#include "platform/engine/Content.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Builds a LevelManager asset whose record 0 is first and whose other records are plain levels
// named L. The loop starts at 1 because first is already in the list: levels(2, A) gives [A, L],
// and levels(1, A) gives A alone. Keeping the record under test at the front fixes its path at
// /levels/0.
std::string levels(int count, const std::string& first) {
  std::string list = "[" + first;
  for (int i = 1; i < count; ++i) list += R"(, {"name": "L"})";
  return R"({"type": "LevelManager", "levels": )" + list + "]}";
}

struct Refused {
  const char* name;
  const char* file;
  // A std::string, unlike its neighbours, because some rows build their text with levels() and a
  // pointer into that temporary would dangle.
  std::string text;
  const char* error;  // the one line --validate-data gives
};

// Serves both the table and the plain tests below. EngineTest is already a GoogleTest fixture, so
// the row comes in through WithParamInterface; TestWithParam would add a second Test base. The
// TEST_F tests have no row and must not call GetParam().
class DataValidatorTest : public EngineTest, public ::testing::WithParamInterface<Refused> {
protected:
  DataValidatorTest() {
    registerModules();
    // The settings name a first scene, and that scene exists with one plain object, so this set
    // gives no error by itself. A row that expects exactly one error depends on that.
    content_.write("settings.json", R"({"firstScene": "Fine"})");
    content_.write("scenes/Fine.json", R"({"objects": [{"name": "Here"}]})");
  }
  ContentFolder content_;
};

// Content that loads but cannot be meant: each is one error at its file and JSON path.
TEST_P(DataValidatorTest, RefusesWhatCannotBeMeantAtItsPath) {
  // Rows may use the same file name, as the two with Named.json do, because each row runs with a
  // fixture of its own.
  content_.write(GetParam().file, GetParam().text);
  const DataValidator::Report report = DataValidator::run();
  // Has to stop the test when the count is wrong, since the next line reads errors[0]. The message
  // guards against an empty list for the same reason.
  ASSERT_EQ(report.errors.size(), 1u) << (report.errors.empty() ? "" : report.errors[0]);
  EXPECT_EQ(report.errors[0], GetParam().error);
}

// A line reads as file, line number, object, JSON path and fault. Assets have no object part, and
// an object without a usable name goes by its index, as #1 does for "/". The number is the line in
// the text: Route.json has two line breaks before the misspelt field, hence 3. A repeated key is
// reported under the later value, B. The values lie just past a limit, such as 91 for a spread of
// at most 90, or far past it, such as 1e30 for a position.
INSTANTIATE_TEST_SUITE_P(
    Files, DataValidatorTest,
    ::testing::Values(
        Refused{"NegativeReward", "assets/LevelManager.json", levels(2, R"({"name": "A", "levelReward": -500})"),
                "content/assets/LevelManager.json:1: /levels/0/levelReward: expected 0 or more, got -500"},
        Refused{"NegativeRestartReward", "assets/LevelManager.json",
                levels(1, R"({"name": "A", "levelRestartReward": -1})"),
                "content/assets/LevelManager.json:1: /levels/0/levelRestartReward: expected 0 or more, got -1"},
        Refused{"TenThousandLevels", "assets/LevelManager.json", levels(10000, R"({"name": "A"})"),
                "content/assets/LevelManager.json:1: /levels: a list of 10000 records, more than 1000"},
        Refused{"NegativeZoom", "assets/Characters.json",
                R"({"type": "CharacterSelection", "characters": [{"name": "A", "zoomMin": -2}]})",
                "content/assets/Characters.json:1: /characters/0/zoomMin: expected 0 or more, got -2"},
        Refused{"NegativeRange", "scenes/Range.json",
                R"({"objects": [{"name": "S", "components": [{"type": "AI", "attackRange": -5}]}]})",
                "content/scenes/Range.json:1: S: /objects/0/components/0/attackRange: expected 0 or more, got -5"},
        // Designer values held in records keep their own names and limits.
        Refused{"TauntChanceOverOne", "scenes/Taunt.json",
                R"({"objects": [{"name": "S", "components": [{"type": "AI", "tauntChance": 1.5}]}]})",
                "content/scenes/Taunt.json:1: S: /objects/0/components/0/tauntChance: expected a number from 0 to 1, "
                "got 1.5"},
        Refused{
            "SpreadPastAQuarterTurn", "scenes/Spread.json",
            R"({"objects": [{"name": "W", "components": [{"type": "Weapon", "magazineSize": 5, "hipSpread": 91}]}]})",
            "content/scenes/Spread.json:1: W: /objects/0/components/0/hipSpread: expected a number from 0 to 90, got "
            "91"},
        Refused{"NegativeLeanSpeed", "scenes/Lean.json",
                R"({"objects": [{"name": "P", "components": [{"type": "BodyMovement", "leanSpeed": -1}]}]})",
                "content/scenes/Lean.json:1: P: /objects/0/components/0/leanSpeed: expected 0 or more, got -1"},
        Refused{"PitchPastStraightUp", "scenes/Pitch.json",
                R"({"objects": [{"name": "C", "components": [{"type": "CameraControl", "verticalMax": 95}]}]})",
                "content/scenes/Pitch.json:1: C: /objects/0/components/0/verticalMax: expected a number from -90 to "
                "90, got 95"},
        Refused{"NegativeSpeed", "scenes/Speed.json",
                R"({"objects": [{"name": "S", "components": [{"type": "NavAgent", "speed": -3.5}]}]})",
                "content/scenes/Speed.json:1: S: /objects/0/components/0/speed: expected 0 or more, got -3.5"},
        Refused{"EmptyName", "scenes/Named.json", R"({"objects": [{"name": ""}]})",
                "content/scenes/Named.json:1: #0: /objects/0/name: expected a name that is not empty and holds no "
                "\"/\", got \"\""},
        Refused{"SlashInAName", "scenes/Named.json", R"({"objects": [{"name": "A"}, {"name": "/"}]})",
                "content/scenes/Named.json:1: #1: /objects/1/name: expected a name that is not empty and holds no "
                "\"/\", got \"/\""},
        Refused{"DuplicateKey", "scenes/Twice.json", R"({"objects": [{"name": "A", "active": true, "name": "B"}]})",
                "content/scenes/Twice.json:1: B: /objects/0/name: a second \"name\" in the same object"},
        Refused{"EmptyTemplate", "templates/Prop.json", "{}",
                "content/templates/Prop.json: /: an empty template: expected an object's name, components or children"},
        Refused{"HugePosition", "scenes/Far.json", R"({"objects": [{"name": "A", "position": [1e30, 0, 0]}]})",
                "content/scenes/Far.json:1: A: /objects/0/position/0: expected a number from -1e6 to 1e6, got 1e+30"},
        Refused{"HugeScale", "scenes/Far.json", R"({"objects": [{"name": "A", "scale": [1, 9.3e18, 1]}]})",
                "content/scenes/Far.json:1: A: /objects/0/scale/1: expected a number from -1e6 to 1e6, got 9.3e+18"},
        Refused{"HugeSize", "scenes/Far.json",
                R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1, 1, 9.3e18]}]}]})",
                "content/scenes/Far.json:1: A: /objects/0/components/0/size/2: expected a number from -1e6 to 1e6, got "
                "9.3e+18"},
        Refused{"HugeRadius", "scenes/Far.json",
                R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "radius": 1e30}]}]})",
                "content/scenes/Far.json:1: A: /objects/0/components/0/radius: expected a number from -1e6 to 1e6, got "
                "1e+30"},
        Refused{"HugeTerrainCell", "assets/Ground.json",
                R"({"type": "HeightGrid", "columns": 2, "rows": 2, "cellSize": 1e30, "heights": [0, 0, 0, 0]})",
                "content/assets/Ground.json:1: /cellSize: expected a number from -1e6 to 1e6, got 1e+30"},
        Refused{"HugeNavigationCell", "scenes/Far.json",
                R"({"settings": {"navigation": {"cellSize": 9.3e18}}, "objects": [{"name": "A",
                    "components": [{"type": "BoxCollider", "navigationStatic": true}]}]})",
                "content/scenes/Far.json:1: /settings/navigation/cellSize: expected a number from -1e6 to 1e6, got "
                "9.3e+18"},
        Refused{"FieldNearlyKnown", "scenes/Route.json",
                "{\"objects\": [\n  {\"name\": \"Guard\",\n   \"components\": [{\"type\": \"AI\", \"waypointGrup\": "
                "\"r\"}]}]}",
                "content/scenes/Route.json:3: Guard: /objects/0/components/0/waypointGrup: unknown field; did you mean "
                "\"waypointGroup\"?"}),
    [](const auto& row) { return std::string(row.param.name); });

// What the limits allow stays valid: the bounds themselves, and a field whose own rules allow a
// negative value (a camera's pull-in padding).
TEST_F(DataValidatorTest, TheBoundsThemselvesAndAllowedNegativesPass) {
  // Both ends of the -1e6 to 1e6 range are allowed, as are -90 for a camera angle and 0 and 1 for
  // a chance. If a limit turned from "at most" into "less than", this test would fail while the
  // table above still passed.
  content_.write("scenes/Edge.json", R"({"objects": [{"name": "A", "position": [1e6, -1e6, 0], "scale": [1e6, 1, 1],
      "components": [{"type": "SphereCollider", "radius": 1e6}, {"type": "CameraControl", "rayTestPadding": -0.5, "verticalMin": -90},
                     {"type": "AI", "tauntChance": 1, "randomSpawnChance": 0}]}]})");
  // Exactly 1000 records are allowed, where the table's 10000 are too many, and a reward of 0
  // passes where -1 does not.
  content_.write("assets/LevelManager.json", levels(1000, R"({"name": "A", "levelReward": 0})"));
  const DataValidator::Report report = DataValidator::run();
  // The message is evaluated only when the check fails, and then the list has a first element to
  // read.
  EXPECT_TRUE(report.errors.empty()) << report.errors[0];
}

// With no near guess the whole list of a soldier's fields is the help: none is cut away.
TEST_F(DataValidatorTest, AnUnknownFieldWithNoNearGuessListsEveryKnownField) {
  // "colour" is not close to a known field, so the error lists the names; waypointGrup in the
  // table is one letter short of waypointGroup and gets a "did you mean" instead.
  content_.write("scenes/Odd.json", R"({"objects": [{"name": "S", "components": [{"type": "AI", "colour": 1}]}]})");
  const DataValidator::Report report = DataValidator::run();
  ASSERT_EQ(report.errors.size(), 1u);
  const std::string& error = report.errors[0];
  EXPECT_EQ(error.rfind("content/scenes/Odd.json:1: S: /objects/0/components/0/colour: unknown field (known: ", 0), 0u)
      << error;
  EXPECT_EQ(error.find(" bytes) "), std::string::npos) << error;
  // A sample of the fields, not the whole list, so adding a field does not break the test while
  // losing one of these does.
  for (const char* field : {"factionNum", "waypointGroup", "huntPlayer", "followFx2", "alertSnds", "shootRange"})
    EXPECT_NE(error.find(field), std::string::npos) << field;
  // This closes the bracket opened before "known:", so the list runs through to its end.
  EXPECT_EQ(error.back(), ')');
}

// A broken template is one fault however many files name it, and a file that fails for a
// reason of its own keeps its line.
TEST_F(DataValidatorTest, ABrokenTemplateIsReportedOnceAtItsOwnFile) {
  // The one real fault: a misspelt component type. The scene Fine reaches this template twice,
  // directly and through Yard, which would give several lines if each use were reported.
  content_.write("templates/Post.json", R"({"name": "Post", "components": [{"type": "Atmosphre"}]})");
  content_.write("templates/Yard.json", R"({"name": "Yard", "children": [{"template": "Post"}]})");
  // Replaces the fixture's own Fine scene, which is still the first scene in the settings.
  content_.write("scenes/Fine.json", R"({"objects": [{"template": "Yard"}, {"template": "Post"}]})");
  // Here no template file exists that could carry the error, so it belongs to the scene that asks
  // for it.
  content_.write("scenes/Other.json", R"({"objects": [{"template": "Missing"}]})");
  const DataValidator::Report report = DataValidator::run();
  // Compares the whole list, order included: the scene's line comes before the template's.
  // Yard.json and Fine.json must not appear, since their only trouble is the broken Post. The path
  // inside the template starts at /0 and not at /objects/0, because Post.json is reported as a
  // file of its own.
  EXPECT_EQ(report.errors,
            (std::vector<std::string>{"content/scenes/Other.json:1: Missing: /objects/0/template: template "
                                      "\"Missing\": content/templates/Missing.json: /: no such file",
                                      "content/templates/Post.json:1: Post: /0/components/0/type: unknown component "
                                      "type \"Atmosphre\"; did you mean \"Atmosphere\"?"}));
}

}  // namespace
}  // namespace sl::testing
