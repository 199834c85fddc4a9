/*
 * Gives physics tests a world and a way to fill it. Helpers build each body, pose it and add it to
 * the world, and simulate() then steps that world at 60 Hz.
 */
#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/CollisionBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl::testing {

// A physics world and the bodies a test places in it.
class PhysicsWorldTest : public ::testing::Test {
protected:
  CollisionBody& place(CollisionShape shape, const glm::vec3& at, int layer = 0,
                       const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f)) {
    // Held by pointer, so references returned earlier stay valid when the vector grows.
    bodies_.push_back(std::make_unique<CollisionBody>(std::move(shape), layer));
    CollisionBody& body = *bodies_.back();
    body.setPose(at, rotation);
    world_.add(body);
    return body;
  }
  CollisionBody& box(const glm::vec3& at, const glm::vec3& halfExtents, int layer = 0) {
    return place(CollisionShape::box(halfExtents), at, layer);
  }
  // A floor whose top is at y = 0.
  CollisionBody& floor(float halfSize = 50.f) { return box({0.f, -0.5f, 0.f}, {halfSize, 0.5f, halfSize}); }

  void simulate(float seconds) {
    // Adding 0.5 rounds to the nearest whole step: 0.25 s gives 15.
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) world_.advance(1.f / 60.f);
  }

  PhysicsWorld world_;
  std::vector<std::unique_ptr<CollisionBody>> bodies_;
};

}  // namespace sl::testing
