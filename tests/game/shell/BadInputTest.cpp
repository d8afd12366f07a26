// A damaged installation or save: each bad file gives a clear log line, the boot goes on to
// the home screen, and nothing that was stored is lost.
#include <filesystem>

#include "comms/LocallyStoredData.h"
#include "game/support/CoreFixture.h"
#include "levels/EpisodeInfo.h"

namespace core_test {
namespace {

using nlohmann::json;

class BadInputTest : public OwnDataTest<CoreTest> {
protected:
    void storeToys() {
        LocallyStoredData("zqv2").write("toys", json::array({{{"status", "unlocked"}}, {{"status", "available"}}}));
    }
};

// The first-run file is read before the episodes, so "configured" is stored although the chain
// then stops. The stored toys stay as they were because their file is never reached.
TEST_F(BadInputTest, MissingEpisodesFileEndsTheChainButNotTheBoot) {
    std::filesystem::remove(data / "episodes.xml");
    storeToys();
    startApp();
    EXPECT_TRUE(logHas("VARNLoader: 2032: episodes.xml"));
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_TRUE(game().getEpisodeData().empty());
    EXPECT_FALSE(game().toyListRead);  // toys.xml comes after it
    EXPECT_EQ(stored("toys")[0]["status"], "unlocked");
    game().startFromEpisode(0);  // nothing to start
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_EQ(stored("configured"), json(true));
}

TEST_F(BadInputTest, MalformedToysFileKeepsTheStoredToys) {
    // Cut off in the middle of a tag, so the parser fails before it has a single toy.
    data.write("toys.xml", "<toys><toy episode_id='3'");
    storeToys();
    startApp();
    EXPECT_TRUE(logHas("VARNLoader: 0: toys.xml: toys.xml:"));
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_EQ(game().getEpisodeData().size(), 16u);
    // Finding a toy and unlocking a gift would normally change the record. With no toy list read,
    // neither may write an empty or shorter one over the two stored entries.
    game().toyFound();
    EXPECT_FALSE(game().unlockGift("gift_dice").has_value());
    EXPECT_EQ(stored("toys"), json::array({{{"status", "unlocked"}}, {{"status", "available"}}}));
}

// A well-formed file with fewer entries (a damaged installation) never shortens what is stored.
TEST_F(BadInputTest, ShorterEpisodeAndToyFilesKeepTheStoredListsWhole) {
    const std::string fullEpisodes = testsupport::TempDir::read(data / "episodes.xml");
    const std::string fullToys = testsupport::TempDir::read(data / "toys.xml");
    // Cuts the text after the nth closing mark and closes the root again, so the result is well
    // formed. The blank after the tag name keeps "<episode " from matching the root "<episodes>".
    // The file must hold at least n entries.
    auto firstOf = [](const std::string& xml, const std::string& tag, const std::string& close, int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i) at = xml.find(close, xml.find("<" + tag + " ", at)) + close.size();
        return xml.substr(0, at) + "\n</" + tag + "s>\n";
    };
    startApp();
    json locks = json::array();
    for (int i = 0; i < 16; ++i) locks.push_back(i == 15);  // all open but the last
    game().lsd->write("locked_ep", locks);
    json toys = stored("toys");
    ASSERT_EQ(toys.size(), 14u);
    // Entry 12 lies beyond the two toys the short file will keep, so it shows whether the tail of
    // the list survives.
    toys[12]["status"] = "unlocked";
    game().lsd->write("toys", toys);

    data.write("episodes.xml", firstOf(fullEpisodes, "episode", "</episode>", 3));
    data.write("toys.xml", firstOf(fullToys, "toy", "/>", 2));
    restart();
    startApp(false);
    ASSERT_EQ(game().getEpisodeData().size(), 3u);
    EXPECT_FALSE(game().getEpisodeData()[2].locked);
    // Both unlocks make the game save its lists while it knows only 3 episodes and 2 toys. The
    // records must still hold 16 and 14 entries, with only toy 1 changed.
    game().unlockEpisodes(2);
    game().unlockGift("gift_belt");
    EXPECT_EQ(stored("locked_ep"), locks) << "entries past the file's episodes are kept";
    json expectToys = toys;
    expectToys[1]["status"] = "unlocked";
    EXPECT_EQ(stored("toys"), expectToys);

