// Text lookup, the choice of language and its safety.
#include <filesystem>

#include "comms/LocallyStoredData.h"
#include "game/support/CoreFixture.h"
#include "screens/GenericPopup.h"

namespace core_test {
namespace {

using nlohmann::json;

// Checks which language the game takes, when its texts can be read, and what happens when an id, a
// language file or the language list is unusable. The fixture feeds a device language into the
// runtime options, so changing it needs restart() before init() lets Localise pick a language and
// load its file. BrokenLanguageTest does the same on a damaged copy of the data directory, and the
// last test calls the two parsers of LocalisationHelper directly. Choices are kept in the store
// named "test", which outlives restart().
class LocalisationTest : public CoreTest {
protected:
    std::string device = "en";
    rt::RuntimeOptions options() override {
        auto o = CoreTest::options();
        o.lang = device;
        return o;
    }
    // Starts localisation as the boot screen does and lets the files arrive.
    void init(int* readyCalls = nullptr) {
        GameSingleton::getInstance()->stageRef = &runtime->stage();
        Localise::init([readyCalls] {
            if (readyCalls) ++*readyCalls;
        });
        runtime->scheduler().settle();
        advance(0);
        advance(0);
    }
    void withDevice(const std::string& lang) {
        device = lang;
        restart();
    }
};

TEST_F(LocalisationTest, TextsComeWithTheDeviceLanguageAndNotBefore) {
    // Three answers are kept apart: this message while there are no texts, the text of a known id,
    // and for an unknown id an empty string here but no value from findText().
    EXPECT_EQ(Localise::getText("68"), "Localisation not initialised");
    int ready = 0;
    init(&ready);
    EXPECT_TRUE(Localise::ready);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Localise::getText("68"), "Hint");
    EXPECT_EQ(Localise::getText("22"), "Alert ");
    EXPECT_EQ(Localise::getText("99999"), "");
    EXPECT_FALSE(Localise::findText("99999").has_value());
    EXPECT_EQ(LocalisationHelper::languageList.size(), 12u);
    EXPECT_EQ(LocalisationHelper::languageList[9].id, "zh-CN");

    withDevice("fr");
    init();
    EXPECT_EQ(Localise::user_lang, "fr");
    EXPECT_EQ(Localise::getText("68"), "Indice");
    EXPECT_TRUE(stored("user_lang", "test").is_null());
}

TEST_F(LocalisationTest, TheStoredChoiceWinsUnlessItIsEmptyOrUnknown) {
    struct Case {
        json stored;
        const char* device;
        const char* expect;
    } cases[] = {
        {"de", "fr", "de"},    {"", "it", "it"},         {"xx", "es", "es"},
        {"../en", "ko", "ko"}, {nullptr, "xx-YY", "en"}, {nullptr, "../../etc", "en"},
        {5, "ja", "ja"},
    };
    for (auto& c : cases) {
        withDevice(c.device);
        if (!c.stored.is_null()) LocallyStoredData("test").write("user_lang", c.stored);
        init();
        EXPECT_EQ(Localise::user_lang, c.expect) << c.stored << " " << c.device;
        EXPECT_TRUE(Localise::ready) << c.stored << " " << c.device;
        EXPECT_FALSE(GenericPopup::isShown());
    }
}

TEST_F(LocalisationTest, ChangingTheLanguageStoresItAndSurvivesARestart) {
    init();
    int ready = 0;
    Localise::setReadyCallBack([&ready] { ++ready; });
    Localise::changeLanguage("ru");
    EXPECT_EQ(stored("user_lang", "test"), json("ru"));
    EXPECT_EQ(Localise::user_lang, "ru");
    // The choice is stored and user_lang set at once, but the old texts are gone until the new
    // file arrives on the next advance.
    EXPECT_FALSE(Localise::ready);
    EXPECT_EQ(Localise::getText("68"), "Localisation not initialised");
    advance(0);
    EXPECT_TRUE(Localise::ready);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Localise::getText("68"), "Подсказка");

    Localise::changeLanguage("ja");
    advance(0);
    EXPECT_EQ(Localise::getText("68"), "ヒント");
    EXPECT_FALSE(GenericPopup::isShown());

    // The device is still "en", so "ja" can come from nowhere but the store.
    restart();
    init();
    EXPECT_EQ(Localise::user_lang, "ja");
    EXPECT_EQ(Localise::getText("5"), "はい");
}

