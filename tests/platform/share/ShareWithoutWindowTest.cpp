/*
 * Shares in an engine whose content has no window template, and expects the request to be stored
 * and the log to tell of the absent window.
 */
#include <gtest/gtest.h>

#include "platform/share/ShareModule.h"
#include "platform/share/ShareSheet.h"
#include "platform/ui/UiRegistration.h"
#include "testing/ContentFolder.h"

namespace sl {
namespace {

// A content folder without the share window's template: the share is still recorded.
TEST(ShareWithoutWindow, RequestIsRecordedAndNothingBreaks) {
  // Declared first, so the folder outlives the engine that runs on it.
  testing::ContentFolder content;
  registerUiComponents();
  registerShareModule();
  ShareSheet::clearRequests();
  {
    LogCapture log;
    Engine engine;
    engine.scenes().loadFromJson("Test", Json::parse(R"({"objects": [{"name": "Menu"}]})"));
    engine.step(1.0 / 60.0);
    ShareSheet::share({"Look at this", "https://store.example/app"});
    engine.step(1.0 / 60.0);
    ASSERT_EQ(ShareSheet::requests().size(), 1u);
    EXPECT_EQ(ShareSheet::requests()[0].text, "https://store.example/app");
    bool told = false;
    // Searching backwards from position 0 can match only there, which makes this a starts-with
    // test.
    for (const LogLine& line : log.lines()) told = told || line.text.rfind("share: no share window", 0) == 0;
    EXPECT_TRUE(told);
  }
  ShareSheet::clearRequests();
}

}  // namespace
}  // namespace sl
