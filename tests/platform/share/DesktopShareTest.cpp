/*
 * Follows one share to the real clipboard through SDL and checks that the window reports the copy.
 * SetUp starts SDL video before anything is shared, and the test reads the clipboard back
 * independently of the share code.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/share/DesktopLinks.h"
#include "platform/share/ShareModule.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/ShareWindow.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// Runs only inside the private X server that CTest's share_desktop_xvfb entry starts: on a
// developer's desktop it would overwrite the clipboard.
class DesktopShareTest : public testing::EngineTest {
protected:
  void SetUp() override {
    const char* privateServer = std::getenv("SIGHTLINE_PRIVATE_X_SERVER");
    // The skip returns from SetUp at once, so an unsuitable machine never has its display opened.
    if (!privateServer || std::string(privateServer) != "1") GTEST_SKIP() << "needs the private X server (xvfb-run)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    registerUiComponents();
    registerShareModule();
    ShareSheet::clearRequests();
  }
  void TearDown() override {
    // TearDown also runs after a skip, when video was not started.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ShareSheet::clearRequests();
  }

  static std::string clipboard() {
    char* text = SDL_GetClipboardText();
    // SDL hands over a buffer that must go back through SDL_free, hence the copy; a null pointer
    // would be undefined for std::string.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
  }
};

TEST_F(DesktopShareTest, AShareGoesToTheClipboardAndTheWindowSaysSo) {
  ASSERT_TRUE(DesktopLinks::hasDesktop());
  loadScene(R"({"name": "Test", "objects": []})");
  frames(1);
  ShareSheet::share({"Hey, look", "https://store.example/app"});
  EXPECT_EQ(clipboard(), "Hey, look\nhttps://store.example/app");
  ShareWindow* window = engine().findObjectOfType<ShareWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->txtCopied->gameObject().activeSelf());
}

}  // namespace
}  // namespace sl
