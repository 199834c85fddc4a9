/*
 * Checks that the world pose a Transform reports always matches its local values and its parents,
 * although it is cached. expectedWorld recomputes the pose from the root down without a cache, and
 * expectFresh compares the getters with it. The order of reads and writes matters in these tests:
 * a read fills the cache, and only then can a following edit show that it was invalidated.
 * worldVersion is tested from both sides, changing when the pose may have moved and staying put
 * when it has not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/math/Slot.h"

namespace sl::testing {
namespace {

// World values recomputed from the local ones along the parent chain, with nothing kept.
struct Expected {
  glm::mat4 matrix;
  glm::vec3 position;
  glm::quat rotation;
  // The component-wise product of the scales along the chain. It leaves out the shear that a
  // rotation under an uneven scale puts into the matrix.
  glm::vec3 scale;
};

// Recurses up to the root, whose local values are its world values, and combines on the way back.
// expectFresh compares floats exactly, so the operations and their grouping have to give the same
// bits as Transform does; a mathematically equal rearrangement could fail.
Expected expectedWorld(const Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                    glm::scale(glm::mat4(1.f), t.localScale());
  if (!t.parent()) return {local, t.localPosition(), t.localRotation(), t.localScale()};
  Expected parent = expectedWorld(*t.parent());
  return {parent.matrix * local, glm::vec3(parent.matrix * glm::vec4(t.localPosition(), 1.f)),
          glm::normalize(parent.rotation * t.localRotation()), parent.scale * t.localScale()};
}

void expectFresh(const Transform& t, const std::string& where) {
  Expected e = expectedWorld(t);
  EXPECT_EQ(t.position(), e.position) << where << " " << t.gameObject().name();
  EXPECT_EQ(t.rotation(), e.rotation) << where << " " << t.gameObject().name();
  EXPECT_EQ(t.lossyScale(), e.scale) << where << " " << t.gameObject().name();
  EXPECT_EQ(t.localToWorld(), e.matrix) << where << " " << t.gameObject().name();
}

class TransformTest : public ::testing::Test {
protected:
  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    objects_.push_back(std::make_unique<GameObject>(name));
    GameObject& made = *objects_.back();
    // With false the new object keeps its local pose and so takes its place relative to the
    // parent.
    if (parent) made.transform().setParent(&parent->transform(), false);
    return made;
  }

private:
  // Held by pointer so that the references make() hands out stay valid when the vector grows.
  std::vector<std::unique_ptr<GameObject>> objects_;
};

TEST_F(TransformTest, MovingAnAncestorMovesEveryDescendantsWorldPose) {
  GameObject& level = make("Level");
  GameObject& tower = make("Tower", &level);
  GameObject& gun = make("Gun", &tower);
  tower.transform().setLocalPosition({0, 10, 0});
  gun.transform().setLocalPosition({1, 0, 0});
  EXPECT_EQ(gun.transform().position(), glm::vec3(1, 10, 0));  // read, so the cache is filled

  level.transform().setPosition({400, 0, 0});
  // 400 from the level plus the gun's own 1 in x, and the tower's 10 in y: the move had to pass
  // through the tower, which was not edited itself.
  EXPECT_EQ(gun.transform().position(), glm::vec3(401, 10, 0));
  level.transform().setLocalEulerAngles({0, 90, 0});
  expectFresh(gun.transform(), "after turning the root");
  level.transform().setLocalScale({2, 2, 2});
  expectFresh(gun.transform(), "after scaling the root");
  EXPECT_EQ(gun.transform().lossyScale(), glm::vec3(2, 2, 2));
  tower.transform().rotate({0, 0, 30});
  expectFresh(gun.transform(), "after turning the middle");
}

TEST_F(TransformTest, ReparentingTakesTheNewParentsPoseOrKeepsTheWorldPose) {
  GameObject& left = make("Left");
  GameObject& right = make("Right");
  GameObject& crate = make("Crate", &left);
  GameObject& lid = make("Lid", &crate);
  left.transform().setPosition({-5, 0, 0});
  right.transform().setPosition({5, 0, 0});
  right.transform().setLocalEulerAngles({0, 45, 0});
  lid.transform().setLocalPosition({0, 1, 0});
  // Reads the lid before its parent changes, so that the re-parenting meets a filled cache.
  EXPECT_EQ(lid.transform().position(), glm::vec3(-5, 1, 0));

  crate.transform().setParent(&right.transform(), false);
  // The crate keeps its zero local position and lands on Right at x = 5. The lid is 1 above it on
  // the y axis, which the 45 degree turn about y leaves where it is.
  EXPECT_EQ(lid.transform().position(), glm::vec3(5, 1, 0));
  expectFresh(lid.transform(), "under the new parent");

  crate.transform().setParent(&left.transform(), true);
  // Keeping the world pose means working out new local values for the crate, so rounding is
  // allowed for here.
  EXPECT_NEAR(glm::distance(lid.transform().position(), glm::vec3(5, 1, 0)), 0.f, 1e-5f);
  expectFresh(lid.transform(), "kept in place under the old parent");

  crate.transform().setParent(nullptr, false);
  expectFresh(lid.transform(), "as a root");
}

TEST_F(TransformTest, WorldVersionChangesOnlyWhenThisObjectOrAnAncestorMoved) {
  GameObject& root = make("Root");
  GameObject& child = make("Child", &root);
  GameObject& sibling = make("Sibling", &root);
  GameObject& other = make("Other");
  std::uint64_t seen = child.transform().worldVersion();
  EXPECT_EQ(child.transform().worldVersion(), seen) << "reading changes nothing";

  sibling.transform().setLocalPosition({1, 0, 0});
  other.transform().setLocalPosition({1, 0, 0});
  EXPECT_EQ(child.transform().worldVersion(), seen) << "a sibling or another tree moved";

  struct Move {
    const char* what;
    std::function<void()> move;
  };
  // Run in this order, each compared with the version read after the one before. Two moves without
  // a read between them check that an already outdated pose is still seen as changed. Re-parenting
  // comes last because the child then leaves root, and root's moves would no longer reach it.
  const Move moves[] = {
      {"own position",
       [&] {
         child.transform().setLocalPosition({0, 2, 0});
       }},
      {"own rotation",
       [&] {
         child.transform().setLocalEulerAngles({0, 10, 0});
       }},
      {"own scale",
       [&] {
         child.transform().setLocalScale({2, 1, 1});
       }},
      {"parent moved",
       [&] {
         root.transform().translate({0, 0, 1});
       }},
      {"parent moved twice before a read",
       [&] {
         root.transform().translate({0, 0, 1});
         root.transform().translate({0, 0, 1});
       }},
      {"re-parented", [&] { child.transform().setParent(&other.transform(), false); }},
  };
  for (const Move& m : moves) {
    m.move();
    EXPECT_NE(child.transform().worldVersion(), seen) << m.what;
    seen = child.transform().worldVersion();
  }
}

// Animation writes every joint every frame; a joint written as it stood keeps its world pose
// and so the cached poses of everything it carries. Only the very same bits are "as it stood".
TEST_F(TransformTest, WritingTheSamePoseAgainIsNoMove) {
  GameObject& root = make("Root");
  GameObject& child = make("Child", &root);
  root.transform().setLocalPosition({0.f, 1.f, 0.f});
  root.transform().setLocalEulerAngles({0, 30, 0});
  std::uint64_t seen = child.transform().worldVersion();

  root.transform().setLocalPosition({0.f, 1.f, 0.f});
  root.transform().setLocalEulerAngles({0, 30, 0});
  // The scale was never set, so this writes the default again.
  root.transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(child.transform().worldVersion(), seen);

  // -0.f == 0.f holds for floats, so a plain comparison would take this for the same position; the
  // version changes only if the bits are compared.
  root.transform().setLocalPosition({-0.f, 1.f, 0.f});
  EXPECT_NE(child.transform().worldVersion(), seen) << "a negative zero is another value";
  EXPECT_TRUE(std::signbit(root.transform().localPosition().x));
}

// Random edits of a small forest, checking every object against a fresh computation after each:
// whatever the order of moves, re-parentings and reads, no cached pose is stale.
TEST_F(TransformTest, RandomEditsNeverLeaveAStalePose) {
  std::vector<GameObject*> all;
  all.reserve(8);
  // Builds a binary tree: N1 and N2 hang under N0, N3 and N4 under N1, and N7 under N3, since (7 -
  // 1) / 2 = 3.
  for (int i = 0; i < 8; ++i) all.push_back(&make("N" + std::to_string(i), i > 0 ? all[slot((i - 1) / 2)] : nullptr));
  // The fixed seed repeats the same edits on each run, so a reported step number can be
  // reproduced.
  std::mt19937 random(7);
  auto pick = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)]; };
  auto value = [&] { return std::uniform_real_distribution<float>(-3.f, 3.f)(random); };
  for (int step = 0; step < 400; ++step) {
    Transform& t = pick()->transform();
    switch (std::uniform_int_distribution<int>(0, 6)(random)) {
      case 0: t.setLocalPosition({value(), value(), value()}); break;
      case 1: t.setLocalEulerAngles({value() * 30.f, value() * 30.f, value() * 30.f}); break;
      // value() lies between -3 and 3, so each factor lies between 0.25 and 1.75. No scale reaches
      // zero, which would leave a parent's matrix without an inverse.
      case 2: t.setLocalScale({1.f + value() / 4.f, 1.f + value() / 4.f, 1.f + value() / 4.f}); break;
      case 3: t.setPosition({value(), value(), value()}); break;
      case 4: t.setRotation(math::fromEuler({value() * 30.f, 0.f, value() * 30.f})); break;
      // Even steps keep the world pose and odd steps the local one. The picked parent may be the
      // object itself or one of its descendants.
      case 5: t.setParent(&pick()->transform(), step % 2 == 0); break;  // cycles are refused
      case 6: t.setParent(nullptr, false); break;
    }
    // Read only some objects between edits, so others stay dirty across several edits.
    for (GameObject* o : all)
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        expectFresh(o->transform(), "step " + std::to_string(step));
    // Stops at the first bad step, since a stale pose would probably be reported again in the
    // steps after it.
    if (HasFailure()) return;
  }
  // Covers the objects that the random reads skipped after the last edits.
  for (GameObject* o : all) expectFresh(o->transform(), "at the end");
}

}  // namespace
}  // namespace sl::testing