    data.write("episodes.xml", fullEpisodes);
    data.write("toys.xml", fullToys);
    restart();
    startApp(false);
    ASSERT_EQ(game().getEpisodeData().size(), 16u);
    // Index 14 was open and 15 locked before the files shrank, and both must read the same now.
    EXPECT_FALSE(game().getEpisodeData()[14].locked) << "the unlocks come back with the full file";
    EXPECT_TRUE(game().getEpisodeData()[15].locked);
    EXPECT_EQ(game().checkIfToyCollectedForEP(15), std::optional<std::string>("unlocked"));
}

TEST_F(BadInputTest, BrokenFirstRunFileIsTriedAgainNextStart) {
    // The con element is never closed, so the whole file fails to parse. Even its readable entry
    // is not stored, and "configured" stays unset, which is what makes the next start read the
    // file again.
    data.write("first-run.xml", "<config><con name='starting_hints' value='1'></config>");
    startApp();
    EXPECT_TRUE(logHas("VARNLoader: 0: first-run.xml"));
    EXPECT_EQ(screenName(), "HomeScreen");
    EXPECT_TRUE(stored("configured").is_null());
    EXPECT_TRUE(stored("hints").is_null());
    EXPECT_TRUE(game().getEpisodeData().empty());

    // Puts the good file back over the broken one, as a repaired installation would.
    std::filesystem::copy_file(std::string(CATGAME_DATA_DIR) + "/first-run.xml", data / "first-run.xml",
                               std::filesystem::copy_options::overwrite_existing);
    restart();
    startApp(false);
    EXPECT_EQ(stored("configured"), json(true));
    EXPECT_EQ(stored("hints"), json(1));
    EXPECT_EQ(game().getEpisodeData().size(), 16u);
}

// Four entries take four paths: an unknown name is stored as text under that name, an empty one is
// logged and dropped, and the two known ones go to their own keys, "hints" and "maxLives", as
// numbers.
TEST_F(BadInputTest, FirstRunEntriesAreStoredByName) {
    data.write("first-run.xml",
               "<config><con name='x' value='7'/><con name='' value='lost'/><con name='starting_hints' value='abc'/>"
               "<con name='max_lives' value='2.5'/></config>");
    startApp();
    EXPECT_EQ(stored("x"), json("7"));
    EXPECT_TRUE(logHas("ERROR: Invalid key ''"));
    EXPECT_TRUE(stored("hints").is_null());  // not a number: nothing usable is stored
    EXPECT_EQ(game().hintCount(), 0);
    EXPECT_EQ(stored("maxLives"), json(2.5));
    EXPECT_EQ(stored("configured"), json(true));
}

TEST_F(BadInputTest, AnUnknownLevelIdIsLoggedAndSkipped) {
    data.write("episodes.xml",
               "<episodes><episode icon='MenuItem_1' taps='9' langid='58' name='T'>"
               "<level id='NoSuchScene'/><level id='core_TestLevel'/></episode></episodes>");
    startApp();
    EXPECT_TRUE(logHas("episode 0 skips level 'NoSuchScene'"));
    game().startFromEpisode(0);
    EXPECT_NE(level(), nullptr);
    // The unknown level is left out of the total too, so the display reads "1/1" and not "1/2".
    EXPECT_EQ(hudText("episode"), "1/1");
}

TEST_F(BadInputTest, AStoreRecordThatIsNotJsonAtAllStartsOver) {
    // The runtime goes before the file is spoiled, so that the running game can't write over the
    // garbage. The new one then opens the same save folder.
    runtime.reset();
    std::ofstream(save / "zqv2.json") << "\x01garbage{{";
    runtime = std::make_unique<rt::Runtime>(options());
    startApp(false, false);
    EXPECT_TRUE(shell()->eula_mc->visible);  // an empty record: the gate shows
    tapPath("eula_mc/accept");
    advance(5100);
    EXPECT_EQ(screenName(), "HomeScreen");
    // The unreadable record must survive under another name: any file whose name contains "zqv2",
    // other than the record itself, counts.
    bool setAside = false;
    for (auto& e : std::filesystem::directory_iterator(save.path()))
        if (e.path().filename().string().find("zqv2") != std::string::npos && e.path().filename() != "zqv2.json")
            setAside = true;
    EXPECT_TRUE(setAside);
}

}  // namespace
}  // namespace core_test
