/*
 * Checks how store links are put together from two sources: the package identifier held by
 * Application and the web host read from the StoreSettings file. It also covers the web page that
 * replaces a store link, the step that copies the identifier from the settings into Application,
 * and the exact message for each kind of broken settings. Each test writes its own settings file
 * first and puts the process-wide identifier back afterwards.
 */
#include "platform/share/StoreLinks.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/ContentError.h"
#include "platform/share/ShareModule.h"
#include "platform/share/StoreSettings.h"
#include "testing/ContentFolder.h"

namespace sl {
namespace {

// Store settings of its own in a temporary content folder.
class StoreLinksTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerShareModule();
    // The identifier is global to the process, so it is kept before a test changes it and restored
    // in TearDown; otherwise later tests would build links for the wrong package.
    saved = Application::packageIdentifier();
    // A valid file is the starting point for every test here, and the broken cases overwrite it.
    folder.write(
        "assets/StoreSettings.json",
        R"({"type": "StoreSettings", "packageIdentifier": "com.example.game", "webHost": "https://store.example"})");
  }
  void TearDown() override { Application::setPackageIdentifier(saved); }
  std::string saved;
  testing::ContentFolder folder;
};

TEST_F(StoreLinksTest, LinksAreBuiltFromThePackageIdentifierAndTheWebHost) {
  // This differs from the "com.example.game" in the file, which shows that links take the
  // identifier from Application and only the host from the settings.
  Application::setPackageIdentifier("com.example.other");
  EXPECT_EQ(StoreLinks::rateUrl(), "market://details?id=com.example.other");
  EXPECT_EQ(StoreLinks::pageUrl(), "https://store.example/store/apps/details?id=com.example.other");
  EXPECT_EQ(StoreLinks::moreGamesUrl(), "https://store.example/store/apps/");
}

// Where a desktop has no store application, a store link opens the web page that shows the same.
TEST_F(StoreLinksTest, StoreLinksHaveAWebPageAndOtherLinksNone) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"market://details?id=com.example.game", "https://store.example/store/apps/details?id=com.example.game"},
      {"market://search?q=sniper", "https://store.example/store/apps/"},
      {"https://store.example/store/apps/", std::nullopt},
      {"marketing://details?id=x", std::nullopt},
  };
  // The url is added to the message because the loop would not otherwise tell which row failed.
  for (const auto& [url, page] : cases) EXPECT_EQ(StoreLinks::webPageFor(url), page) << url;
}

TEST_F(StoreLinksTest, TheSettingsGiveTheApplicationItsPackageIdentifier) {
  // Starting from another value proves that applySettings overwrites the identifier and does not
  // just fill an empty one.
  Application::setPackageIdentifier("something.else");
  StoreLinks::applySettings();
  EXPECT_EQ(Application::packageIdentifier(), "com.example.game");
  EXPECT_EQ(StoreLinks::rateUrl(), "market://details?id=com.example.game");
}

struct BrokenSettings {
  const char* name;
  const char* json;
  // The whole text of the error, compared for equality, so a change of wording in the loader has
  // to be made here as well.
  const char* message;
};

void PrintTo(const BrokenSettings& c, std::ostream* out) { *out << c.name; }

class BrokenStoreSettingsTest : public StoreLinksTest, public ::testing::WithParamInterface<BrokenSettings> {};

TEST_P(BrokenStoreSettingsTest, AreRefusedNamingTheFileAndTheField) {
  // The base SetUp has already written a valid file at this path; load() has to see this one
  // instead.
  folder.write("assets/StoreSettings.json", GetParam().json);
  try {
    StoreSettings::load();
    // FAIL() records the failure and returns from the test, so settings that load by mistake
    // cannot pass unnoticed.
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoreSettingsTest,
    ::testing::Values(
        BrokenSettings{"PackageWithAnAmpersand",
                       R"({"type": "StoreSettings", "packageIdentifier": "a.b&x=1", "webHost": "https://s.example"})",
                       "content/assets/StoreSettings.json: /packageIdentifier: expected letters, digits, '.' and '_' "
                       "only, got \"a.b&x=1\""},
        BrokenSettings{"EmptyPackage", R"({"type": "StoreSettings", "webHost": "https://s.example"})",
                       "content/assets/StoreSettings.json: /packageIdentifier: missing"},
        BrokenSettings{"HostWithoutScheme",
                       R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "s.example"})",
                       "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
                       "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got \"s.example\""},
        BrokenSettings{
            "HostWithTrailingSlash",
            R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "https://s.example/"})",
            "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
            "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got \"https://s.example/\""},
        BrokenSettings{
            "HostWithAQuery",
            R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "https://s.example?x"})",
            "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
            "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got \"https://s.example?x\""},
        BrokenSettings{
            "HostWithAPath",
            R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "https://s.example/x"})",
            "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
            "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got \"https://s.example/x\""},
        BrokenSettings{
            "HostWithUserInfo",
            R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "https://play.example@evil.example"})",
            "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
            "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got "
            "\"https://play.example@evil.example\""},
        BrokenSettings{
            "HostWithAPort",
            R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "https://s.example:8080"})",
            "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
            "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got \"https://s.example:8080\""},
        BrokenSettings{
            "HostWithAnEmptyLabel",
            R"({"type": "StoreSettings", "packageIdentifier": "a.b", "webHost": "https://s..example"})",
            "content/assets/StoreSettings.json: /webHost: expected an http(s) address of a host name only "
            "(letters, digits, '.' and '-'; no user, port, path or trailing '/'), got \"https://s..example\""},
        BrokenSettings{"WrongFieldType",
                       R"({"type": "StoreSettings", "packageIdentifier": 7, "webHost": "https://s.example"})",
                       "content/assets/StoreSettings.json: /packageIdentifier: expected a string, got 7"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl
