// The local store, the logger and collector, random numbers and the small text helpers.
#include <set>

#include "comms/GameSingletonConfig.h"
#include "comms/LocallyStoredData.h"
#include "game/support/CoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "levels/ToyInfo.h"
#include "utils/debug/Debug.h"
#include "utils/random/RandomNumber.h"

namespace core_test {
namespace {

using nlohmann::json;
using StoreTest = CoreTest;

// Covers the edges of a record: a missing key reads as null and counts as 0, an empty key is
// logged and dropped, and a kind other than key_value stores nothing.
TEST_F(StoreTest, NewRecordEmptyKeyAndKind) {
    LocallyStoredData store("zqv2");
    EXPECT_TRUE(store.read("key_value", "hints").is_null());
    EXPECT_EQ(storedNumber(store.read("key_value", "hints")), 0);

    store.write("", 5, "key_value");
    EXPECT_TRUE(logHas("ERROR: Invalid key ''"));
    EXPECT_TRUE(store.read("key_value", "").is_null());
    // A refused write must not even create the field in the record.
    EXPECT_EQ(runtime->storage().record("zqv2").data.count("key_value"), 0u);

    // The kind is matched without regard to case, so the value written under KEY_VALUE is found
    // under Key_Value.
    store.write("audio_mute", true, "KEY_VALUE");
    EXPECT_EQ(store.read("Key_Value", "audio_mute"), json(true));
    store.write("x", 1, "other");
    EXPECT_TRUE(store.read("other", "x").is_null());
    EXPECT_TRUE(store.read("key_value", "x").is_null());

    // An empty record name falls back to "lsd", and a write without a kind goes to key_value. A
    // second store opened by the real name sees the value.
    LocallyStoredData unnamed("");
    unnamed.write("k", "v");
    EXPECT_EQ(unnamed.recordName(), "lsd");
    EXPECT_EQ(LocallyStoredData("lsd").read("key_value", "k"), json("v"));
}

TEST_F(StoreTest, TwoObjectsOverOneRecordKeepEachOthersKeys) {
    // Both stores are open before anything is written. If one kept a private copy of the map, its
    // next write would wipe out the other's keys.
    LocallyStoredData a("test"), b("test");
    a.write("user_lang", "de");
    EXPECT_EQ(b.read("key_value", "user_lang"), json("de"));
    b.write("offline_analytics", json::array({"x"}));
    EXPECT_EQ(a.read("key_value", "user_lang"), json("de"));
    EXPECT_EQ(a.read("key_value", "offline_analytics"), json::array({"x"}));

    // A list read back is a copy; the store changes only when it is written.
    json list = a.read("key_value", "offline_analytics");
    list.push_back("y");
    EXPECT_EQ(b.read("key_value", "offline_analytics").size(), 1u);

    // Everything survives a restart, numbers kept whole.
    a.write("hints", 3);
    restart();
    // Compares the text because JSON equality treats 3 and 3.0 as the same; the dump shows that
    // the number came back whole.
    EXPECT_EQ(LocallyStoredData("test").read("key_value", "hints").dump(), "3");
    EXPECT_EQ(LocallyStoredData("test").read("key_value", "user_lang"), json("de"));
}

TEST_F(StoreTest, BrokenFieldIsKeptAsideAndTheStoreGoesOn) {
    auto& rec = runtime->storage().record("zqv2");
    // Puts text cut off inside an array straight into the record, past the store's own writing.
    rec.data["key_value"] = "{\"hints\": 4, \"toys\": [";
    ASSERT_TRUE(rec.flush());

    LocallyStoredData store("zqv2");
    // Nothing has been read yet, so it is the constructor that finds the broken field and logs it.
    EXPECT_TRUE(logHas("field 'key_value' of record 'zqv2' is not valid JSON"));
    EXPECT_TRUE(store.read("key_value", "hints").is_null());
    store.write("eula_accepted", "true");
    EXPECT_EQ(store.read("key_value", "eula_accepted"), json("true"));

    restart();
    auto& again = runtime->storage().record("zqv2");
    // The unreadable text is moved to a field of its own and survives the restart, while key_value
    // starts over with a new map.
    EXPECT_EQ(again.data["key_value.broken"], "{\"hints\": 4, \"toys\": [");
    EXPECT_EQ(LocallyStoredData("zqv2").read("key_value", "eula_accepted"), json("true"));
}

TEST_F(StoreTest, ParseMapAcceptsObjectsOnly) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"{}", true},        {"{\"a\":[1,{\"b\":null}]}", true},
        {"[1,2]", false},    {"5", false},
        {"", false},         {"{\"a\":", false},
        {"\"text\"", false},
    };
    for (auto& c : cases) EXPECT_EQ(LocallyStoredData::parseMap(c.text).has_value(), c.ok) << c.text;
}

