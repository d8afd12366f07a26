// Every level scene in play with the HUD shown: none of the scene's drawn text lies under a HUD
// panel, so a player can read it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/support/InPlayFixture.h"
#include "game/support/SceneWalk.h"
#include "levels/grid/GridScene.h"
#include "runtime/Render.h"
#include "screens/ClickText.h"

namespace scenes2 {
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

class SceneTextHudTest : public core_test::InPlayTest {
protected:
    void SetUp() override {
        InPlayTest::SetUp();
        fonts = rt::Renderer::initFonts();
    }
    void TearDown() override {
        if (fonts) rt::Renderer::shutdownFonts();
        InPlayTest::TearDown();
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
            "<level id=\"" + id + "\" hintText=\"68\"/></episode></episodes>");
        ASSERT_TRUE(f.ok()) << f.error;
        game().configureEpisodes(f);
        game().startFromEpisode(0);
        advance(20);
    }

    bool fonts = false;
};

TEST_F(SceneTextHudTest, NoSceneTextLiesUnderAHudPanel) {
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
            shot.savePng(std::string(dir) + "/" + id + ".png");
        }
        // As it shows and while it is left alone for a while.
        for (int look = 0; look < 4; ++look) {
            auto bad = textsUnderTheHud();
            EXPECT_TRUE(bad.empty()) << id << " after " << look * 800 << " ms: " << ::testing::PrintToString(bad);
            if (!bad.empty()) break;
            advance(800);
        }
    }
}

// Level18 puts its first row of statues at the top of the stage: the statues' art stands them
// clear of the HUD all the same.
TEST_F(SceneTextHudTest, Level18StatuesStandClearOfTheHud) {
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

}  // namespace
}  // namespace scenes2
