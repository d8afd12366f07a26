// Every level scene in play with the HUD shown, and every screen, in each language: none of the
// scene's drawn text lies under a HUD panel, no two texts on the stage overlap, and a found toy
// leaves nothing behind once its animation is over, so a player can read what shows.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "clips/toys/ToyClips.h"
#include "game/support/InPlayFixture.h"
#include "game/support/SceneWalk.h"
#include "levels/grid/GridScene.h"
#include "levels/location/LocationScene.h"
#include "runtime/Render.h"
#include "screens/ClickText.h"
#include "shell/ScriptScreens.h"
#include "support/WithFonts.h"

namespace scene_test {
namespace {

using scene_walk::episodeLevelIds;
using scene_walk::shown;

void textsOf(rt::DisplayObject* o, std::vector<rt::TextField*>& out) {
    if (auto* t = dynamic_cast<rt::TextField*>(o)) {
        if (!t->text().empty() && shown(t)) out.push_back(t);
        return;
    }
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(o))
        for (auto& ch : c->children()) textsOf(ch.get(), out);
}

// The stage rectangles where a shown text draws its lines: each line's advance across, and the
// band of its font size down (the glyphs' body, clear of the line spacing above and below).
std::vector<rt::Rect> lineRects(const rt::TextField& t) {
    std::vector<rt::Rect> out;
    const rt::Rect box = t.contentBounds();
    const double lh = t.lineHeight(), size = t.fittedFontSize(), gutter = 2;
    const rt::Matrix m = t.concatenatedMatrix();
    const auto& lines = t.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const double w = lines[i].width;
        if (!(w > 0)) continue;
        double x = box.x + gutter;
        if (t.align == rt::TextField::Align::CENTER) x = box.x + (box.width - w) / 2;
        else if (t.align == rt::TextField::Align::RIGHT) x = box.x + box.width - gutter - w;
        const double y = box.y + gutter + i * lh + (lh - size) / 2;
        rt::Point corners[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x, y + size}),
                                m.apply({x + w, y + size})};
        double l = corners[0].x, r = l, top = corners[0].y, b = top;
        for (const auto& c : corners) {
            l = std::min(l, c.x), r = std::max(r, c.x), top = std::min(top, c.y), b = std::max(b, c.y);
        }
        rt::Rect stageRect = rt::Rect{l, top, r - l, b - top}.intersected({0, 0, 800, 480});
        if (!stageRect.empty()) out.push_back(stageRect);
    }
    return out;
}

// Whether the text draws a pixel of the stage inside the rectangle (it may lie under a panel).
bool drawsIn(rt::DisplayObject& stage, rt::TextField& t, const rt::Rect& r) {
    rt::BitmapData with(800, 480), without(800, 480);
    with.draw(stage);
    t.visible = false;
    without.draw(stage);
    t.visible = true;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(480.0, r.bottom()); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(800.0, r.right()); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) return true;
    return false;
}

// The pairs of shown texts on the stage whose lines overlap by more than a pixel each way, where
// both draw (a text under another's panel is hidden there, not overlapped).
std::vector<std::string> overlappingTexts(rt::DisplayObject* root) {
    std::vector<rt::TextField*> texts;
    textsOf(root, texts);
    std::vector<std::vector<rt::Rect>> rects;
    for (auto* t : texts) rects.push_back(lineRects(*t));
    auto overlap = [&](size_t i, size_t j) {
        for (const auto& a : rects[i])
            for (const auto& b : rects[j]) {
                rt::Rect both = a.intersected(b);
                if (both.width > 1 && both.height > 1 && drawsIn(*root, *texts[i], both) &&
                    drawsIn(*root, *texts[j], both))
                    return true;
            }
        return false;
    };
    std::vector<std::string> bad;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(i, j)) bad.push_back("\"" + texts[i]->text() + "\" and \"" + texts[j]->text() + "\"");
    return bad;
}