// Numeric text and booleans are converted. The second argument is what comes back for a value that
// cannot be read as a number, such as "abc" or a list.
TEST_F(StoreTest, StoredNumberReadsAsTheGameCounts) {
    EXPECT_EQ(storedNumber(json(2)), 2);
    EXPECT_EQ(storedNumber(json("3")), 3);
    EXPECT_EQ(storedNumber(json(true)), 1);
    EXPECT_EQ(storedNumber(json("abc"), -7), -7);
    EXPECT_EQ(storedNumber(json::array(), -7), -7);
    EXPECT_EQ(storedNumber(json(nullptr)), 0);
}

using UtilsTest = CoreTest;

TEST_F(UtilsTest, DebugPrintsOnlyWhenEnabledAndAnnouncesEachLine) {
    Debug("Quiet").show("nothing");
    EXPECT_FALSE(logHas("nothing"));
    // A quiet Debug does not create the singleton. The getInstance() call below does, which gives
    // the listener something to attach to before the loud lines.
    EXPECT_EQ(DebugSingleton::instance, nullptr);

    std::vector<std::string> heard;
    rt::Object owner;
    DebugSingleton::getInstance()->addEventListener(DebugSingleton::NEW_DEBUG, &owner, &heard, [&](rt::Event&) {
        // The listener reads the line from the singleton, so the string has to be set before the
        // event goes out. It holds only the latest line.
        heard.push_back(DebugSingleton::instance->_debugString);
    });
    Debug loud("purr", true);
    loud.show("one");
    loud.show("two");
    EXPECT_TRUE(logHas("purr: one"));
    EXPECT_EQ(heard, (std::vector<std::string>{"purr: one", "purr: two"}));
    EXPECT_EQ(DebugSingleton::instance->_debugString, "purr: two");
}

TEST_F(UtilsTest, RandomNumbersCoverTheirInclusiveRange) {
    // Scripts the next three draws: the lowest must give the lower bound 0, one just under 1 the
    // upper bound 5, and a range of a single number that number.
    runtime->random().script({0.0, 0.9999, 0.5});
    EXPECT_EQ(RandomNumber::randomNumWithin(0, 5), 0);
    EXPECT_EQ(RandomNumber::randomNumWithin(0, 5), 5);
    EXPECT_EQ(RandomNumber::randomNumWithin(7, 7), 7);

    std::set<int> seenWithin, seenRange;
    RandomNumber r;
    EXPECT_EQ(r.random(), 0);  // no range yet
    // With 400 draws, an evenly spread generator leaving out one of six or four values is
    // practically impossible, so the set sizes below prove that both bounds are reached.
    for (int i = 0; i < 400; ++i) {
        int v = RandomNumber::randomNumWithin(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seenWithin.insert(v);
        int w = r.randomRange(1, 4);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 4);
        seenRange.insert(w);
    }
    EXPECT_EQ(seenWithin.size(), 6u);
    EXPECT_EQ(seenRange.size(), 4u);
}

