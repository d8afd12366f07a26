// The episode list, its lock flags and the order in which an episode's levels come.
#include "comms/LocallyStoredData.h"
#include "game/support/CoreFixture.h"
#include "levels/LevelController.h"

namespace core_test {
namespace {

using nlohmann::json;

class SequencerTest : public CoreTest {
protected:
    std::unique_ptr<LevelController> make(const std::vector<int>& sizes) {
        EpisodesFile f = parseEpisodesXml(testEpisodes(sizes));
        EXPECT_TRUE(f.ok());
        return std::make_unique<LevelController>(f.episodes, game().lsd.get());
    }
    static std::vector<std::string> order(LevelController& lc) {
        std::vector<std::string> ids;
        for (auto& l : lc.getEpisodeInfo()[lc.episode_num()].levels) ids.push_back(l.id);
        return ids;
    }
};

TEST_F(SequencerTest, LockListIsWrittenAndRead) {
    auto lc = make({1, 1, 1});
    EXPECT_EQ(stored("locked_ep"), json::array({false, true, true}));

    // A shorter stored list: its flags stand, the missing ones are locked; a stored true for
    // episode 0 does not lock it.
    game().lsd->write("locked_ep", json::array({true, false, false}));
    lc = make({1, 1, 1, 1, 1});
    std::vector<bool> locked;
    for (auto& e : lc->getEpisodeInfo()) locked.push_back(e.locked);
    EXPECT_EQ(locked, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(stored("locked_ep"), json::array({false, false, false, true, true}));
    EXPECT_TRUE(lc->isEpisodeUnlocked(3));  // the flag itself: true means locked
    EXPECT_FALSE(lc->isEpisodeUnlocked(1));
    EXPECT_TRUE(lc->isEpisodeUnlocked(9));  // outside the list counts as locked

    // An empty or broken stored list locks all but the first.
    game().lsd->write("locked_ep", "garbage");
    lc = make({1, 1});
    EXPECT_EQ(stored("locked_ep"), json::array({false, true}));
}

TEST_F(SequencerTest, LevelsComeInOrderThenTheEndScreen) {
    auto lc = make({3, 2});
    lc->setEpisodeNum(0);
    EXPECT_FALSE(lc->levelHasHints());  // nothing handed out yet
    EXPECT_EQ(lc->currentLevel(), 1);
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) got.push_back(lc->getNextLevel()->name);
    EXPECT_EQ(got, (std::vector<std::string>{"core_TestLevel", "core_TestLevelB", "core_TestLevelC"}));
    EXPECT_EQ(lc->currentLevel(), 4);
    EXPECT_FALSE(lc->episodeOver());
    lc->getNextLevel();  // the episode-complete screen (not registered in the tests)
    EXPECT_TRUE(lc->episodeOver());
    EXPECT_FALSE(lc->isLastEpisode());
    EXPECT_EQ(lc->currentLevel(), 4);
    EXPECT_EQ(lc->getCurrentLevel()->name, "core_TestLevelC");  // still the last level
    lc->getNextLevel();
    EXPECT_EQ(lc->currentLevel(), 4);

    runtime->random().script({0.99, 0.0});  // a shuffle that keeps the file's order
    lc->setEpisodeNum(1);
    lc->getNextLevel();
    EXPECT_TRUE(lc->levelHasHints());
    EXPECT_EQ(lc->getHintForCurrentLevel(), "68");
    lc->getNextLevel();
    EXPECT_FALSE(lc->levelHasHints());
    EXPECT_FALSE(lc->getHintForCurrentLevel().has_value());
    lc->getNextLevel();
    EXPECT_TRUE(lc->episodeOver());
    EXPECT_TRUE(lc->isLastEpisode());
}

TEST_F(SequencerTest, TutorialKeepsItsOrderOthersAreShuffledInPlace) {
    auto lc = make({3, 3});
    lc->setEpisodeNum(0);
    EXPECT_EQ(order(*lc), (std::vector<std::string>{"core_TestLevel", "core_TestLevelB", "core_TestLevelC"}));
    lc->setEpisodeNum(0);
    EXPECT_EQ(order(*lc), (std::vector<std::string>{"core_TestLevel", "core_TestLevelB", "core_TestLevelC"}));

    // Fisher-Yates from the end: i=2 swaps with floor(u*3), i=1 with floor(u*2), i=0 with 0.
    runtime->random().script({0.0, 0.0, 0.0});
    lc->setEpisodeNum(1);
    EXPECT_EQ(order(*lc), (std::vector<std::string>{"core_TestLevelB", "core_TestLevelC", "core_TestLevel"}));
    // The next start shuffles the order the last one left.
    runtime->random().script({0.0, 0.0, 0.0});
    lc->setEpisodeNum(1);
    EXPECT_EQ(order(*lc), (std::vector<std::string>{"core_TestLevelC", "core_TestLevel", "core_TestLevelB"}));
    EXPECT_EQ(lc->getNextLevel()->name, "core_TestLevelC");
}

TEST_F(SequencerTest, UnlockingTheLastEpisodeSendsTheAchievementOnlyWhenSignedIn) {
    runtime->settings().set("achievement_all_episodes_id", "ach-all");
    auto& services = *runtime->platform().gameServices;
    auto lc = make({1, 1, 1});
    lc->unlockEpisode(1);
    EXPECT_EQ(stored("locked_ep"), json::array({false, false, true}));
    EXPECT_TRUE(services.unlocked.empty());

    lc->unlockEpisode(2);  // all open, but not signed in
    EXPECT_FALSE(lc->getEpisodeInfo()[2].locked);
    EXPECT_TRUE(services.unlocked.empty());

    services.signedIn = true;
    lc->unlockEpisode(2);
    EXPECT_EQ(services.unlocked, (std::vector<std::string>{"ach-all"}));
    lc->unlockEpisode(7);  // no such episode: nothing changes
    EXPECT_EQ(stored("locked_ep").size(), 3u);
}

}  // namespace
}  // namespace core_test
