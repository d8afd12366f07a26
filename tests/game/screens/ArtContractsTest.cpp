// The screens' art contracts: the shipped art holds every child they read, and a damaged
// installation (no art at all) is logged and played through without a crash.
#include "game/support/ScreensFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Log.h"

using namespace scr_test;

namespace {
class ArtContractsTest : public ScreensTest {};

const char* const kContractScreens[] = {"VARNLoader",
                                        "Main",
                                        "HomeScreen",
                                        "ClickText",
                                        "GameOver",
                                        "GamePause",
                                        "EndScreen",
                                        "EpisodeComplete",
                                        "GenericPopup",
                                        "HintStoreScreen",
                                        "NewEpisodeComplete",
                                        "SettingsScreen",
                                        "StoreScreen",
                                        "TapsFinished",
                                        "HorizontalFullscreenMenu",
                                        "GenericButtonBlack",
                                        "GenericButtonWhite",
                                        "CatNDogRain",
                                        "HintsUsePopup_11",
                                        "HomeScreenToyLockedPopup_926",
                                        "TimerText",
                                        "Episode_01_243"};
// Checked only: the tiles and labels read their children afresh on the frame that shows them.
const char* const kCheckedOnly[] = {"MenuItem_1", "MenuItem_2",        "MenuItem_16",
                                    "yesB_13",    "Language_btn_2834", "EP_WinTKU_240"};

// The shipped art's symbols, all files in one object.
nlohmann::json shippedSymbols() {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& f : std::filesystem::directory_iterator(std::string(CATGAME_DATA_DIR) + "/art")) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& [name, sym] : doc["symbols"].items()) all[name] = sym;
    }
    return all;
}

// Takes the child at path (a/b: b of a's symbol) off the given frame of owner's symbol, or
// of the symbol it derives from.
bool dropChild(nlohmann::json& symbols, const std::string& owner, const std::string& path, int frame) {
    if (!symbols.contains(owner)) return false;
    auto& sym = symbols[owner];
    size_t slash = path.find('/');
    std::string name = path.substr(0, slash);
    if (sym.contains("children")) {
        auto& kids = sym["children"];
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if (it->value("name", "") != name) continue;
            if (slash != std::string::npos)
                return dropChild(symbols, it->value("symbol", ""), path.substr(slash + 1), 1);
            int from = 1, to = sym.value("frames", 1);
            if (it->contains("frames")) {
                const auto& f = (*it)["frames"];
                from = f.is_array() ? f[0].get<int>() : f.get<int>();
                to = f.is_array() ? f[1].get<int>() : from;
            }
            if (frame < from || frame > to) continue;
            if (frame == from) kids.erase(it);
            else (*it)["frames"] = {from, frame - 1};
            return true;
        }
    }
    return sym.contains("base") && dropChild(symbols, sym["base"].get<std::string>(), path, frame);
}
}  // namespace

// Children the classes read that their registrations used to leave out: art without one
// of them now fails the check, and the class logs it where it reads it on being built.
TEST_F(ArtContractsTest, ArtWithoutAChildThatWasLeftOutFailsTheCheck) {
    const struct {
        const char* cls;
        const char* path;
        int frame;
        bool readWhenBuilt;
    } cases[] = {
        {"StoreScreen", "hints_ad/title_text", 1, true},
        {"StoreScreen", "hints_ad/watchad_text", 1, true},
        {"HorizontalFullscreenMenu", "lifeDisplay/txt", 1, true},
        {"SettingsScreen", "settings/google_btn/txt", 1, true},
        {"MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827", "trapBtn", 2, true},
        // The shell writes its dialogs' texts when it shows them.
        {"Main", "exit/txt", 1, false},
        {"Main", "exit/cancle/txt", 1, false},
        {"Main", "rate_exit/txt2", 1, false},
        {"Main", "rate_exit/rate/txt", 1, false},
    };
    const nlohmann::json shipped = shippedSymbols();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.path);
        nlohmann::json symbols = shipped;
        ASSERT_TRUE(dropChild(symbols, c.cls, c.path, c.frame));
        runtime->art().clear();
        runtime->art().loadText(nlohmann::json{{"symbols", symbols}}.dump(), "art.json");
        rt::ClassId id = rt::ClassRegistry::get().find(c.cls);
        ASSERT_NE(id, nullptr);
        // A button symbol shared by two dialogs goes from both.
        auto problems = runtime->art().validate(c.cls, id->needs);
        std::string missing = std::string(c.cls) + ": no child '" + c.path + "' on frame " + std::to_string(c.frame);
        EXPECT_NE(std::find(problems.begin(), problems.end(), missing), problems.end()) << missing;
        if (!c.readWhenBuilt) continue;
        rt::Log::get().clear();
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassRegistry::get().create(id));
        ASSERT_NE(clip, nullptr);
        clip->gotoAndStop(c.frame);
        EXPECT_TRUE(rt::Log::get().contains("faulty art: '" + std::string(c.cls) + "' has no child '" + c.path + "'"));
    }
}

TEST_F(ArtContractsTest, TheShippedArtHoldsEveryChildTheScreensRead) {
    std::vector<const char*> names(std::begin(kContractScreens), std::end(kContractScreens));
    names.insert(names.end(), std::begin(kCheckedOnly), std::end(kCheckedOnly));
    for (const char* name : names) {
        rt::ClassId id = rt::ClassRegistry::get().find(name);
        ASSERT_NE(id, nullptr) << name;
        EXPECT_FALSE(id->needs.children.empty()) << name;
        for (const auto& p : runtime->art().validate(name, id->needs)) ADD_FAILURE() << p;
    }
}

// The whole shipped art against every registered class's declared needs.
TEST_F(ArtContractsTest, TheShippedArtHoldsWhatEveryRegisteredClassDeclares) {
    for (const auto& p : runtime->art().validateRegistered()) ADD_FAILURE() << p;
}

TEST_F(ArtContractsTest, ScreensWithoutTheirArtLogWhatIsMissingAndKeepWorking) {
    runtime->art().clear();
    for (const char* name : kContractScreens) {
        rt::Log::get().clear();
        auto screen = rt::ClassRegistry::get().create(name);
        ASSERT_NE(screen, nullptr) << name;
        runtime->stage().addChild(screen);
        advance(100);
        EXPECT_TRUE(rt::Log::get().contains("faulty art: '" + std::string(name) + "' has no child '")) << name;
        tapAt(400, 240);
        advance(2000);
        runtime->stage().removeChild(screen.get());
        advance(1);
    }
}