TEST_F(UtilsTest, TextHelpers) {
    EXPECT_EQ(GameSingleton::stripIAPTitle("Free Hint"), "Free Hint");
    // Only a trailing Free is cut off; one at the start stays, as does text in other languages.
    EXPECT_EQ(GameSingleton::stripIAPTitle("1 Hint Free"), "1 Hint");
    EXPECT_EQ(GameSingleton::stripIAPTitle("免费提示"), "免费提示");
    EXPECT_EQ(GameSingleton::stripIAPTitle("Gratistipp"), "Gratistipp");
    EXPECT_EQ(GameSingleton::strReplace("1 Hint added", "1", "3"), "3 Hint added");
    // Each occurrence is replaced, even when the new text is longer than the old.
    EXPECT_EQ(GameSingleton::strReplace("a1b1", "1", "22"), "a22b22");
    // An empty search text matches at every position, so it has to be treated as nothing to
    // replace.
    EXPECT_EQ(GameSingleton::strReplace("abc", "", "x"), "abc");
}

// ---- the pure parsers ---------------------------------------------------------------------

TEST(CoreParsers, EpisodesFile) {
    // One good episode is followed by three with gaps. An unknown level id or icon gives a null
    // class, not a parse error, so the rest of the file stays usable.
    EpisodesFile f = parseEpisodesXml(
        "<episodes><episode langid='58' icon='MenuItem_1' taps='17' name='T'>"
        "<level id='core_TestLevel' hintText='69'/><level id='core_TestLevelB' hintText=''/>"
        "<level id='NoSuchLevel'/></episode>"
        "<episode langid='36' icon='NoTile' name='no taps'/><episode taps='12x'/><episode taps=' 9 '/></episodes>");
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.episodes.size(), 4u);
    const auto& e0 = f.episodes[0];
    EXPECT_EQ(e0.taps, 17);
    EXPECT_EQ(e0.langid, "58");
    EXPECT_EQ(e0.name, "T");
    ASSERT_EQ(e0.levels.size(), 3u);
    EXPECT_EQ(e0.levels[0].level_class, rt::ClassRegistry::get().find("core_TestLevel"));
    EXPECT_EQ(e0.levels[0].hintText, "69");
    EXPECT_EQ(e0.levels[1].hintText, "");  // present though empty: the level has a hint
    EXPECT_FALSE(e0.levels[2].hintText.has_value());
    EXPECT_EQ(e0.levels[2].level_class, nullptr);
    EXPECT_FALSE(f.episodes[1].taps.has_value());
    EXPECT_EQ(f.episodes[1].icon, nullptr);
    // The number must fill the attribute: "12x" counts as no taps at all, while the blanks around
    // 9 are ignored.
    EXPECT_FALSE(f.episodes[2].taps.has_value());
    EXPECT_EQ(f.episodes[3].taps, 9);

    // Empty text, unclosed or mismatched tags and a wrong root element make the whole file fail.
    for (const char* bad : {"", "<episodes>", "<other/>", "not xml at all", "<episodes><episode></episodes>"})
        EXPECT_FALSE(parseEpisodesXml(bad).ok()) << bad;
}

TEST(CoreParsers, ToysAndFirstRunFiles) {
    ToysFile t = parseToysXml(
        "<toys><toy episode_id='3' gift_box='gift_dice' instance='toy_dice' lockedText='35_50'/>"
        "<toy/></toys>");
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t.toys.size(), 2u);
    EXPECT_EQ(t.toys[0].episode_id, "3");
    EXPECT_EQ(t.toys[0].lockedTextID, "35_50");
    EXPECT_EQ(t.toys[0].status, "locked");
    EXPECT_EQ(t.toys[1].instance, "");
    EXPECT_FALSE(parseToysXml("<toys><toy").ok());

    FirstRunFile c = parseFirstRunXml("<config><!-- a note --><con name='x' value='7'/><con value='v'/></config>");
    ASSERT_TRUE(c.ok());
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].name, "x");
    EXPECT_EQ(c.entries[0].value, "7");
    EXPECT_EQ(c.entries[1].name, "");
    EXPECT_FALSE(parseFirstRunXml("<conf/>").ok());
}

}  // namespace
}  // namespace core_test
