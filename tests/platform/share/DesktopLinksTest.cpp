/*
 * Checks which strings pass as links for the desktop and what becomes of one that is refused. The
 * parameterised cases ask isOpenableUrl alone, while the link test sends its string through
 * Application::openUrl with DesktopLinks::open installed as the opener. That route shows that a
 * refused string is still recorded as opened, with a line in the log.
 */
#include "platform/share/DesktopLinks.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

struct UrlCase {
  const char* name;
  const char* url;
  bool openable;
};

// googletest finds this by the argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.name; }

class OpenableUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrlTest, OnlyLinksWithASchemeAndNoSpacesGoToTheDesktop) {
  EXPECT_EQ(DesktopLinks::isOpenableUrl(GetParam().url), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenableUrlTest,
    ::testing::Values(UrlCase{"WebPage", "https://store.example/store/apps/details?id=a.b", true},
                      UrlCase{"StoreApplication", "market://details?id=com.sightline.sniper", true},
                      UrlCase{"SchemeWithPlusAndDot", "x-a+b.c:thing", true},
                      UrlCase{"AnOptionForTheHandler", "--version", false},
                      UrlCase{"ARelativeFile", "notes.txt", false}, UrlCase{"Empty", "", false},
                      UrlCase{"OnlyAColon", ":x", false}, UrlCase{"SchemeStartingWithADigit", "1http://x", false},
                      UrlCase{"Space", "https://x/a b", false}, UrlCase{"LineBreak", "https://x/\nrm", false},
                      UrlCase{"Tab", "https://x/\ta", false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DesktopLinksTest, ARefusedLinkIsRecordedAndWarnedAboutButNotOpened) {
  LogCapture log;
  // The list is shared by the whole process, so back() below must not find an older entry.
  Application::clearOpenedUrls();
  Application::setUrlOpener(DesktopLinks::open);
  Application::openUrl("--help");
  EXPECT_TRUE(log.contains("links: refused to open \"--help\": not a link"));
  EXPECT_EQ(Application::openedUrls().back(), "--help");
  Application::clearOpenedUrls();
}

// The first check is the condition for the second: the copy is refused because there is no
// desktop.
TEST(DesktopLinksTest, WithoutADesktopNothingIsCopied) {
  EXPECT_FALSE(DesktopLinks::hasDesktop());
  EXPECT_FALSE(DesktopLinks::copyToClipboard("text"));
}

}  // namespace
}  // namespace sl
