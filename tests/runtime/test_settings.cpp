#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/Log.h"
#include "runtime/Settings.h"
#include "support/TempDir.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Log::get().clear();
        rt::Log::get().clearSecrets();
        ::unsetenv("CATGAME_ANALYTICS_KEY");
        ::unsetenv("CATGAME_ADS_APP_KEY");
    }
    void TearDown() override { SetUp(); }
    bool logShows(const std::string& fragment) const { return rt::Log::get().contains(fragment); }
    rt::Settings s;
};

TEST_F(SettingsTest, EveryNameHasItsPlaceholderDefault) {
    // A setting added to or removed from names() changes this count.
    EXPECT_EQ(rt::Settings::names().size(), 12u);
    EXPECT_EQ(s.get("analytics_base_url"), "");
    EXPECT_EQ(s.get("analytics_api_key"), "");
    EXPECT_EQ(s.get("ads_app_key"), "");
    EXPECT_EQ(s.get("store_app_id"), "com.example.catgame");
    EXPECT_NE(s.get("store_web_url").find("com.example.catgame"), std::string::npos);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(s.get("privacy_policy_url").rfind("https://", 0), 0u);
    EXPECT_EQ(s.get("maker_web_url").rfind("https://", 0), 0u);
    EXPECT_FALSE(s.get("achievement_all_episodes_id").empty());
    EXPECT_EQ(s.get("app_version"), CATGAME_VERSION);
    EXPECT_TRUE(s.isSecret("analytics_api_key"));
    EXPECT_TRUE(s.isSecret("ads_app_key"));
    EXPECT_FALSE(s.isSecret("store_app_id"));
}

TEST_F(SettingsTest, AFileOverridesWhatItNamesAndReportsWhatItGetsWrong) {
    auto problems = s.loadText(R"JSON({
        "analytics_base_url": "https://analytics.example.org:8443",
        "store_app_id": "org.example.cats",
        "privacy_policy_url": "javascript:alert(1)",
        "sharing_base_url": 8080,
        "no_such_setting": "x",
        "social_app_id": null
    })JSON");
    EXPECT_EQ(s.get("analytics_base_url"), "https://analytics.example.org:8443");
    EXPECT_EQ(s.get("store_app_id"), "org.example.cats");
    EXPECT_NE(s.get("store_web_url").find("org.example.cats"), std::string::npos);  // follows the id
    EXPECT_EQ(s.get("privacy_policy_url"), "https://example.com/privacy");          // kept its default
    EXPECT_EQ(s.get("sharing_base_url"), "");
    EXPECT_EQ(s.get("maker_web_url"), "https://example.com");  // left out: default
    ASSERT_EQ(problems.size(), 4u);
    auto mentions = [&](const std::string& name) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find("'" + name + "'") != std::string::npos; });
    };
    for (const char* name : {"privacy_policy_url", "sharing_base_url", "no_such_setting", "social_app_id"})
        EXPECT_TRUE(mentions(name)) << name;

    for (const std::string bad : {"[1, 2]", "\"text\"", "{\"analytics_api_key\": \"SECRETVALUE"}) {
        rt::Settings fresh;
        auto p = fresh.loadText(bad);
        ASSERT_EQ(p.size(), 1u) << bad;
        EXPECT_EQ(p[0].find("SECRETVALUE"), std::string::npos) << p[0];  // no excerpt of the text
        EXPECT_EQ(fresh.get("analytics_api_key"), "");
    }
}

TEST_F(SettingsTest, SettingsFileAndEnvironmentSecretsNeverShowInTheLog) {
    testsupport::TempDir dir;
    std::string file = dir.write(
        "settings.json",
        R"({"analytics_api_key": "abcFILEKEY0123456789abcdef0123456789", "store_web_url": "https://s.example.com/cats"})");
    EXPECT_TRUE(s.loadFile(file).empty());
    EXPECT_EQ(s.get("store_web_url"), "https://s.example.com/cats");
    EXPECT_EQ(s.get("analytics_api_key"), "abcFILEKEY0123456789abcdef0123456789");

    ::setenv("CATGAME_ANALYTICS_KEY", "xyzENVKEY+/=0123456789abcdef0123456", 1);
    ::setenv("CATGAME_ADS_APP_KEY", "1a2b3c4d", 1);
    s.applyEnvironment();
    EXPECT_EQ(s.get("analytics_api_key"), "xyzENVKEY+/=0123456789abcdef0123456");  // the environment wins
    EXPECT_EQ(s.get("ads_app_key"), "1a2b3c4d");

    rt::log("Authorization: key=" + s.get("analytics_api_key") + " old=abcFILEKEY0123456789abcdef0123456789");
    rt::log("body: key=xyzENVKEY%2B%2F%3D0123456789abcdef0123456&ads=1a2b3c4d");
    ASSERT_EQ(rt::Log::get().lines().size(), 2u);
    EXPECT_EQ(rt::Log::get().lines()[0], "Authorization: key=*** old=***");
    EXPECT_EQ(rt::Log::get().lines()[1], "body: key=***&ads=***");

    auto missing = s.loadFile(dir / "nope.json");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("nope.json"), std::string::npos);
}

}  // namespace
