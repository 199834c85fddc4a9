/*
 * Checks that broken or extreme content files end their own load with a content error while the
 * running scene lives on. The fixtures write files into content_, load them through
 * engine().scenes(), in the background or directly through Content::templateData, and compare the
 * error text. Covered are oversized values, odd kinds of file, template cycles and chains, the
 * exact limits of parseJsonWithinLimits, and exceptions thrown by a field's own reader.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Content.h"
#include "platform/engine/JsonReader.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"
#include "testing/SpecialFiles.h"

namespace sl {
namespace testing {
namespace {

// A field whose reader trusts the file, as a hurried new one might.
struct Trusting {
  std::string text;
};

}  // namespace
}  // namespace testing

// A specialization has to be declared in a namespace enclosing FieldCodec, so testing is closed
// here and opened again below.
template <>
struct FieldCodec<testing::Trusting> {
  static void read(const Json& j, testing::Trusting& v, LoadContext&) {
    // There are two ways to fail: this text throws an exception that knows nothing of JSON, and a
    // value that is not a string makes get throw the library's type_error.
    if (j == "give up") throw std::runtime_error("the decoder gave up");
    v.text = j.get<std::string>();
  }
  static Json write(const testing::Trusting& v) { return v.text; }
};

namespace testing {
namespace {

class HostileContentTest : public EngineTest {
protected:
  // Whether a background load of `name` fails: the next step waits for its thread and sees
  // the outcome.
  bool backgroundLoadFails(const std::string& name) {
    auto load = engine().scenes().loadAsync(name);
    frames(1);
    return load->failed();
  }
  ContentFolder content_;
};

class TrustingReader : public Component {
public:
  static void reflect(Reflect<TrustingReader>& r) { r.field("words", &TrustingReader::words); }
  Trusting words;
};

// With "[", "", "]" and a depth of 3 this gives [[[]]]. The text is built by loops, so a depth of
// 100000 costs this helper no stack.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// longArray(3) gives [0,0,0]; the first element is written outright, so a length below 1 still
// yields one.
std::string longArray(int length) {
  std::string text = "[0";
  for (int i = 1; i < length; ++i) text += ",0";
  return text + "]";
}

struct HostileFile {
  const char* name;
  std::string scene;
  std::string messageStart;  // the log line starts with it
  std::string problem;       // and ends with it
};

class ContentLimitsTest : public HostileContentTest, public ::testing::WithParamInterface<HostileFile> {};

// Files no designer writes, from a fuzzer or a damaged disk: each stops its own load with one
// content error naming file and place, and the running scene goes on.
TEST_P(ContentLimitsTest, StopsTheLoadWithOneContentError) {
  // This object marks the running scene; finding it at the end shows that the failed load did not
  // replace it.
  loadScene(R"({"objects": [{"name": "Here"}]})");
  content_.write("scenes/Broken.json", GetParam().scene);
  log().clear();
  engine().scenes().load("Broken");
  frames(1);
  auto lines = log().lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0].text;
  EXPECT_EQ(line.rfind("scene load failed: content/scenes/Broken.json: " + GetParam().messageStart, 0), 0u) << line;
  EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
  // The 100000-byte name must not be copied into the message, while a path about 100 levels deep
  // still has to fit.
  EXPECT_LT(line.size(), 1200u);
  EXPECT_NE(engine().findAny("Here"), nullptr);
}

// The limits trip at the first value beyond them: an array may have 20000 elements, indexes 0 to
// 19999, so a million of them fail at /objects/20000. In the last row the control characters must
// come out as visible escapes, which keeps the error on one log line.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentLimitsTest,
    ::testing::Values(
        HostileFile{"NumberBeyondADouble", R"({"objects": [{"position": [0, 1e999, 0]}]})",
                    "/objects/0/position/1: ", "number too large: 1e999"},
        HostileFile{"DeepValues",
                    R"({"objects": [{"components": [{"type": "X", "v": )" + nested("[", "", "]", 100000) + "}]}]}",
                    "/objects/0/components/0/v/0/0/0", "values nested deeper than 100 levels"},
        HostileFile{"DeepChildren", R"({"objects": [)" + nested(R"({"children": [)", "{}", "]}", 20000) + "]}",
                    "/objects/0/children/0/children/0", "values nested deeper than 100 levels"},
        HostileFile{"LongArray", R"({"objects": )" + longArray(1000000) + "}",
                    "/objects/20000: ", "an array longer than 20000 elements"},
        HostileFile{"LongString", R"({"objects": [{"name": ")" + std::string(100000, 'n') + R"("}]})",
                    "/objects/0/name: ", "a string longer than 65536 bytes"},
        HostileFile{"NewlinesInAName", R"({"objects": [{"components": [{"type": "Evil\nType\r\u0007"}]}]})",
                    "/objects/0/components/0/type: ", "unknown component type \"Evil\\nType\\r\\x07\""}),
    [](const auto& row) { return std::string(row.param.name); });

// A content file that is not a plain file is never opened to wait on: its load stops with one
// content error and the running scene goes on.
TEST_F(HostileContentTest, AFifoAFolderOrADeviceAsASceneFileIsOneContentError) {
  loadScene(R"({"objects": [{"name": "Here"}]})");
  std::filesystem::create_directories(content_.path() / "scenes");
  for (const SpecialFile& special : specialFiles()) {
    SCOPED_TRACE(special.name);
    // The one before may be a folder, which remove_all also takes away; on the first pass there is
    // nothing to remove and that is no error.
    std::filesystem::remove_all(content_.path() / "scenes/Odd.json");
    special.make(content_.path() / "scenes/Odd.json");
    log().clear();
    engine().scenes().load("Odd");
    frames(1);
    const auto lines = log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text,
              std::string("scene load failed: content/scenes/Odd.json: /: ") + special.kind + ", not a regular file");
    EXPECT_NE(engine().findAny("Here"), nullptr);
  }
}

class TemplateLimitsTest : public HostileContentTest {
protected:
  // Gives the error's text, or loaded when there was none, so that both outcomes compare as
  // strings. Other exceptions pass through and fail the test.
  std::string problemOf(const std::string& name) {
    try {
      Content::templateData(name);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "loaded";
  }
};

TEST_F(TemplateLimitsTest, CyclesNameEveryFileOfTheCycle) {
  content_.write("templates/Selfish.json", R"({"name": "S", "children": [{"template": "Selfish"}]})");
  content_.write("templates/Ping.json", R"({"children": [{"template": "Pong"}]})");
  content_.write("templates/Pong.json", R"({"template": "Ping"})");
  EXPECT_NE(
      problemOf("Selfish").find("template cycle: content/templates/Selfish.json -> content/templates/Selfish.json"),
      std::string::npos)
      << problemOf("Selfish");
  const std::string pingPong = problemOf("Ping");
  // The message starts at the place in the file asked for, where Pong is named, though the cycle
  // closes in Pong.json.
  EXPECT_EQ(pingPong.rfind("content/templates/Ping.json: /0/children/0/template: template \"Pong\": ", 0), 0u)
      << pingPong;
  EXPECT_NE(pingPong.find("template cycle: content/templates/Ping.json -> content/templates/Pong.json -> "
                          "content/templates/Ping.json"),
            std::string::npos)
      << pingPong;
  // Nothing half-built was kept: mended, the template loads.
  content_.write("templates/Pong.json", R"({"name": "Pong"})");
  EXPECT_EQ(problemOf("Ping"), "loaded");
}

TEST_F(TemplateLimitsTest, ChainsDeeperThanTheLimitAreRefusedAndTheLimitItselfLoads) {
  const int limit = static_cast<int>(Content::maxTemplateDepth);
  // With a limit of 16 this writes Link0 to Link16, each naming the next, and Link17 ends the
  // chain. From Link0 that is 18 templates, two too many; from Link2 it is 16, just the limit.
  for (int i = 0; i < limit + 1; ++i)
    content_.write("templates/Link" + std::to_string(i) + ".json",
                   R"({"template": "Link)" + std::to_string(i + 1) + R"("})");
  content_.write("templates/Link" + std::to_string(limit + 1) + ".json", R"({"name": "End"})");
  EXPECT_NE(problemOf("Link0").find("templates nested deeper than 16 levels"), std::string::npos) << problemOf("Link0");
  EXPECT_EQ(problemOf("Link2"), "loaded");
}

TEST(JsonReaderTest, TheLimitsThemselvesAreAccepted) {
  EXPECT_NO_THROW(parseJsonWithinLimits(nested("[", "", "]", JsonLimits::maxDepth), "f"));
  EXPECT_THROW(parseJsonWithinLimits(nested("[", "", "]", JsonLimits::maxDepth + 1), "f"), ContentError);
  EXPECT_EQ(parseJsonWithinLimits(longArray(JsonLimits::maxArrayLength), "f").size(), JsonLimits::maxArrayLength);
  EXPECT_THROW(parseJsonWithinLimits(longArray(JsonLimits::maxArrayLength + 1), "f"), ContentError);
  // The limit counts the bytes between the quotes, not the two quote marks.
  EXPECT_NO_THROW(parseJsonWithinLimits('"' + std::string(JsonLimits::maxStringLength, 's') + '"', "f"));
  EXPECT_THROW(parseJsonWithinLimits('"' + std::string(JsonLimits::maxStringLength + 1, 's') + '"', "f"), ContentError);
}

// The loading thread meets the same errors: the load reports them instead of ending the game.
TEST_F(TemplateLimitsTest, ABackgroundLoadOfAHostileFileFailsCleanly) {
  content_.write("scenes/Far.json", R"({"objects": [{"position": [0, 1e999, 0]}]})");
  loadScene(R"({"objects": [{"name": "Here"}]})");
  EXPECT_TRUE(backgroundLoadFails("Far"));
  EXPECT_NE(engine().findAny("Here"), nullptr);
}

// Whatever a reader lets through, the load stops with a content error: the JSON library's own
// errors at the field's path, anything else naming the file; the loading thread survives both.
class ReaderErrorsTest : public HostileContentTest {
protected:
  ReaderErrorsTest() { registerComponent<TrustingReader>(); }
  // The argument is raw JSON, so a string has to bring its own quotes; a bare 5 becomes a number.
  static std::string scene(const std::string& words) {
    return R"({"objects": [{"components": [{"type": "TrustingReader", "words": )" + words + "}]}]}";
  }
};

TEST_F(ReaderErrorsTest, AreContentErrorsNamingTheFileAndWherePossibleThePlace) {
  loadScene(R"({"objects": [{"name": "Here"}]})");
  // The number reaches get<std::string>, whose type_error is reported at the field; the other text
  // throws a plain runtime_error, which carries no place and is reported at /.
  content_.write("scenes/Number.json", scene("5"));
  content_.write("scenes/GivesUp.json", scene(R"("give up")"));
  for (const auto& [name, line] :
       {std::pair<std::string, std::string>{"Number",
                                            "scene load failed: content/scenes/Number.json: "
                                            "/objects/0/components/0/words: cannot read the value: "
                                            "[json.exception.type_error.302] type must be string, but is number"},
        {"GivesUp", "scene load failed: content/scenes/GivesUp.json: /: the decoder gave up"}}) {
    log().clear();
    engine().scenes().load(name);
    frames(1);
    ASSERT_EQ(log().lines().size(), 1u) << name;
    EXPECT_EQ(log().lines()[0].text, line);
    EXPECT_NE(engine().findAny("Here"), nullptr);
  }
  content_.write("scenes/Far.json", scene(R"("give up")"));
  // The same reader now fails on the loading thread, where nothing in this test could catch the
  // exception.
  EXPECT_TRUE(backgroundLoadFails("Far"));
  EXPECT_NE(engine().findAny("Here"), nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace sl
