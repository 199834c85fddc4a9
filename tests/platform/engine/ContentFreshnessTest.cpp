/*
 * Checks that loading a scene again picks up template files changed on disk since they were read.
 * The fixture writes a scene Yard holding template Outer, which holds template Inner, and both
 * carry a Probe whose label tells which text was loaded. Tests rewrite, touch or delete those
 * files, load Yard again and read the labels, the log or Content::changedFiles.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Probe.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A scene loaded again in the same run shows the template files as they are now.
class ContentFreshnessTest : public EngineTest {
protected:
  ContentFreshnessTest() {
    registerComponent<Probe>();
    content_.write("scenes/Yard.json", R"({"objects": [{"template": "Outer", "id": "outer"}]})");
    writeOuter("outer");
    writeInner("inner");
  }
  void writeOuter(const std::string& label) const {
    // The label goes into the JSON as it is, so it must not need escaping.
    content_.write("templates/Outer.json", R"({"name": "Outer", "components": [{"type": "Probe", "label": ")" + label +
                                               R"("}], "children": [{"template": "Inner"}]})");
  }
  void writeInner(const std::string& label) const {
    content_.write("templates/Inner.json",
                   R"({"name": "Inner", "components": [{"type": "Probe", "label": ")" + label + R"("}]})");
  }
  std::string label(const std::string& path) {
    GameObject* object = Console::tryResolve(engine(), path);
    // A missing object gives a text no case expects, so the comparison fails and shows the path
    // instead of following a null pointer.
    return object ? object->getComponent<Probe>()->label : "(no " + path + ")";
  }
  bool logged(const std::string& start) {
    for (const auto& line : log().lines())
      if (line.text.rfind(start, 0) == 0) return true;
    return false;
  }
  void loadYard() {
    engine().scenes().load("Yard");
    frames(1);
  }
  ContentFolder content_;
};

TEST_F(ContentFreshnessTest, LoadingASceneAgainReadsTheTemplatesThatChangedAndTheOnesHoldingThem) {
  // Each case writes the files it names (nullptr: left alone) and then expects both labels.
  // Same-length labels: a rewrite is noticed by its time, not only by its size.
  struct Case {
    const char* what;
    const char* writeOuter;
    const char* writeInner;
    const char* outer;
    const char* inner;
  };
  // The cases build on each other: the second leaves Outer alone and so still expects the OUTER
  // that the first wrote.
  const Case cases[] = {
      {"the scene's own template", "OUTER", nullptr, "OUTER", "inner"},
      {"a template inside it", nullptr, "INNER", "OUTER", "INNER"},
      {"both at once", "outer", "inner", "outer", "inner"},
  };
  loadYard();
  ASSERT_EQ(label("Outer"), "outer");
  ASSERT_EQ(label("Outer/Inner"), "inner");
  for (const Case& c : cases) {
    // Filesystems that keep whole seconds would hide a rewrite made in the same one.
    std::filesystem::file_time_type before =
        std::filesystem::last_write_time(Content::directory() / "templates/Inner.json");
    if (c.writeOuter) writeOuter(c.writeOuter);
    if (c.writeInner) writeInner(c.writeInner);
    for (const char* name : {"templates/Outer.json", "templates/Inner.json"}) {
      const auto path = Content::directory() / name;
      // Inner.json's old time stands for both files. When Inner.json was not written it still has
      // that time and is moved on as well, which leaves its text unchanged.
      if (std::filesystem::last_write_time(path) == before)
        std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
    }
    log().clear();
    loadYard();
    EXPECT_EQ(label("Outer"), c.outer) << c.what;
    EXPECT_EQ(label("Outer/Inner"), c.inner) << c.what;
  }
}

TEST_F(ContentFreshnessTest, OnlyFilesWrittenSinceTheyWereReadCountAsChanged) {
  loadYard();
  loadYard();
  EXPECT_TRUE(Content::changedFiles().empty());
  // Only the time moves here; the text stays the same and the file still counts as changed.
  std::filesystem::last_write_time(
      Content::directory() / "templates/Inner.json",
      std::filesystem::last_write_time(Content::directory() / "templates/Inner.json") + std::chrono::seconds(1));
  EXPECT_EQ(Content::changedFiles(), std::vector<std::string>{"content/templates/Inner.json"});
}

TEST_F(ContentFreshnessTest, ARemovedTemplateFailsTheNextLoadInsteadOfServingTheOldCopy) {
  loadYard();
  // Yard.json and Outer.json are untouched, so only a look at the nested file can reveal that it
  // is gone.
  std::filesystem::remove(Content::directory() / "templates/Inner.json");
  log().clear();
  loadYard();
  EXPECT_TRUE(logged("scene load failed: content/scenes/Yard.json")) << "the cached copy is not used";
  EXPECT_EQ(label("Outer"), "outer") << "the running scene stays";
}

}  // namespace
}  // namespace sl::testing
