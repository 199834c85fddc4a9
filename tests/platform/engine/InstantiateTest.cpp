/*
 * Checks what instantiate makes from a live object or a template: which references are remapped,
 * what name and pose the copy gets, and when its steps run. The two probes write into static
 * lists, which the fixture empties before each test, so a test can compare whole lists. The last
 * test covers which names Template::load accepts.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/Content.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Where its object stood, and what it was called, at each of its first two steps.
class PoseProbe : public Component {
public:
  static void reflect(Reflect<PoseProbe>&) {}
  static inline std::vector<std::pair<std::string, glm::vec3>> seen;
  void onCreate() override { seen.emplace_back(gameObject().name(), transform().position()); }
  // Records angles where onCreate records the position, so the two entries cover both halves of
  // the pose.
  void onEnable() override { seen.emplace_back(gameObject().name(), transform().eulerAngles()); }
};

class InstantiateTest : public EngineTest {
protected:
  InstantiateTest() {
    registerComponent<Probe>();
    registerComponent<PoseProbe>();
    Probe::journal().clear();
    PoseProbe::seen.clear();
  }
};

TEST_F(InstantiateTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  loadScene(R"({"objects": [
    {"id": "outside", "name": "Outside"},
    {"id": "root", "name": "Original", "components": [{"type": "Probe", "label": "root", "target": "inner"}],
     "children": [{"id": "inner", "name": "Inner", "components": [{"type": "Probe", "label": "inner", "target": "outside"}]}]}]})");
  GameObject* original = engine().findAny("Original");
  GameObject* copy = engine().instantiate(*original);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->name(), "Original");
  GameObject* copyInner = &copy->transform().child(0)->gameObject();
  // The target lies inside the copied tree, so the copy must point at its own Inner.
  EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copyInner);
  // Outside was not copied, so the reference to it stays as it was.
  EXPECT_EQ(copyInner->getComponent<Probe>()->target.get(), engine().findAny("Outside"));
  EXPECT_EQ(original->getComponent<Probe>()->target->name(), "Inner");
  EXPECT_NE(original->getComponent<Probe>()->target.get(), copyInner);
}

TEST_F(InstantiateTest, CopyRunsCreateAndEnableAtOnceAndStartsNextFrame) {
  loadScene(R"({"objects": [{"name": "Original", "active": false, "components": [{"type": "Probe", "label": "p"}]}]})");
  GameObject* copy = engine().instantiate(*engine().findAny("Original"));
  EXPECT_TRUE(Probe::journal().empty());  // an inactive original gives an inactive copy
  copy->setActive(true);
  // Create and enable run inside setActive itself; only the start waits for a frame.
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"p:create", "p:enable"}));
  frames(1);
  EXPECT_EQ(Probe::journal().back(), "p:start");
}

TEST_F(InstantiateTest, TemplateCopiesCarryTheTemplateNameAndUnderAParentKeepLocalPose) {
  ContentFolder content;
  content.write("templates/Window.json", R"({"name": "Whatever", "position": [1, 2, 3],
    "components": [{"type": "Probe", "label": "window"}]})");
  Template window = Template::load("Window");
  ASSERT_TRUE(window);
  GameObject* parent = GameObject::create("Parent");
  parent->transform().setPosition({10, 0, 0});
  GameObject* copy = engine().instantiate(window, &parent->transform());
  // The name the template was loaded by wins over the "Whatever" in its file.
  EXPECT_EQ(copy->name(), "Window");
  // The file's position counts as local: 1 + 10 gives 11 on x.
  EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 3));
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"window:create", "window:enable"}));
}

TEST_F(InstantiateTest, TemplateCopyGivenAPoseStandsThereFromItsFirstStep) {
  ContentFolder content;
  content.write("templates/npc/Grunt.json", R"({"position": [1, 2, 3], "components": [{"type": "PoseProbe"}]})");
  GameObject* copy = engine().instantiate(Template::load("npc/Grunt"), {5, 0, 7}, math::fromEuler({0, 90, 0}));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  ASSERT_EQ(PoseProbe::seen.size(), 2u);
  // Name and pose must be set before onCreate; a later move would show the file's (1, 2, 3) here.
  EXPECT_EQ(PoseProbe::seen[0], std::make_pair(std::string("Grunt"), glm::vec3(5, 0, 7)));
  EXPECT_EQ(PoseProbe::seen[1].first, "Grunt");
  EXPECT_NEAR(PoseProbe::seen[1].second.y, 90.f, 1e-3f);
  EXPECT_EQ(engine().instantiate(Template(), {5, 0, 7}, {}), nullptr);
}

TEST_F(InstantiateTest, TemplateNamesThatLeaveTheContentFolderAreRefused) {
  // The third name goes down one folder and up two, so it ends above where it began.
  for (const char* name : {"/etc/passwd", "../secrets", "a/../../b", "", "C:evil"}) {
    EXPECT_FALSE(Template::load(name)) << name;
  }
  // The length is passed because a plain char pointer would end at the null and give just "ok".
  EXPECT_FALSE(Template::load(std::string("ok\0bad", 6)));
  EXPECT_FALSE(Content::isSafeName(std::string("ok\0bad", 6)));
  EXPECT_TRUE(Content::isSafeName("windows/winPause"));
}

}  // namespace
}  // namespace sl::testing
