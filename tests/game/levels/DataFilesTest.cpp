// The game's own data files, checked against the code that reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include "comms/GameSingletonConfig.h"
#include "levels/EpisodeInfo.h"
#include "levels/ToyInfo.h"
#include "localisation/LocalisationHelper.h"

namespace core_test {
namespace {

// Reads in binary so that the bytes reach the parsers unchanged. A file that cannot be opened
// gives an empty string here, and it is left to the caller's checks to notice.
std::string readData(const std::string& rel) {
    std::ifstream in(std::string(CATGAME_DATA_DIR) + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every level scene class of the level scenes, by family.
const std::vector<std::string>& levelSceneClasses() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {// location scenes
                                      "Backyard1", "Backyard2", "Backyard3", "Backyard4", "BedMumbai1", "BedMumbai2",
                                      "BedMumbai3", "BedMumbai4", "BedMumbai5", "BedMumbai6", "Bedroom1", "Bedroom2",
                                      "Bedroom3", "Bedroom4", "Bedroom5", "BedroomMumbai1", "BedroomMumbai2",
                                      "BedroomMumbai3", "Canteen1", "Canteen2", "Canteen3", "Canteen4", "Canteen5",
                                      "CarParking", "Chinese1_1", "Chinese1_2", "Chinese1_3", "Chinese1_4",
                                      "Chinese1_5", "DhobiGhat1", "DhobiGhat2", "DhobiGhat3", "DhobiGhat4",
                                      "DhobiGhat5", "DogNBed1", "DogNBed2", "DogNBed3", "DogNBed4", "FishMarketLevel1",
                                      "FishMarketLevel2", "FishMarketLevel3", "FishMarketLevel4", "FishMarketLevel5",
                                      "PackerMovers1", "PackerMovers2", "RestaurentKitchen1", "RestaurentKitchen2",
                                      "RestaurentKitchen3", "RestaurentKitchen4", "RestaurentKitchen5", "RoadSide1",
                                      "RoadSide2", "RoadSide3", "RoadSide4", "RoadSideParking", "ShoeShop1",
                                      "ShoeShop2", "ShoeShop3", "ShoeShop4", "ShoeShop5", "ShoeShop6", "SlideMumbai1",
                                      "SlideMumbai2", "SlideMumbai3", "SlideMumbai4", "StoreRoom1", "StoreRoom2",
                                      "StoreRoom3", "StoreRoom4", "StoreRoom5", "StoreRoom6", "YardMumbai1",
                                      "YardMumbai2", "YardMumbai3", "YardMumbai4", "YardMumbai5",
                                      // tutorials, tile puzzles and choice puzzles
                                      "Tutorial_01", "Tutorial_02", "Tutorial_03", "Tutorial_04"};
        // the numbered scenes: Level1 to Level66 but 8 and 15
        for (int i = 1; i <= 66; ++i)
            if (i != 8 && i != 15) n.push_back("Level" + std::to_string(i));
        for (int i = 2; i <= 12; ++i) n.push_back("Spell" + std::to_string(i));
        for (int i = 1; i <= 11; ++i) n.push_back(std::string("CatPuzzle") + (i < 10 ? "0" : "") + std::to_string(i));
        return n;
    }();
    return names;
}

// The episode of every toy scene (its toy's episode_id - 1).
const std::map<std::string, int> toyScenes = {{"Bedroom1", 2},      {"Backyard4", 3},          {"BedroomMumbai2", 4},
                                              {"Canteen1", 5},      {"Chinese1_5", 6},         {"RoadSide3", 7},
                                              {"ShoeShop3", 8},     {"RestaurentKitchen2", 9}, {"DhobiGhat1", 10},
                                              {"DogNBed3", 11},     {"YardMumbai3", 12},       {"FishMarketLevel1", 13},
                                              {"SlideMumbai2", 14}, {"BedMumbai4", 15}};

struct FixedRow {
    const char* name;
    const char* langid;
    const char* icon;
    int taps;
    std::vector<std::pair<std::string, std::string>> levels;  // id, hint ("" for none)
};
const std::vector<FixedRow>& fixedRows() {
    static const std::vector<FixedRow> rows = {
        {"Tutorial",
         "58",
         "MenuItem_1",
         17,
         {{"Tutorial_01", ""}, {"Tutorial_02", ""}, {"Tutorial_03", ""}, {"Tutorial_04", "69"}}},
        {"The Prelude",
         "36",
         "MenuItem_1",
         23,
         {{"Level13", "70"},
          {"Level19", "71"},
          {"Level11", "72"},
          {"Level4", "73"},
          {"Level6", "74"},
          {"Level2", "75"}}},
        {"Roll the dice",
         "50",
         "MenuItem_2",
         34,
         {{"Bedroom1", "76"},
          {"Level9", "77"},
          {"Level35", "78"},
          {"Level7", "79"},
          {"PackerMovers1", "80"},
          {"CarParking", "81"},
          {"Spell2", "82"},
          {"Level10", "83"},
          {"Level20", "84"},
          {"Level23", "85"}}},
        {"Collar your kitty",
         "51",
         "MenuItem_3",
         30,
         {{"RoadSide4", "86"},
          {"DhobiGhat5", "87"},
          {"Level57", "88"},
          {"Backyard4", "89"},
          {"Canteen3", "90"},
          {"Level28", "91"},
          {"Level32", "92"},
          {"Bedroom2", "93"},
          {"Level17", "94"},
          {"Spell3", "95"}}},
        {"The cookie crumbles",
         "48",
         "MenuItem_4",
         35,
         {{"Backyard1", "96"},
          {"FishMarketLevel2", "97"},
          {"Level24", "98"},
          {"RoadSide1", "99"},
          {"RestaurentKitchen4", "100"},
          {"Level41", "101"},
          {"DhobiGhat3", "102"},
          {"Level49", "78"},
          {"Canteen4", "103"},
          {"BedroomMumbai2", "104"}}},
        {"Quench your thirst",
         "40",
         "MenuItem_5",
         33,
         {{"Level14", "105"},
          {"RoadSideParking", "106"},
          {"Level12", "107"},
          {"Canteen1", "108"},
          {"Level21", "109"},
          {"Level16", "110"},
          {"RestaurentKitchen3", "111"},
          {"Level22", "112"},
          {"Level36", "78"},
          {"Spell4", "113"}}},
        {"Find your friend",
         "42",
         "MenuItem_6",
         30,
         {{"Level52", "114"},
          {"DhobiGhat2", "115"},
          {"Level50", "116"},
          {"FishMarketLevel3", "117"},
          {"RoadSide2", "118"},
          {"Level51", "119"},
          {"Chinese1_5", "120"},
          {"Level46", "121"},
          {"StoreRoom1", "122"},
          {"DogNBed4", "123"}}},
    };
    return rows;
}

// The ids that the game shows by a fixed id (every Part that shows a text).
std::vector<std::string> shownIds() {
    std::vector<std::string> ids = {"1",   "3",   "5",   "6",   "7",   "8",   "10",  "22",  "25",  "28",  "29",  "34",
                                    "35",  "52",  "54",  "57",  "58",  "59",  "60",  "61",  "62",  "63",  "64",  "65",
                                    "66",  "67",  "68",  "204", "205", "207", "212", "213", "214", "215", "216", "217",
                                    "219", "220", "223", "224", "225", "226", "227", "228", "231", "232", "233", "234",
                                    "239", "240", "241", "247", "248", "249", "250", "251", "252", "254"};
    for (int i = 36; i <= 51; ++i) ids.push_back(std::to_string(i));
    // And the art's texts that name an id.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object() && j.contains("textId") && j["textId"].is_string()) ids.push_back(j["textId"]);
        if (j.is_structured())
            for (const auto& v : j) walk(v);
    };
    for (const auto& f : std::filesystem::directory_iterator(std::string(CATGAME_DATA_DIR) + "/art"))
        if (f.path().extension() == ".json")
            walk(nlohmann::json::parse(readData("art/" + f.path().filename().string())));
    return ids;
}

// The episodes as the file says them (the parser resolves classes; here the ids are enough).
struct RawLevel {
    std::string id;
    std::optional<std::string> hint;
};
// The outer index is the episode's index in the file, so the result can be read side by side with
// f.episodes.
std::vector<std::vector<RawLevel>> rawLevels(const EpisodesFile& f) {
    std::vector<std::vector<RawLevel>> out;
    for (auto& e : f.episodes) {
        out.emplace_back();
        for (auto& l : e.levels) out.back().push_back({l.id, l.hintText});
    }
    return out;
}

TEST(CoreDataFiles, EpisodesHoldEveryLevelSceneOnceAndTheToyScenesInTheirEpisodes) {
    EpisodesFile f = parseEpisodesXml(readData("episodes.xml"));
    ASSERT_TRUE(f.ok()) << f.error;
    ASSERT_EQ(f.episodes.size(), 16u);
    auto levels = rawLevels(f);

    std::set<std::string> known(levelSceneClasses().begin(), levelSceneClasses().end());
    // The set drops repeated names, so a name entered twice in the list above shows up as a count
    // below 166.
    EXPECT_EQ(known.size(), 166u);
    // Maps a level id to the index of the episode that plays it, counting from 0.
    std::map<std::string, int> where;
    for (size_t e = 0; e < levels.size(); ++e) {
        const auto& ep = f.episodes[e];
        EXPECT_TRUE(ep.taps.has_value() && *ep.taps > 0) << e;
        // Nine is the length of "MenuItem_", so "MenuItem_12" gives 12. The minimum keeps the
        // pointer inside a shorter name; atoi then reads an empty string as 0, which the range
        // check below rejects.
        int tile = std::atoi(ep.iconName.c_str() + std::min<size_t>(9, ep.iconName.size()));
        EXPECT_TRUE(ep.iconName.rfind("MenuItem_", 0) == 0 && tile >= 1 && tile <= 16) << ep.iconName;
        EXPECT_FALSE(ep.langid.empty());
        EXPECT_FALSE(levels[e].empty());
        for (auto& l : levels[e]) {
            EXPECT_TRUE(known.count(l.id)) << "not a level scene class: " << l.id;
            // Checked before the id is entered, so a level that stands twice is caught within one
            // episode as well as across two.
            EXPECT_EQ(where.count(l.id), 0u) << "played twice: " << l.id;
            where[l.id] = static_cast<int>(e);
        }
    }
    // The other direction of the check above: there each played level must be a known scene, here
    // each known scene must be played.
    for (auto& name : known) EXPECT_TRUE(where.count(name)) << "never played: " << name;
    // A scene that is not played reads as episode 0 through operator[]. No toy scene is expected
    // there, the lowest being 2, so it still fails.
    for (auto& [scene, episode] : toyScenes) EXPECT_EQ(where[scene], episode) << scene;
    // Episode titles are distinct texts.
    std::set<std::string> titles;
    for (auto& e : f.episodes) titles.insert(e.langid);
    // The set is smaller than 16 as soon as two episodes share a title id.
    EXPECT_EQ(titles.size(), 16u);
}

TEST(CoreDataFiles, TheFixedRowsStandAsTheyAre) {
    EpisodesFile f = parseEpisodesXml(readData("episodes.xml"));
    ASSERT_TRUE(f.ok());
    auto levels = rawLevels(f);
    for (size_t e = 0; e < fixedRows().size(); ++e) {
        const auto& row = fixedRows()[e];
        const auto& ep = f.episodes[e];
        EXPECT_EQ(ep.name, row.name);
        EXPECT_EQ(ep.langid, row.langid);
        EXPECT_EQ(ep.iconName, row.icon);
        // The tap count is optional in the file; an unset one is unequal to any number and fails
        // here.
        EXPECT_EQ(ep.taps, row.taps);
        // Asserted rather than expected, because the loop below indexes both lists by the row's
        // length.
        ASSERT_EQ(levels[e].size(), row.levels.size()) << e;
        for (size_t l = 0; l < row.levels.size(); ++l) {
            EXPECT_EQ(levels[e][l].id, row.levels[l].first);
            // A level without a hint compares as an empty string, the way the rows write it.
            EXPECT_EQ(levels[e][l].hint.value_or(""), row.levels[l].second) << row.levels[l].first;
        }
    }
    // For index 7 only the name, title, icon and taps are fixed; its levels are free to change.
    // From index 1 on, the icon number of these episodes equals the index.
    const auto& seventh = f.episodes[7];
    EXPECT_EQ(seventh.name, "Chase the wool");
    EXPECT_EQ(seventh.langid, "45");
    EXPECT_EQ(seventh.iconName, "MenuItem_7");
    EXPECT_EQ(seventh.taps, 30);
}

TEST(CoreDataFiles, ToysAndFirstRun) {
    ToysFile t = parseToysXml(readData("toys.xml"));
    ASSERT_TRUE(t.ok()) << t.error;
    const char* expect[][4] = {
        {"3", "gift_dice", "toy_dice", "35_50"},           {"4", "gift_belt", "toy_belt", "35_51"},
        {"5", "gift_cookie", "toy_cookie", "35_48"},       {"6", "gift_bowl", "toy_bowl", "35_40"},
        {"7", "gift_femalecat", "toy_femalecat", "35_42"}, {"8", "gift_ball", "toy_ball", "35_45"},
        {"9", "gift_mice", "toy_mice", "35_49"},           {"10", "gift_fish", "toy_fish", "35_46"},
        {"11", "gift_crib", "toy_crib", "35_39"},          {"12", "gift_ball2", "toy_ball2", "35_43"},
        {"13", "gift_bird", "toy_bird", "35_38"},          {"14", "gift_fly", "toy_fly", "35_41"},
        {"15", "gift_octopus", "toy_octopus", "35_47"},    {"16", "gift_wool", "toy_wool", "35_44"}};
    ASSERT_EQ(t.toys.size(), 14u);
    EpisodesFile f = parseEpisodesXml(readData("episodes.xml"));
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(t.toys[i].episode_id, expect[i][0]);
        EXPECT_EQ(t.toys[i].gift_box, expect[i][1]);
        EXPECT_EQ(t.toys[i].instance, expect[i][2]);
        EXPECT_EQ(t.toys[i].lockedTextID, expect[i][3]);
        // The lock text names the title of the episode that hides the toy.
        EXPECT_EQ("35_" + f.episodes[std::stoi(expect[i][0]) - 1].langid, expect[i][3]);
    }

