/*
 * Checks that numbers that are out of range, fractional where a whole one is needed, or not finite
 * are refused on their way into a component, whether from a console line, a scene file or a bound
 * argument. Counter offers an int, a byte and a float as targets, reached through reflected fields
 * and ops. A refusal must give one message and leave the earlier state in place, while the limits
 * themselves must be accepted.
 */
#include <cstdint>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// reflect() ties the names used in console lines and scene JSON to the members. All three fields
// start at 7, so a refused value that got through would show.
class Counter : public Component {
public:
  static void reflect(Reflect<Counter>& r) {
    r.field("count", &Counter::count)
        .field("small", &Counter::small)
        .field("speed", &Counter::speed)
        .op("Add", &Counter::Add)
        .op("Scale", &Counter::Scale);
  }
  int count = 7;
  std::uint8_t small = 7;
  float speed = 7;
  void Add(int amount) { count += amount; }
  void Scale(float factor) { speed *= factor; }
};

class CheckedNumbersTest : public EngineTest {
protected:
  CheckedNumbersTest() {
    // The type must be registered before the scene that names it is loaded.
    registerComponent<Counter>();
    loadScene(R"({"objects": [{"name": "C", "components": [{"type": "Counter"}]}]})");
  }
  void run(const std::string& line) {
    ConsoleContext context{engine(), [&](int n) { frames(n); }, kStep, out_};
    Console::execute(context, line);
  }
  // Looks the component up afresh on each call and dereferences it without a check, so object C
  // and its Counter must be in the scene.
  Counter& counter() { return *engine().findAny("C")->getComponent<Counter>(); }

  std::ostringstream out_;
};

struct RefusedLine {
  const char* line;
  const char* message;
};

// A number that does not fit where it goes is refused with one line, never wrapped round or
// carried into the game as NaN or infinity.
TEST_F(CheckedNumbersTest, ConsoleNumbersThatDoNotFitAreRefusedAndChangeNothing) {
  // Several integers would look harmless once wrapped: 4294967297 is 2^32 + 1 and would become 1,
  // 256 would become 0 in a byte and -1 would become 255. 1e39 is beyond the largest float, about
  // 3.4e38, and would become infinity.
  const RefusedLine cases[] = {
      {"call C Counter Add 4294967297", "Add takes a whole number from -2147483648 to 2147483647, got \"4294967297\""},
      {"call C Counter Add 2147483648", "Add takes a whole number from -2147483648 to 2147483647, got \"2147483648\""},
      {"call C Counter Add 1.5", "Add takes a whole number from -2147483648 to 2147483647, got \"1.5\""},
      {"call C Counter Scale nan", "Scale takes a number, got \"nan\""},
      {"call C Counter Scale -inf", "Scale takes a number, got \"-inf\""},
      {"call C Counter Scale 1e39", "Scale takes a number, got \"1e39\""},
      {"set C Counter count 4294967297",
       "set count: expected a whole number from -2147483648 to 2147483647, got 4294967297"},
      {"set C Counter count 18446744073709551615",
       "set count: expected a whole number from -2147483648 to 2147483647, got 18446744073709551615"},
      {"set C Counter small 256", "set small: expected a whole number from 0 to 255, got 256"},
      {"set C Counter small -1", "set small: expected a whole number from 0 to 255, got -1"},
      {"set C Counter speed 1e39", "set speed: expected a number from -3.4e+38 to 3.4e+38, got 1e+39"},
      {"set C Counter speed nan", "set speed: expected a number, got \"nan\""},
  };
  for (const RefusedLine& c : cases) {
    try {
      run(c.line);
      ADD_FAILURE() << c.line << ": ran";
    } catch (const CommandError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.line;
    }
  }
  EXPECT_EQ(counter().count, 7);
  EXPECT_EQ(counter().small, 7);
  EXPECT_EQ(counter().speed, 7.f);
}

TEST_F(CheckedNumbersTest, TheLimitsThemselvesAreAccepted) {
  run("set C Counter count -2147483648");
  EXPECT_EQ(counter().count, INT32_MIN);
  // One below the limit, so the Add of 1 lands on 2147483647 without overflowing.
  run("set C Counter count 2147483646");
  run("call C Counter Add 1");
  EXPECT_EQ(counter().count, INT32_MAX);
  run("set C Counter small 255");
  EXPECT_EQ(counter().small, 255);
  run("call C Counter Scale -0.5");
  EXPECT_EQ(counter().speed, -3.5f);
  run("set C Counter speed 3.4e38");
  EXPECT_EQ(counter().speed, 3.4e38f);
}

TEST_F(CheckedNumbersTest, ContentNumbersThatDoNotFitAreContentErrors) {
  // Both layer numbers would wrap into the valid range, 2^32 to 0 and 2^32 + 31 to 31, and 300
  // would become 44 in a byte.
  const RefusedLine cases[] = {
      {R"({"objects": [{"layer": 4294967296}]})",
       "content/scenes/Broken.json: /objects/0/layer: expected a layer from 0 to 31, got 4294967296"},
      {R"({"objects": [{"layer": 4294967327}]})",
       "content/scenes/Broken.json: /objects/0/layer: expected a layer from 0 to 31, got 4294967327"},
      {R"({"objects": [{"components": [{"type": "Counter", "count": 4294967297}]}]})",
       "content/scenes/Broken.json: /objects/0/components/0/count: expected a whole number from -2147483648 to "
       "2147483647, got 4294967297"},
      {R"({"objects": [{"components": [{"type": "Counter", "small": 300}]}]})",
       "content/scenes/Broken.json: /objects/0/components/0/small: expected a whole number from 0 to 255, got 300"},
      {R"({"objects": [{"position": [0, 1e300, 0]}]})",
       "content/scenes/Broken.json: /objects/0/position: expected an array of 3 numbers, got [0,1e+300,0]"},
  };
  ContentFolder content;
  for (const RefusedLine& c : cases) {
    content.write("scenes/Broken.json", c.line);
    // Each case counts its own log lines, so those of the previous load must go first.
    log().clear();
    engine().scenes().load("Broken");
    frames(1);
    auto lines = log().lines();
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].text.rfind(std::string("scene load failed: ") + c.message, 0), 0u) << lines[0].text;
    // C comes from the fixture's scene; finding it shows that the failed load left that scene in
    // place.
    EXPECT_NE(engine().findAny("C"), nullptr);
  }
}

TEST(ConvertArgTest, BoundArgumentsFromContentAreCheckedTheSameWay) {
  EXPECT_FALSE(convertArg(ArgKind::Int, Json(4294967297LL)));
  EXPECT_FALSE(convertArg(ArgKind::Int, Json(18446744073709551615ULL)));
  EXPECT_FALSE(convertArg(ArgKind::Float, Json(1e300)));
  // The result is empty on refusal, so only the accepted values are dereferenced. A whole number
  // also serves as a float: 2 becomes 2.0.
  EXPECT_EQ(std::get<int>(*convertArg(ArgKind::Int, Json(-2147483648LL))), INT32_MIN);
  EXPECT_EQ(std::get<float>(*convertArg(ArgKind::Float, Json(2))), 2.f);
}

}  // namespace
}  // namespace sl::testing
