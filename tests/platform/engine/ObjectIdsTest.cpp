#include <gtest/gtest.h>

#include "platform/engine/ObjectIds.h"
#include "platform/engine/ObjectTree.h"

namespace sl {
namespace {

// A file's ids over a copy of a level template: "lvl" is the copy (Start, waves0/enemies0), "plain"
// an object the file wrote itself, and "lvl/waves0" an id with a slash, as older files wrote.
class ObjectIdsTest : public ::testing::Test {
protected:
  ObjectIdsTest() {
    GameObject* level = tree_.create("Level");
    tree_.create("Start", level);
    tree_.create("enemies0", tree_.create("waves0", level));
    ids_.add("lvl", level);
    ids_.addInstance(level, "content/templates/levels/Level.json");
    GameObject* plain = tree_.create("Plain");
    tree_.create("Child", plain);
    ids_.add("plain", plain);
    ids_.add("lvl/waves0", tree_.create("Other"));
  }

  ObjectTree tree_;
  ObjectIds ids_;
};

TEST_F(ObjectIdsTest, ReferencesAreAnIdOrAnIdAndAPathOfChildNames) {
  struct Case {
    const char* reference;
    const char* found;    // the object's name, or none
    const char* problem;  // when nothing is found
  } cases[] = {
      {"lvl", "Level", ""},
      {"lvl/Start", "Start", ""},
      {"plain/Child", "Child", ""},
      // A whole id wins over a path, and the longest leading id starts the path.
      {"lvl/waves0", "Other", ""},
      {"lvl/waves0/enemies0", nullptr, "reference \"lvl/waves0/enemies0\": no child \"enemies0\" under \"lvl/waves0\""},
      {"ghost", nullptr, "no object with id \"ghost\" in this file"},
      {"ghost/Start", nullptr, "no object with id \"ghost/Start\" in this file"},
      {"lvl/Ghost", nullptr,
       "reference \"lvl/Ghost\": no child \"Ghost\" under \"lvl\" (a copy of content/templates/levels/Level.json)"},
      {"lvl/Start/Deeper", nullptr,
       "reference \"lvl/Start/Deeper\": no child \"Deeper\" under \"lvl/Start\" (a copy of "
       "content/templates/levels/Level.json)"},
      {"lvl/", nullptr,
       "reference \"lvl/\": no child \"\" under \"lvl\" (a copy of content/templates/levels/Level.json)"},
      {"plain/Ghost", nullptr, "reference \"plain/Ghost\": no child \"Ghost\" under \"plain\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    std::string problem;
    GameObject* object = ids_.resolve(c.reference, problem);
    if (c.found) {
      ASSERT_NE(object, nullptr) << problem;
      EXPECT_EQ(object->name(), c.found);
    } else {
      EXPECT_EQ(object, nullptr);
      EXPECT_EQ(problem, c.problem);
    }
  }
}

}  // namespace
}  // namespace sl