    FirstRunFile c = parseFirstRunXml(readData("first-run.xml"));
    ASSERT_TRUE(c.ok()) << c.error;
    std::vector<std::pair<std::string, std::string>> got, want = {{"ep_0_tap_count", "30"},
                                                                  {"first_play_timestamp", ""},
                                                                  {"user_rated", "false"},
                                                                  {"minigame_cat_multiplier", "2"},
                                                                  {"minigame_dog_multiplier", "-1"},
                                                                  {"taps_for_share", "10"},
                                                                  {"taps_for_invite", "30"},
                                                                  {"starting_hints", "1"},
                                                                  {"max_lives", "3"},
                                                                  {"life_refill_time_in_minutes", "1"}};
    for (auto& e : c.entries) got.push_back({e.name, e.value});
    EXPECT_EQ(got, want);
}

// Every text of the scenes' and screens' art that a player reads in words shows the player's
// language: it names a text id, whose English is the art's own text. Left as drawn: named fields
// (the code writes them), single letters and numbers (the spell puzzles' tiles, counters) and the
// boot art (the agreement's wording and the studio's credit).
TEST(CoreDataFiles, ArtTextsInWordsComeFromTheLanguageFiles) {
    auto en = *LocalisationHelper::parseLanguageFile(readData("lang/en.json"));
    std::vector<std::string> bad;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object() && j.contains("text") && j.contains("box") && j["text"].is_string() &&
            j.value("name", std::string()).empty()) {
            const std::string text = j["text"];
            if (std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }) > 1) {
                if (!j.contains("textId")) bad.push_back(file + ": \"" + text + "\" has no text id");
                else if (en.count(j["textId"]) == 0 || en.at(j["textId"]) != text)
                    bad.push_back(file + ": \"" + text + "\" names text " + j["textId"].get<std::string>());
            }
        }
        if (j.is_structured())
            for (const auto& v : j) walk(v, file);
    };
    for (const auto& f : std::filesystem::directory_iterator(std::string(CATGAME_DATA_DIR) + "/art")) {
        const std::string name = f.path().filename().string();
        if (f.path().extension() == ".json" && name != "core.json")
            walk(nlohmann::json::parse(readData("art/" + name)), name);
    }
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