TEST_F(LocalisationTest, AnIdOutsideTheListNeverBecomesAPath) {
    init();
    // "EN" is refused although "en" is listed, so ids are compared with their case.
    for (const char* bad : {"../first-run", "/etc/passwd", "en/../../x", "", "EN", "xx"}) {
        Localise::changeLanguage(bad);
        advance(0);
        EXPECT_TRUE(Localise::ready) << bad;
        EXPECT_EQ(Localise::user_lang, "en") << bad;
        EXPECT_EQ(Localise::getText("68"), "Hint") << bad;
        EXPECT_TRUE(GenericPopup::isShown()) << bad;
        GenericPopup::hide();
    }
    EXPECT_TRUE(stored("user_lang", "test").is_null());
    // Nothing of them reached the loader: there was no failed load.
    EXPECT_FALSE(logHas("2032: lang/"));
}

TEST_F(LocalisationTest, TheTwoStoresOverTestKeepEachOthersKeys) {
    init();
    LocallyStoredData analytics("test");
    analytics.write("offline_analytics", json::array({"{}"}));
    Localise::changeLanguage("de");
    EXPECT_EQ(analytics.read("key_value", "offline_analytics"), json::array({"{}"}));
    // This object is older than the change of language, yet it reads "de", so it serves no stale
    // copy.
    EXPECT_EQ(analytics.read("key_value", "user_lang"), json("de"));
}

// A damaged installation: a language file that is gone or broken.
class BrokenLanguageTest : public OwnDataTest<LocalisationTest> {
protected:
    void SetUp() override {
        std::filesystem::remove(data / "lang/it.json");
        data.write("lang/pt.json", "{\"strings\": {\"string\": [");
        OwnDataTest::SetUp();
    }
};

TEST_F(BrokenLanguageTest, AMissingOrBrokenFileShowsTheAlertAndKeepsTheChoice) {
    init();
    for (const char* lang : {"it", "pt"}) {
        Localise::changeLanguage(lang);
        advance(0);
        EXPECT_FALSE(Localise::ready) << lang;
        EXPECT_EQ(Localise::getText("68"), "Localisation not initialised");
        ASSERT_TRUE(GenericPopup::isShown()) << lang;
        EXPECT_EQ(runtime->stage().child<GenericPopup>("GenericPopup")->data_txt->text(),
                  "Unable to load language file");
        EXPECT_EQ(stored("user_lang", "test"), json(lang));
        GenericPopup::hide();
    }
    EXPECT_TRUE(logHas("lang/pt.json is not valid JSON"));
    Localise::changeLanguage("de");
    advance(0);
    EXPECT_TRUE(Localise::ready);
    EXPECT_EQ(Localise::getText("68"), "Tipp");
}

TEST_F(BrokenLanguageTest, NoLanguageListMeansNoTexts) {
    data.write("supported-languages.json", "{\"language\": 3}");
    init();
    EXPECT_FALSE(Localise::ready);
    EXPECT_EQ(Localise::getText("68"), "Localisation not initialised");
    EXPECT_TRUE(logHas("supported-languages.json is no object 'language'"));
}

TEST(CoreLanguageParsers, ListAndTable) {
    // Bad entries are dropped one by one: the path as id, the one without a name and the 7 go,
    // which leaves "en" and the complete "de".
    auto list = LocalisationHelper::parseLanguageList(
        R"({"language":{"langs":[{"name":"English","id":"en"},{"name":"Bad","id":"../x"},{"id":"de"},7,)"
        R"({"name":"Deutsch","id":"de"}]}})");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].name, "Deutsch");
    EXPECT_FALSE(LocalisationHelper::parseLanguageList("[]").has_value());
    EXPECT_FALSE(LocalisationHelper::parseLanguageList("{\"language\":{\"langs\":{}}}").has_value());

    // Id "1" comes twice, and the numeric id 2 and the entry without a text are skipped, so one
    // row is left.
    auto table = LocalisationHelper::parseLanguageFile(
        R"({"strings":{"id":"en","string":[{"id":"1","text":"OK"},{"id":"1","text":"Okay"},{"id":2,"text":"x"},{"id":"3"}]}})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(table->at("1"), "Okay");  // a later entry replaces an earlier one
    EXPECT_FALSE(LocalisationHelper::parseLanguageFile("{\"strings\":[]}").has_value());
    EXPECT_FALSE(LocalisationHelper::parseLanguageFile("\xff\xfe").has_value());
}

}  // namespace
}  // namespace core_test
