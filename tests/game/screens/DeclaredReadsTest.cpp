// The clips that read children in their frame scripts read only what their class declares:
// each is built on art that holds its declared children, each on the one frame it is
// declared for, and stepped through every frame.
#include "game/support/ScreensFixture.h"

#include <nlohmann/json.hpp>

#include "levels/ToyInfo.h"
#include "runtime/Log.h"

using namespace scr_test;
using nlohmann::json;

namespace {
class DeclaredReadsTest : public ScreensTest {};

// Places path (a/b: b on frame 1 of a's own symbol) into children on one frame; a child
// declared again on the same frame is placed once.
void place(json& symbols, json& children, const std::string& owner, const std::string& path, int frame,
           rt::ArtKind kind) {
    size_t slash = path.find('/');
    std::string name = path.substr(0, slash);
    json* placed = nullptr;
    for (auto& c : children)
        if (c["name"] == name && c["frames"][0] == frame) placed = &c;
    if (slash != std::string::npos) {
        std::string sub = owner + "__" + name + "_" + std::to_string(frame);
        if (!symbols.contains(sub)) symbols[sub] = {{"children", json::array()}};
        if (!placed) placed = &children.emplace_back(json{{"name", name}, {"frames", {frame, frame}}});
        (*placed)["symbol"] = sub;
        place(symbols, symbols[sub]["children"], sub, path.substr(slash + 1), 1, kind);
        return;
    }
    if (placed) return;
    json c = {{"name", name}, {"frames", {frame, frame}}};
    if (kind == rt::ArtKind::TEXT) c["text"] = "";
    else c["symbol"] = kind == rt::ArtKind::BUTTON ? "D_Button" : "D_Part";
    children.push_back(c);
}

// Art that holds what a class declares and nothing more.
std::string declaredArt(const std::string& cls, const rt::ArtNeeds& needs) {
    json symbols = json::object();
    const json rect = json::array({{{"rect", {0, 0, 10, 10}}}});
    symbols["D_Part"] = {{"children", rect}};
    symbols["D_Button"] = {{"button", true}, {"children", rect}};
    int frames = std::max(1, needs.minFrames);
    for (const auto& n : needs.children) frames = std::max(frames, n.frame);
    json labels = json::object();
    for (const auto& l : needs.labels) labels[l] = 1;
    json children = json::array();
    for (const auto& n : needs.children) place(symbols, children, cls, n.path, n.frame, n.kind);
    symbols[cls] = {{"frames", frames}, {"labels", labels}, {"children", children}};
    return json{{"symbols", symbols}}.dump();
}

// The classes whose frame scripts read children by name.
const char* const kScripted[] = {"MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827",
                                 "romantic_billa_assets_Symbol1_1860",
                                 "tut_FanSidePaperFall_2713",
                                 "pyramid_with_cat_1618",
                                 "dorel11_drawer_with_cat_2156",
                                 "_2_1994",
                                 "_3_2012",
                                 "_4_2023",
                                 "_5_2032",
                                 "_7_2049",
                                 "fireplace_cat_level_2091",
                                 "fishflying_level_2107",
                                 "phone_ring_lelvel_2126",
                                 "cuckooclock_level_2076",
                                 "_19_1956",
                                 "level_6_anim_1650",
                                 "washingMachine_1838",
                                 "sadi_01_1632",
                                 "choice_CatClip03",
                                 "choice_CatClip04",
                                 "Market_crowPickingfish_2326",
                                 "Market_fishFall_2286",
                                 "Bedroom_drawer_withToy_1127",
                                 "Backyard4_10_1048",
                                 "SlideMumbai2_60_2566",
                                 "BedMumbai4_71_1119",
                                 "Episode_01_243",
                                 "Episode_03_284",
                                 "Episode_11_409",
                                 "EndScreenNew_198",
                                 "HomeScreenToyLockedPopup_926",
                                 "EP_WinTKU_240",
                                 "yesB_13",
                                 "Language_btn_2834",
                                 "MenuItem_1",
                                 "MenuItem_2",
                                 "MenuItem_16",
                                 "transmission_level_assets_kittywalkcopy_1858",
                                 "window_level_cat_movement_1938"};
}  // namespace

TEST_F(DeclaredReadsTest, EveryFrameReadsOnlyWhatTheClassDeclares) {
    // Locked toys: their clips arm their buttons.
    gs->toyList.clear();
    for (int n = 3; n <= 16; ++n) {
        ToyInfo t;
        t.episode_id = std::to_string(n);
        gs->toyList.push_back(t);
    }
    gs->toyListRead = true;
    for (const char* name : kScripted) {
        SCOPED_TRACE(name);
        rt::ClassId id = rt::ClassRegistry::get().find(name);
        ASSERT_NE(id, nullptr);
        runtime->art().clear();
        auto problems = runtime->art().loadText(declaredArt(name, id->needs), "declared.json");
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(runtime->art().validate(name, id->needs).empty());
        rt::Log::get().clear();
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassRegistry::get().create(id));
        ASSERT_NE(clip, nullptr);
        for (int f = 2; f <= clip->totalFrames(); ++f) clip->gotoAndStop(f);
        for (const auto& line : rt::Log::get().lines()) EXPECT_EQ(line.find("faulty art"), std::string::npos) << line;
    }
}
