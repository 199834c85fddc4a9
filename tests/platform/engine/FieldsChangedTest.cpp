/*
 * Checks that a component is told after its fields are written from outside, whether by a scene
 * file, a template, a copy or the console's set command. Gauge logs its current value at each
 * call, so one list shows both how often it was told and that the new value was already in place.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Notes the value it holds each time it is told its fields changed.
class Gauge : public Component {
public:
  static void reflect(Reflect<Gauge>& r) { r.field("value", &Gauge::value); }
  int value = 0;
  std::vector<int> told;
  void onFieldsChanged() override { told.push_back(value); }
};

class FieldsChangedTest : public EngineTest {
protected:
  FieldsChangedTest() { registerComponent<Gauge>(); }

  void run(const std::string& line) {
    std::ostringstream out;
    ConsoleContext console{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(console, line);
  }
  // Both lookups are used unchecked, so the named object must exist and carry a Gauge.
  Gauge& gauge(const std::string& name) { return *engine().findAny(name)->getComponent<Gauge>(); }
};

// Every way fields are written from outside the component tells it once the values are in.
TEST_F(FieldsChangedTest, SceneFilesTemplatesCopiesAndSetEachTellTheComponentAfterWriting) {
  ContentFolder content;
  content.write("templates/Dial.json", R"({"components": [{"type": "Gauge", "value": 1}]})");
  loadScene(R"({"objects": [
    {"name": "Plain", "components": [{"type": "Gauge", "value": 3}]},
    {"name": "Tuned", "template": "Dial", "components": [{"type": "Gauge", "value": 5}]}]})");
  EXPECT_EQ(gauge("Plain").told, std::vector<int>{3});
  // Only the last entry is pinned: an earlier call for the template's 1 is allowed.
  ASSERT_FALSE(gauge("Tuned").told.empty());
  EXPECT_EQ(gauge("Tuned").told.back(), 5) << "the scene's value, after the template's";

  GameObject* copy = engine().instantiate(*engine().findAny("Plain"));
  // The list is not a reflected field, so the copy's single 3 comes from its own call.
  EXPECT_EQ(copy->getComponent<Gauge>()->told, std::vector<int>{3});

  gauge("Plain").told.clear();
  run("set Plain Gauge value 8");
  EXPECT_EQ(gauge("Plain").told, std::vector<int>{8});
  run("print Plain Gauge value");
  EXPECT_EQ(gauge("Plain").told, std::vector<int>{8}) << "reading is no change";
  EXPECT_THROW(run("set Plain Gauge value \"eight\""), CommandError);
  EXPECT_EQ(gauge("Plain").told, std::vector<int>{8}) << "a refused value is no change";
}

}  // namespace
}  // namespace sl::testing
