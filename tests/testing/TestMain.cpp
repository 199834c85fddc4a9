#include <gtest/gtest.h>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through captures; echoing every line to stderr only buries failures.
  sl::Log::setEchoToStderr(false);
  return RUN_ALL_TESTS();
}
