#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "platform/engine/Content.h"
#include "platform/store/KeyValueStore.h"
#include "testing/ContentFolder.h"

namespace sl::testing {
namespace {

// Copying the write-ahead log back is the one store cost a scene load carries; twice is waste.
TEST(GameRuntimeTest, ASceneLoadCheckpointsTheStoreOnce) {
  ContentFolder content;
  content.write("scenes/Empty.json", R"({"objects": []})");
  TempFolder data;
  GameRuntime runtime({Content::directory(), 1});
  ASSERT_TRUE(runtime.openStore(data.path()));
  Engine engine;
  const std::uint64_t before = runtime.store()->checkpointCount();
  engine.scenes().load("Empty");
  engine.step(1.0 / 60.0);
  ASSERT_EQ(engine.scenes().activeSceneName(), "Empty");
  EXPECT_EQ(runtime.store()->checkpointCount() - before, 1u);
}

}  // namespace
}  // namespace sl::testing
