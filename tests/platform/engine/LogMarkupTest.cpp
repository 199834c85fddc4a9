/*
 * Checks that rich text tags are dropped only when a line is prepared for a terminal. Known tags
 * vanish and other text in angle brackets stays, while captured lines keep their tags.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace sl {
namespace {

TEST(LogMarkupTest, ATerminalShowsTheLineWithoutItsRichTextTags) {
  struct Case {
    const char* written;
    const char* shown;
  };
  const Case cases[] = {
      {"<color=red>NPC can't find Navmesh:</color> Please bake", "NPC can't find Navmesh: Please bake"},
      {"<b>Wave</b> <i>1</i> <size=20>big</size>", "Wave 1 big"},
      {"<color=#ff0000ff>x</color>", "x"},
      // Anything else in angle brackets is text: comparisons, paths, unknown tags, an open end.
      {"hits < 3 and > 1", "hits < 3 and > 1"},
      {"<levelObj2/waves0> <bold>x</bold>", "<levelObj2/waves0> <bold>x</bold>"},
      {"<color=red", "<color=red"},
      {"<>", "<>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::forTerminal(c.written), c.shown) << c.written;
}

TEST(LogMarkupTest, SinksAndChecksKeepTheLineAsWritten) {
  LogCapture capture;
  Log::info("<color=red>Mission Failed</color>");
  EXPECT_TRUE(capture.contains("<color=red>Mission Failed</color>"));
  // These words are part of the line, yet they do not match: the capture compares more than a
  // fragment, tags included.
  EXPECT_FALSE(capture.contains("Mission Failed"));
}

}  // namespace
}  // namespace sl
