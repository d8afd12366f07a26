// The bonus minigame, played as a person plays it: faces tapped where they show, the pause
// button, the back key, the result panel's buttons.
#include <fstream>
#include <set>
#include <sstream>

#include "comms/LocallyStoredData.h"
#include "game/support/MoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "minigame/CatNDogRain.h"
#include "minigame/MiniGameSettings.h"
#include "screens/GamePause.h"

namespace more_test {
namespace {

// Plays the cat and dog rain through taps, key presses and clock steps, then checks the result
// panel, pausing, replay and where the game goes on. showRain() builds an episode list, plays the
// tutorial and opens the minigame with the settings of the following episode; start() leaves the
// instructions and playRain() taps and advances until the result shows, so the three are called in
// that order. The helpers read the live screen and expect it to be the minigame. The remaining
// tests check readMiniGameSettings(), which turns episode attributes into numbers or the default,
// and the settings in the shipped episodes.
class CatNDogRainTest : public MoreTest {
protected:
    // Episodes of one level each; episode 1 carries the minigame attributes. The tutorial is
    // played to its end with `left` taps left, then the minigame shows.
    CatNDogRain* showRain(const std::string& attrs, int left = 4, int episodes = 3) {
        startApp();
        // One tap more than wanted, because finding the cat in the tutorial costs one: left 4
        // needs a budget of 5. Episode 1 starts with that budget too, which the continue test
        // relies on.
        std::string xml = core_test::testEpisodes(std::vector<int>(episodes, 1), false, left + 1);
        // The 9 is the length of name="E1", and the attributes go in behind it. An episode list
        // without that text makes replace() throw.
        xml.replace(xml.find("name=\"E1\""), 9, "name=\"E1\" " + attrs);
        EpisodesFile f = parseEpisodesXml(xml);
        EXPECT_TRUE(f.ok()) << f.error;
        game().configureEpisodes(f);
        playEpisode(0);
        EXPECT_EQ(game().clickCount, left);
        game().loadMiniGame();
        return rain();
    }
    // Null once another screen is up, so tests assert the result of showRain() before using the
    // helpers, which do not check.
    CatNDogRain* rain() const { return dynamic_cast<CatNDogRain*>(screen()); }
    std::vector<rt::MovieClip*> faces() const {
        std::vector<rt::MovieClip*> out;
        for (auto& c : rain()->rainHolder->children()) out.push_back(dynamic_cast<rt::MovieClip*>(c.get()));
        return out;
    }
    // One letter per face in the order of ranArray, for example "ccd"; whatever is not a CatFace
    // counts as a dog.
    std::string kinds() const {
        std::string out;
        for (auto& f : rain()->ranArray) out += f->className() == "CatFace" ? 'c' : 'd';
        return out;
    }
    // A part that is absent or no text field gives "(none)", so a comparison fails with a readable
    // message instead of a crash.
    std::string field(const char* name) const {
        auto* t = dynamic_cast<rt::TextField*>(rain()->resultPart(name));
        return t ? t->text() : "(none)";
    }
    bool shown(const char* name) const {
        auto* o = rain()->resultPart(name);
        return o && o->visible;
    }
    void start() { tapOn(rain()->startBtn()); }
    // Plays the rain to its result, tapping each face of the chosen kinds `times` times once
    // it shows whole in the play area. Returns the ms from now until the result showed.
    std::int64_t playRain(bool cats, bool dogs, int times = 1) {
        CatNDogRain* r = rain();
        rt::Rect area = r->gameBG->getBounds(&runtime->stage());
        // Remembers faces by address, so a face that stays in view over many steps is tapped in
        // one step only.
        std::set<const rt::DisplayObject*> tapped;
        std::int64_t t = 0;
        for (; !r->result_screen->visible; t += 10) {
            // Two minutes of game time end the loop with a failure, should the result never show.
            if (t > 120000) {
                ADD_FAILURE() << "the rain did not end";
                break;
            }
            for (rt::MovieClip* f : faces()) {
                bool cat = f->className() == "CatFace";
                rt::Rect b = f->getBounds(&runtime->stage());
                // Passes over hidden faces, those already tapped, kinds not chosen, and faces
                // partly above or below the area. Sideways positions are not compared.
                if (!f->visible || tapped.count(f) || !(cat ? cats : dogs) || b.y < area.y ||
                    b.y + b.height > area.y + area.height)
                    continue;
                tapped.insert(f);
                for (int i = 0; i < times; ++i) tap(b.x + b.width / 2, b.y + b.height / 2);
            }
            advance(10);
        }
        return t;
    }
    void storeMultipliers(const nlohmann::json& cat, const nlohmann::json& dog) {
        // Meant to run after showRain() and before the rain ends, so that the result is worked out
        // with these values. A null stands for a multiplier that is missing.
        game().lsd->write(CatNDogRain::CAT_MULTIPLIER, cat);
        game().lsd->write(CatNDogRain::DOG_MULTIPLIER, dog);
    }
};

constexpr const char* kEight = "cat=\"5\" dog=\"3\" duration=\"2\" interval=\"0.5\"";

// What to set up and what the result panel must then say. Totals are texts because they are
// compared with text fields; goOn chooses between the continue button and the replay button with
// score_less.
struct ResultCase {
    const char* name;
    const char* attrs;
    nlohmann::json catMulti, dogMulti;
    bool tapCats, tapDogs;
    int left;
    const char* catTotal;
    const char* dogMultiText;
    const char* dogTotal;
    const char* won;
    const char* finalTotal;
    bool goOn;
};
// googletest finds this by argument type and prints the name of a failed case instead of the bytes
// of the struct.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class CatNDogResultTest : public CatNDogRainTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CatNDogResultTest, AddsTheTapsWonToTheTapsLeftAndOffersContinueOnlyAbove0) {
    const ResultCase& c = GetParam();
    ASSERT_NE(showRain(c.attrs, c.left), nullptr);
    storeMultipliers(c.catMulti, c.dogMulti);
    start();
    playRain(c.tapCats, c.tapDogs);
    const std::string order = kinds();
    const auto cats = c.tapCats ? std::count(order.begin(), order.end(), 'c') : 0;
    const auto dogs = c.tapDogs ? std::count(order.begin(), order.end(), 'd') : 0;
    EXPECT_EQ(field("cat_count"), std::to_string(cats));
    EXPECT_EQ(field("dog_count"), std::to_string(dogs));
    EXPECT_EQ(field("cat_tap_total"), c.catTotal);
    EXPECT_EQ(field("dog_multi"), std::string(c.dogMultiText) + " TAP");
    EXPECT_EQ(field("dog_tap_total"), c.dogTotal);
    EXPECT_EQ(field("total_won"), c.won);
    EXPECT_EQ(field("old_taps"), std::to_string(c.left));
    EXPECT_EQ(field("final_total"), c.finalTotal);
    EXPECT_EQ(shown("continue_btn"), c.goOn);
    EXPECT_EQ(shown("replay_btn"), !c.goOn);
    EXPECT_EQ(shown("score_less"), !c.goOn);
    EXPECT_FALSE(rain()->pauseBtn->visible);
    EXPECT_FALSE(rain()->rainHolder->visible);
}

INSTANTIATE_TEST_SUITE_P(
    Results, CatNDogResultTest,
    ::testing::Values(
        ResultCase{"FirstRunMultipliers", kEight, 2, -1, true, true, 4, "10", "-1", "-3", "7", "11", true},
        ResultCase{"PositiveDogMultiplierStillCosts", kEight, 2, 1, true, true, 4, "10", "1", "3", "7", "11", true},
        ResultCase{"NothingTappedNothingLeft", kEight, 2, -1, false, false, 0, "0", "-1", "0", "0", "0", false},
        ResultCase{"TotalOfExactly0", "cat=\"1\" dog=\"2\" duration=\"2\" interval=\"0.5\"", 2, -1, true, true, 0, "2",
                   "-1", "-2", "0", "0", false},
        ResultCase{"MissingDogMultiplierCountsNothing", kEight, 2, nullptr, true, true, 4, "10", "0", "0", "10", "14",
                   true}),
    [](const ::testing::TestParamInfo<ResultCase>& i) { return std::string(i.param.name); });

TEST_F(CatNDogRainTest, AFaceCountsOnceAndTheRainEndsOnTimeWhateverIsTapped) {
    // No taps left and none won gives a total of 0, which is what brings up the replay button used
    // below.
    ASSERT_NE(showRain("cat=\"3\" dog=\"0\" duration=\"2\" interval=\"1\"", 0), nullptr);
    start();
    // 3 faces: the last ends its fall (3 - 1) x 1 s + 2 s after the start.
    const std::int64_t untouched = playRain(false, false);
    EXPECT_NEAR(untouched, 4000, 50);
    EXPECT_EQ(rain()->dropCount, 3);
    ASSERT_TRUE(shown("replay_btn"));
    tapOn(rain()->resultPart("replay_btn"));
    start();
    const std::int64_t tappedTwice = playRain(true, false, 2);
    EXPECT_EQ(rain()->catCount->text(), "3");
    EXPECT_NEAR(tappedTwice, untouched, 50);
    // Tapped twice each, yet 3 cats x 2 = 6 and not 12.
    EXPECT_EQ(field("total_won"), "6");
}

TEST_F(CatNDogRainTest, PauseFreezesTheFacesAndResumeContinuesThem) {
    ASSERT_NE(showRain(kEight), nullptr);
    start();
    advance(1000);
    auto ys = [&] {
        std::vector<double> out;
        for (auto* f : faces()) out.push_back(f->y);
        return out;
    };
    tapOn(rain()->pauseBtn);
    EXPECT_TRUE(rain()->miniPause);
    EXPECT_TRUE(rain()->pauseScreen->visible);
    EXPECT_FALSE(rain()->pauseBtn->visible);
    const auto paused = ys();
    advance(3000);
    // Exact equality is meant: a paused face must not move at all.
    EXPECT_EQ(ys(), paused);
    // No face had ended its 2 s fall after 1 s, and 3 s of pause must not end one.
    EXPECT_EQ(rain()->dropCount, 0);
    tapOn(rain()->resumeBtn());
    EXPECT_FALSE(rain()->miniPause);
    EXPECT_FALSE(rain()->pauseScreen->visible);
    EXPECT_TRUE(rain()->pauseBtn->visible);
    advance(200);
    EXPECT_NE(ys(), paused);
    // 8 faces: 7 x 0.5 s + 2 s of falling in all, 1 s of it done before the pause.
    EXPECT_NEAR(playRain(false, false), 5500 - 1000 - 200, 50);
}

TEST_F(CatNDogRainTest, BackKeyTogglesThePauseExceptOnTheInstructionsAndStillAfterTheRain) {
    ASSERT_NE(showRain(kEight), nullptr);
    runtime->back();
    EXPECT_FALSE(rain()->pauseScreen->visible);
    EXPECT_FALSE(rain()->miniPause);
    start();
    advance(500);
    runtime->back();
    EXPECT_TRUE(rain()->pauseScreen->visible);
    EXPECT_TRUE(rain()->miniPause);
    runtime->back();
    EXPECT_FALSE(rain()->pauseScreen->visible);
    EXPECT_TRUE(rain()->pauseBtn->visible);
    playRain(false, false);
    runtime->back();
    EXPECT_TRUE(rain()->pauseScreen->visible);
    EXPECT_TRUE(rain()->result_screen->visible);
    runtime->back();
    EXPECT_FALSE(rain()->pauseScreen->visible);
    // The end of the rain hides this button, but closing the pause shows it again even over the
    // result, so it can be tapped next.
    EXPECT_TRUE(rain()->pauseBtn->visible);
    tapOn(rain()->pauseBtn);
    EXPECT_TRUE(rain()->pauseScreen->visible);
    EXPECT_EQ(screenName(), "CatNDogRain");
}

TEST_F(CatNDogRainTest, ReplayStartsAgainFromTheInstructionsInANewOrder) {
    // Ten of each kind can fall in 184756 orders, so a fair shuffle hardly ever repeats one and
    // the comparison of kinds() below holds. With no taps left and dogs tapped alone, the total
    // cannot rise above 0, so the replay is offered.
    ASSERT_NE(showRain("cat=\"10\" dog=\"10\" duration=\"0.5\" interval=\"0.1\"", 0), nullptr);
    const std::string first = kinds();
    EXPECT_EQ(std::count(first.begin(), first.end(), 'c'), 10);
    start();
    playRain(false, true);
    EXPECT_EQ(rain()->dogCount->text(), "10");
    ASSERT_TRUE(shown("replay_btn"));
    tapOn(rain()->resultPart("replay_btn"));
    EXPECT_TRUE(rain()->gameInstructions->visible);
    EXPECT_FALSE(rain()->result_screen->visible);
    EXPECT_EQ(rain()->catCount->text(), "0");
    EXPECT_EQ(rain()->dogCount->text(), "0");
    EXPECT_EQ(rain()->ranArray.size(), 20u);
    EXPECT_NE(kinds(), first);
    EXPECT_EQ(game().clickCount, 0);
}

TEST_F(CatNDogRainTest, ContinueOpensTheNextEpisodeAndStartsItWithItsOwnBudget) {
    ASSERT_NE(showRain(kEight, 4), nullptr);
    game().getEpisodeData()[1].locked = true;  // as it would be had no episode-complete screen opened it
    start();
    playRain(true, false);
    ASSERT_TRUE(shown("continue_btn"));
    tapOn(rain()->resultPart("continue_btn"));
    EXPECT_FALSE(game().getEpisodeData()[1].locked);
    EXPECT_FALSE(storedLocked(1));
    EXPECT_EQ(game().currentEpisode(), 1);
    EXPECT_EQ(screenName(), "GameScreen");
    EXPECT_NE(level(), nullptr);
    EXPECT_EQ(game().clickCount, 5);  // episode 1's own taps, not the 14 of the result
    // The minigame is gone: the back key pauses the level now.
    runtime->back();
    EXPECT_TRUE(game().main->gamePause->isPaused);
}

TEST_F(CatNDogRainTest, AfterTheLastEpisodeTheDefaultRainsAndContinueGoesHome) {
    ASSERT_NE(showRain(kEight, 4, 2), nullptr);
    // Episode 0 was played: episode 1, the last, follows and has settings.
    EXPECT_EQ(rain()->maxDrops, 8);
    // Plays the last episode to its end, so that loadMiniGame() finds none to follow.
    game().startFromEpisode(1);
    advance(20);
    tapCat();
    advance(1700);
    // Cleared so that the line looked for next can come from this loadMiniGame() alone.
    rt::Log::get().clear();
    game().loadMiniGame();
    EXPECT_TRUE(logHas("there is no next episode")) << "no log line for the default";
    const MiniGameSettings d = MiniGameSettings::fallback();
    EXPECT_EQ(rain()->maxDrops, d.cat + d.dog);
    start();
    playRain(true, false);
    ASSERT_TRUE(shown("continue_btn"));
    tapOn(rain()->resultPart("continue_btn"));
    EXPECT_EQ(screenName(), "HomeScreen");
}

// ---- settings ------------------------------------------------------------------------------

struct SettingsCase {
    const char* name;
    nlohmann::json data;
    bool fallback;
    const char* why;  // part of the log line
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class MiniGameSettingsTest : public core_test::CoreTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(MiniGameSettingsTest, UnusableSettingsGiveTheDefaultWithALogLine) {
    const SettingsCase& c = GetParam();
    MiniGameSettings s = readMiniGameSettings(c.data);
    // One bad attribute discards the whole set: in the NotANumber row cat is a usable 3, yet 10
    // cats are expected.
    const MiniGameSettings expect = c.fallback ? MiniGameSettings::fallback() : MiniGameSettings{3, 2, 2.5, 0};
    EXPECT_EQ(s.cat, expect.cat);
    EXPECT_EQ(s.dog, expect.dog);
    EXPECT_DOUBLE_EQ(s.duration, expect.duration);
    EXPECT_DOUBLE_EQ(s.interval, expect.interval);
    EXPECT_EQ(logHas("using the default: 10 cats, 5 dogs, 4 s to fall, 0.75 s apart"), c.fallback);
    if (c.fallback) {
        EXPECT_TRUE(logHas(c.why)) << c.why;
    }
}

using nlohmann::json;
// A plain false in place of an object stands for no following episode. An interval of 0 is
// accepted, as the first two rows show, while a duration of -1, an interval of 1e300, a cat count
// above 500 and a rain without any face are refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, MiniGameSettingsTest,
    ::testing::Values(
        SettingsCase{"Texts", json{{"cat", "3"}, {"dog", "2"}, {"duration", "2.5"}, {"interval", "0"}}, false, ""},
        SettingsCase{"Numbers", json{{"cat", 3}, {"dog", 2}, {"duration", 2.5}, {"interval", 0}}, false, ""},
        SettingsCase{"AfterTheLastEpisode", false, true, "there is no next episode"},
        SettingsCase{"NoneWritten", json::object(), true, "\"cat\" is missing"},
        SettingsCase{"NotANumber", json{{"cat", "3"}, {"dog", "two"}, {"duration", "2"}, {"interval", "1"}}, true,
                     "\"dog\" is not a whole number"},
        SettingsCase{"NotWhole", json{{"cat", "2.5"}, {"dog", "2"}, {"duration", "2"}, {"interval", "1"}}, true,
                     "\"cat\" is not a whole number"},
        SettingsCase{"Negative", json{{"cat", "3"}, {"dog", "2"}, {"duration", "-1"}, {"interval", "1"}}, true,
                     "\"duration\" is not a number of seconds"},
        SettingsCase{"Endless", json{{"cat", "3"}, {"dog", "2"}, {"duration", "2"}, {"interval", "1e300"}}, true,
                     "\"interval\" is not a number of seconds"},
        SettingsCase{"Huge", json{{"cat", "100000000"}, {"dog", "2"}, {"duration", "2"}, {"interval", "1"}}, true,
                     "\"cat\" is not a whole number from 0 to 500"},
        SettingsCase{"NoFace", json{{"cat", "0"}, {"dog", "0"}, {"duration", "2"}, {"interval", "1"}}, true,
                     "no face would fall"}),
    [](const ::testing::TestParamInfo<SettingsCase>& i) { return std::string(i.param.name); });

TEST(MiniGameDataFile, EveryEpisodeAfterTheTutorialCarriesSoundSettings) {
    std::ifstream in(std::string(CATGAME_DATA_DIR) + "/episodes.xml");
    std::stringstream text;
    text << in.rdbuf();
    EpisodesFile f = parseEpisodesXml(text.str());
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.episodes.size(), 16u);
    EXPECT_TRUE(f.episodes[0].miniGame.empty());
    // Cleared once before the loop and searched once after it: a fallback in any of the 15
    // episodes read would leave its line.
    rt::Log::get().clear();
    for (size_t i = 1; i < f.episodes.size(); ++i) {
        json data = json::object();
        for (auto& [k, v] : f.episodes[i].miniGame) data[k] = v;
        MiniGameSettings s = readMiniGameSettings(data);
        EXPECT_GT(s.cat, s.dog) << i;
    }
    EXPECT_FALSE(rt::Log::get().contains("using the default"));
}

}  // namespace
}  // namespace more_test