TEST(CoreDataFiles, EveryLanguageHasEveryText) {
    auto list = LocalisationHelper::parseLanguageList(readData("supported-languages.json"));
    ASSERT_TRUE(list.has_value());
    std::vector<std::string> ids, names;
    for (auto& l : *list) {
        ids.push_back(l.id);
        names.push_back(l.name);
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"en", "ar", "fr", "de", "it", "ja", "ko", "pt", "ru", "zh-CN", "es", "zh-TW"}));
    EXPECT_EQ(names.front(), "English");
    EXPECT_EQ(names.back(), "Traditional Chinese");

    std::vector<std::string> needed = shownIds();
    EpisodesFile f = parseEpisodesXml(readData("episodes.xml"));
    for (auto& e : f.episodes)
        for (auto& l : e.levels)
            if (l.hintText) needed.push_back(*l.hintText);

    std::set<std::string> englishIds;
    for (auto& lang : ids) {
        std::string why;
        auto table = LocalisationHelper::parseLanguageFile(readData("lang/" + lang + ".json"), &why);
        ASSERT_TRUE(table.has_value()) << lang << ": " << why;
        for (auto& id : needed) {
            auto it = table->find(id);
            ASSERT_NE(it, table->end()) << lang << " lacks text " << id;
            EXPECT_FALSE(it->second.empty()) << lang << " " << id;
        }
        // The texts that the code joins or edits.
        EXPECT_EQ(table->at("22").back(), ' ') << lang;
        EXPECT_EQ(table->at("35").back(), ' ') << lang;
        EXPECT_EQ(std::count(table->at("29").begin(), table->at("29").end(), '1'), 1) << lang;
        std::set<std::string> these;
        for (auto& [id, text] : *table) these.insert(id);
        if (lang == "en") englishIds = these;
        else EXPECT_EQ(these, englishIds) << lang;
    }
    // The English texts that are fixed.
    auto en = *LocalisationHelper::parseLanguageFile(readData("lang/en.json"));
    std::map<std::string, std::string> fixed = {
        {"1", "OK"},
        {"3", "Continue"},
        {"5", "Yes"},
        {"6", "Not now"},
        {"7", "Watch Ad"},
        {"8", "Rate Us"},
        {"10", "Store"},
        {"22", "Alert "},
        {"25", "Unable to serve Ad at the moment"},
        {"28", "Free Hint"},
        {"29", "1 Hint added"},
        {"34", "Missing Toy"},
        {"35", "Find this toy in "},
        {"52", "Settings"},
        {"54", "Privacy policy"},
        {"57", "Level Locked"},
        {"58", "Tutorial"},
        {"63", "Game paused"},
        {"64", "Its easier with some hints"},
        {"65", "Need a Hint?"},
        {"66", "You have"},
        {"67", "Would you want to use one now?"},
        {"68", "Hint"},
        {"59", "Tap on the Cat to proceed"},
        {"60", "Every tap you make reduces the tap count"},
        {"61", "Tap on the box to find the cat"},
        {"62", "When the number of Taps reaches zero, it's game over. So play carefully!"},
        {"69", "The fan serves good purpose"},
        {"75", "Create a complete cat."},
        {"77", "Ring the Bell to bell the cat."},
        {"79", "Catch it while it is in a Hole"},
        {"50", "Roll the Dice"},
        {"51", "Collar your Kitty"}};
    for (auto& [id, text] : fixed) EXPECT_EQ(en.at(id), text) << id;
}

}  // namespace
}  // namespace core_test