class SceneTextHudTest : public testsupport::WithFonts<core_test::InPlayTest>,
                         public ::testing::WithParamInterface<std::string> {
protected:
    rt::RuntimeOptions options() override {
        auto o = InPlayTest::options();
        o.lang = GetParam();
        return o;
    }

    // The stage rectangles of the HUD's panels and buttons that show.
    std::vector<rt::Rect> hudPanels() const {
        std::vector<rt::Rect> out;
        ClickText* hud = game().textField;
        if (!hud || !shown(hud)) return out;
        for (auto& ch : hud->children())
            if (!dynamic_cast<rt::TextField*>(ch.get()) && shown(ch.get())) out.push_back(ch->getBounds(nullptr));
        return out;
    }

    // The scene's texts that draw a pixel under a HUD panel, with the count of such pixels.
    std::vector<std::string> textsUnderTheHud() {
        std::vector<std::string> bad;
        auto panels = hudPanels();
        std::vector<rt::TextField*> texts;
        textsOf(scene(), texts);
        if (panels.empty() || texts.empty()) return bad;
        ClickText* hud = game().textField;
        hud->visible = false;
        rt::BitmapData with(800, 480);
        with.draw(runtime->stage());
        for (rt::TextField* t : texts) {
            t->visible = false;
            rt::BitmapData without(800, 480);
            without.draw(runtime->stage());
            t->visible = true;
            int under = 0;
            for (const rt::Rect& r : panels)
                for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(480.0, r.y + r.height); ++y)
                    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(800.0, r.x + r.width); ++x)
                        if (with.pixel(x, y) != without.pixel(x, y)) ++under;
            if (under) bad.push_back("\"" + t->text() + "\" (" + std::to_string(under) + " px)");
        }
        hud->visible = true;
        return bad;
    }

    // The level alone in an episode, with a hint as every shipped level has (the HUD then
    // shows its hint panel and buttons too).
    void playWithHint(const std::string& id) {
        EpisodesFile f = parseEpisodesXml(
            "<episodes><episode id=\"0\" langid=\"58\" icon=\"MenuItem_1\" taps=\"99\" name=\"E\">"
            "<level id=\"" +
            id + "\" hintText=\"68\"/></episode></episodes>");
        ASSERT_TRUE(f.ok()) << f.error;
        game().configureEpisodes(f);
        game().startFromEpisode(0);
        advance(20);
    }
};

TEST_P(SceneTextHudTest, NoSceneTextLiesUnderAHudPanel) {
    if (!fonts) GTEST_SKIP() << "no fonts: texts are not drawn";
    const auto ids = episodeLevelIds();
    ASSERT_EQ(ids.size(), 166u);
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        playWithHint(id);
        ASSERT_TRUE(scene());
        if (const char* dir = std::getenv("SCENE_TEXT_SHOTS")) {  // pictures to look at
            rt::BitmapData shot(800, 480);
            shot.draw(runtime->stage());
            shot.savePng(std::string(dir) + "/" + GetParam() + "-" + id + ".png");
        }
        // As it shows and while it is left alone for a while; nor does any text of the
        // stage (the scene's, the HUD's) run into another.
        for (int look = 0; look < 4; ++look) {
            auto bad = textsUnderTheHud();
            EXPECT_TRUE(bad.empty()) << id << " after " << look * 800 << " ms: " << ::testing::PrintToString(bad);
            auto crossed = overlappingTexts(&runtime->stage());
            EXPECT_TRUE(crossed.empty()) << id << " after " << look * 800
                                         << " ms, overlapping: " << ::testing::PrintToString(crossed);
            if (!bad.empty() || !crossed.empty()) break;
            advance(800);
        }
    }
}

// A toy tapped where it shows: its words rise clear of every other text, and once its animation
// is over nothing of it stays in the scene (no faded toy, glow or label over the furniture).
TEST_P(SceneTextHudTest, AFoundToyLeavesNothingBehind) {
    if (!fonts) GTEST_SKIP() << "no fonts: texts are not drawn";
    int toys = 0;
    for (const auto& id : episodeLevelIds()) {
        playWithHint(id);
        ASSERT_TRUE(scene()) << id;
        auto* toy = dynamic_cast<CollectibleToyClip*>(scene()->findPath("toy_click"));
        if (!toy) continue;
        SCOPED_TRACE(id);
        ++toys;
        ASSERT_TRUE(toy->armed());
        // The scene as it would look without the toy, where the toy shows.
        auto* button = toy->findPath("toy_button");
        ASSERT_TRUE(button);
        const rt::Rect where = toy->getBounds(nullptr).intersected({0, 0, 800, 480});
        rt::BitmapData bare(800, 480), after(800, 480);
        button->visible = false;
        bare.draw(runtime->stage());
        button->visible = true;
        ASSERT_TRUE(tapOn(button));
        advance(100);
        // SlideMumbai2's toy takes three taps, its button waiting on frames 2 and 3.
        for (int t = 0; t < 2 && !toy->isPlaying() && (toy->currentFrame() == 2 || toy->currentFrame() == 3); ++t) {
            ASSERT_TRUE(tapOn(toy->findPath("toy_button")));
            advance(100);
        }
        for (int look = 0; look < 24; ++look) {
            if (const char* dir = std::getenv("SCENE_TEXT_SHOTS"); dir && look % 4 == 2) {  // pictures to look at
                rt::BitmapData shot(800, 480);
                shot.draw(runtime->stage());
                shot.savePng(std::string(dir) + "/" + GetParam() + "-" + id + "-toy-" + std::to_string(look * 250) +
                             ".png");
            }
            auto crossed = overlappingTexts(&runtime->stage());
            EXPECT_TRUE(crossed.empty()) << look * 250 << " ms after the tap: " << ::testing::PrintToString(crossed);
            if (!crossed.empty()) break;
            advance(250);
        }
        after.draw(runtime->stage());
        int left = 0;
        for (int y = static_cast<int>(where.y); y < static_cast<int>(where.bottom()); ++y)
            for (int x = static_cast<int>(where.x); x < static_cast<int>(where.right()); ++x)
                left += bare.pixel(x, y) != after.pixel(x, y);
        EXPECT_EQ(left, 0) << "pixels where the toy was that differ from the scene without it (toy frame "
                           << toy->currentFrame() << ")";
        auto* still = toy->findPath("toy_button");
        EXPECT_FALSE(still && canTap(still)) << "the found toy still takes a tap";
    }
    EXPECT_EQ(toys, 14);
}

// The screens, and the bonus minigame's panels one by one: no two of their texts overlap.
TEST_P(SceneTextHudTest, NoTwoTextsOfAScreenOverlap) {
    if (!fonts) GTEST_SKIP() << "no fonts: texts are not drawn";
    auto check = [&](const std::string& what) {
        for (int look = 0; look < 3; ++look) {
            auto crossed = overlappingTexts(&runtime->stage());
            EXPECT_TRUE(crossed.empty()) << what << " after " << look * 1000
                                         << " ms: " << ::testing::PrintToString(crossed);
            if (!crossed.empty()) return;
            advance(1000);
        }
    };
    for (const char* name :
         {"HomeScreen", "MenuScreen", "SettingsScreen", "StoreScreen", "GameOver", "EpisodeComplete", "CatNDogRain"}) {
        std::string error;
        ASSERT_TRUE(showScreenForScript(name, error)) << error;
        advance(100);
        check(name);
    }
    auto* rain = dynamic_cast<rt::DisplayObjectContainer*>(screen());
    ASSERT_TRUE(rain && screenName() == "CatNDogRain") << screenName();
    auto panel = [&](const char* name) {
        auto* p = rain->findPath(name);
        EXPECT_TRUE(p) << name;
        return p;
    };
    // Played: the rain, paused and resumed, then its result; then the result of a total too low.
    ASSERT_TRUE(tapOn(panel("gameInstructions/startBtn")));
    advance(1500);
    check("CatNDogRain's rain");
    ASSERT_TRUE(tapOn(panel("pauseBtn")));
    check("CatNDogRain's pause panel");
    ASSERT_TRUE(tapOn(panel("pauseScreen/resumeBtn")));
    auto* result = panel("result_screen");
    ASSERT_TRUE(result);
    for (int s = 0; s < 600 && !result->visible; ++s) advance(1000);
    ASSERT_TRUE(result->visible);
    check("CatNDogRain's result panel");
    panel("result_screen/continue_btn")->visible = false;
    panel("result_screen/replay_btn")->visible = true;
    panel("result_screen/score_less")->visible = true;
    check("CatNDogRain's result panel with too few taps");
}

// Level18 puts its first row of statues at the top of the stage: the statues' art stands them
// clear of the HUD all the same.
TEST_P(SceneTextHudTest, Level18StatuesStandClearOfTheHud) {
    playWithHint("Level18");
    auto* grid = dynamic_cast<GridScene*>(scene());
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->figures().size(), 15u);
    const auto panels = hudPanels();
    ASSERT_FALSE(panels.empty());
    for (size_t n = 0; n < grid->figures().size(); ++n) {
        rt::Rect b = grid->figures()[n]->getBounds(nullptr);
        EXPECT_LE(b.bottom(), 480) << "statue " << n + 1;
        for (const rt::Rect& p : panels) EXPECT_TRUE(b.intersected(p).empty()) << "statue " << n + 1;
    }
}

// A tappable object's label plate hangs just under what the object draws, not far below it.
class SceneLabelTest : public core_test::InPlayTest {};

TEST_F(SceneLabelTest, EveryObjectsLabelSitsJustUnderIt) {
    int labels = 0;
    for (const auto& id : episodeLevelIds()) {
        const LocationRow* row = locationScenes.find(id);
        if (!row) continue;
        play({id}, 99);
        ASSERT_TRUE(scene()) << id;
        for (const auto& name : row->listed) {
            auto* look = dynamic_cast<rt::DisplayObjectContainer*>(scene()->findPath(name + "/iObj"));
            if (!look || look->children().size() < 3) continue;
            const auto& kids = look->children();
            auto* label = dynamic_cast<rt::TextField*>(kids.back().get());
            if (!label) continue;
            rt::Rect drawn;
            for (size_t k = 0; k + 2 < kids.size(); ++k) drawn = drawn.united(kids[k]->getBounds(nullptr));
            const double plateTop = kids[kids.size() - 2]->getBounds(nullptr).y;
            EXPECT_LE(plateTop - drawn.bottom(), 12) << id << "/" << name << " \"" << label->text() << "\"";
            ++labels;
        }
    }
    EXPECT_GT(labels, 150);
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneTextHudTest,
                         ::testing::Values("en", "ar", "fr", "de", "it", "ja", "ko", "pt", "ru", "zh-CN", "es",
                                           "zh-TW"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n = i.param;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

}  // namespace
}  // namespace scene_test
