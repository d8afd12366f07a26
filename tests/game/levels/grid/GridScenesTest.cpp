// The grid scenes: figures built in code, one of them (drawn at random) holding the cat.
#include <functional>
#include <map>

#include "game/support/SceneFixture.h"
#include "levels/grid/GridFigures.h"
#include "levels/grid/GridScene.h"
#include "localisation/Localise.h"
#include "runtime/Log.h"

namespace {

using Find = GridRow::Find;

class GridScenesTest : public scene_test::SceneTest {
protected:
    // Shows the scene with the cat's number scripted to k (of n figures).
    GridScene* showWithCat(const std::string& id, int k) {
        const GridRow* row = gridScenes.find(id);
        EXPECT_TRUE(row) << id;
        if (!row) return nullptr;
        rt().random().script({(k - 0.5) / row->count()});
        auto* s = dynamic_cast<GridScene*>(show(id));
        EXPECT_TRUE(s) << id;
        return s;
    }
    rt::MovieClip* fig(int number) const {
        auto* s = dynamic_cast<GridScene*>(scene.get());
        return s && number >= 1 && number <= static_cast<int>(s->figures().size()) ? s->figures()[number - 1] : nullptr;
    }
    void tapFig(int number) { EXPECT_TRUE(tapOn(fig(number))) << "figure " << number << " cannot be tapped"; }
    int count() const { return static_cast<int>(dynamic_cast<GridScene*>(scene.get())->figures().size()); }
    bool listens(int number) const { return fig(number)->hasEventListener(rt::Event::CLICK); }
    int other(int cat) const { return cat == 1 ? 2 : 1; }
};

TEST_F(GridScenesTest, EveryGridSceneIsRegisteredAndItsArtIsSound) {
    EXPECT_EQ(gridScenes.ids().size(), 12u);
    for (const auto& id : gridScenes.ids()) EXPECT_TRUE(rt::ClassRegistry::get().find(id)) << id;
    for (const char* cls : {"Basket", "CatBreaking", "Fengshui", "Pyramid", "dakitty_1597", "pyramid_with_cat_1618"})
        EXPECT_TRUE(rt::ClassRegistry::get().find(cls)) << cls;
    for (const auto& problem : rt().art().validateRegistered())
        EXPECT_TRUE(problem.find("Basket") == std::string::npos && problem.find("Pyramid") == std::string::npos &&
                    problem.find("CatBreaking") == std::string::npos && problem.find("Fengshui") == std::string::npos &&
                    problem.find("dakitty") == std::string::npos && problem.find("pyramid_with") == std::string::npos)
            << problem;
}

// Layout and find of every grid scene, with the cat on the first and on the last figure.
TEST_F(GridScenesTest, TheFindOfEverySceneWithTheCatFirstAndLast) {
    for (const auto& id : gridScenes.ids()) {
        const GridRow& row = *gridScenes.find(id);
        for (int cat : {1, row.count()}) {
            SCOPED_TRACE(id + " cat " + std::to_string(cat));
            const int finds = catFinds(), meowsBefore = meows;
            GridScene* s = showWithCat(id, cat);
            ASSERT_TRUE(s);
            ASSERT_EQ(s->drawnNumber(), cat);
            ASSERT_EQ(count(), row.count());
            EXPECT_EQ(s->figureCounter(), row.count());
            // Layout: the first figure at the origin, the last at the bottom-right cell.
            const double w = fig(1)->width(), h = fig(1)->height();
            EXPECT_DOUBLE_EQ(fig(1)->x, row.x0);
            const double y0 = row.centreInScene ? fig(1)->y : row.y0 + row.yPerH * h;
            if (!row.centreInScene) {
                EXPECT_DOUBLE_EQ(fig(1)->y, y0);
            }
            EXPECT_DOUBLE_EQ(fig(row.count())->x, row.x0 + (w + row.gapX) * (row.columns - 1));
            EXPECT_DOUBLE_EQ(fig(row.count())->y, y0 + (h + row.gapY) * (row.rows - 1));
            for (int n = 1; n <= row.count(); ++n) {
                rt::Rect b = fig(n)->getBounds(nullptr);
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= 800 && b.y + b.height <= 480) << "figure " << n;
            }
            // An empty figure first.
            tapFig(other(cat));
            EXPECT_EQ(fig(other(cat))->currentFrame(), 2);
            // Then the cat (where it hides in its figure, the figure is what a player aims at).
            if (row.find == Find::BREAK || row.find == Find::PYRAMID_LATER) expectCatTakesTaps(fig(cat), id);
            tapFig(cat);
            switch (row.find) {
            case Find::BASKET:
                EXPECT_EQ(fig(cat)->currentLabel(), "kitty");
                EXPECT_EQ(catFinds(), finds);
                expectCatTakesTaps(fig(cat), id);
                tapFig(cat);
                break;
            case Find::BREAK: EXPECT_EQ(fig(cat)->currentFrame(), 3); break;
            case Find::PYRAMID_INSIDE:
                EXPECT_EQ(fig(cat)->currentFrame(), 3);
                EXPECT_EQ(fig(row.count() == cat ? 3 : row.count())->currentFrame(), 1);
                frames(10);
                EXPECT_EQ(catFinds(), finds);
                expectCatTakesTaps(fig(cat)->findPath("pyramid/btn"), id);
                EXPECT_TRUE(tapOn(fig(cat)->findPath("pyramid/btn")));
                break;
            case Find::PYRAMID_LATER:
                EXPECT_EQ(catFinds(), finds);
                rt().advance(999);
                EXPECT_EQ(catFinds(), finds);
                rt().advance(1);
                break;
            }
            EXPECT_EQ(catFinds(), finds + 1);
            EXPECT_EQ(meows, meowsBefore + 1);
            for (int n = 1; n <= row.count(); ++n) {
                EXPECT_FALSE(listens(n)) << "figure " << n;
                if (row.find != Find::BASKET && n != cat) {
                    EXPECT_EQ(fig(n)->currentFrame(), 2) << "figure " << n;
                }
            }
            tapFig(cat);
            EXPECT_EQ(catFinds(), finds + 1);
            expectClearedAfter1600(*scene);
            EXPECT_TRUE(s->figures().empty());
        }
    }
}

TEST_F(GridScenesTest, Level11CentresItsBasketsInTheSceneHeight) {
    showWithCat("Level11", 2);
    // Half of the height left over goes above each basket: a basket 200 high would stand at y =
    // 140.
    for (int n = 1; n <= 3; ++n) EXPECT_DOUBLE_EQ(fig(n)->y, (480 - fig(n)->height()) * 0.5);
    // 160 is the left edge of the row and 45 the gap, so the second basket starts one width and
    // one gap further on.
    EXPECT_DOUBLE_EQ(fig(2)->x, 160 + fig(1)->width() + 45);
}

TEST_F(GridScenesTest, AnEmptyBasketRestartsItsAnimationAndReturnsToIdle) {
    showWithCat("Level11", 3);
    tapFig(1);
    frames(10);
    // The tap goes to frame 2 and ten frames more lead to 12, in the middle of the empty
    // animation.
    EXPECT_EQ(fig(1)->currentFrame(), 12);
    tapFig(1);
    // A second tap starts again from frame 2 instead of being ignored or queued.
    EXPECT_EQ(fig(1)->currentFrame(), 2);
    // The empty animation covers frames 2 to 27; 25 frames from 2 reach its last one, and the next
    // returns to the idle frame 1.
    frames(25);
    EXPECT_EQ(fig(1)->currentFrame(), 27);
    frames(1);
    EXPECT_EQ(fig(1)->currentFrame(), 1);
    frames(5);
    EXPECT_EQ(fig(1)->currentFrame(), 1);
    auto* b = dynamic_cast<Basket*>(fig(3));
    ASSERT_TRUE(b);
    // Being drawn does not set catFound; it turns true only at the basket's first tap.
    EXPECT_FALSE(b->catFound);
    tapFig(3);
    EXPECT_TRUE(b->catFound);
    EXPECT_TRUE(b->cat);
    frames(5);
    // The cat's part comes to rest on frame 29 and waits there, with no find counted until it is
    // tapped itself.
    EXPECT_EQ(fig(3)->currentFrame(), 29);
    EXPECT_EQ(catFinds(), 0);
}

TEST_F(GridScenesTest, BrokenFiguresStayBrokenAndTheCatBreaksTheRestAtOnce) {
    showWithCat("Level35", 4);
    tapFig(1);
    // The second tap must not mend the figure or break it again.
    tapFig(1);
    EXPECT_EQ(fig(1)->currentFrame(), 2);
    EXPECT_EQ(fig(2)->currentFrame(), 1);
    tapFig(4);
    // The cat's tap breaks figures 2, 3 and 5, which were never touched, and leaves the already
    // broken figure 1 as it is.
    for (int n : {1, 2, 3, 5}) EXPECT_EQ(fig(n)->currentFrame(), 2);
    EXPECT_EQ(fig(4)->currentFrame(), 3);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_TRUE(dynamic_cast<CatBreaking*>(fig(4))->realKitty);
}

TEST_F(GridScenesTest, TheRealKittyReportsOnceAtItsFrame62) {
    auto made = rt::ClassRegistry::get().create("dakitty_1597");
    auto kitty = std::dynamic_pointer_cast<rt::MovieClip>(made);
    ASSERT_TRUE(kitty);
    // The clip is made without a grid scene and put on the stage itself, so that frames() plays
    // it.
    rt().stage().addChild(kitty);
    int reports = 0;
    kitty->addEventListener("kittyFound", nullptr, &reports, [&reports](rt::Event&) { ++reports; });
    // 60 frames from frame 1 lead to 61, one short of the report; the next reaches 62.
    frames(60);
    EXPECT_EQ(reports, 0);
    frames(1);
    EXPECT_EQ(kitty->currentFrame(), 62);
    EXPECT_EQ(reports, 1);
    frames(20);
    EXPECT_EQ(reports, 1);
    // The listener refers to the local counter, so the clip must not stay on the stage after this
    // test.
    rt().stage().removeChild(kitty.get());
}

TEST_F(GridScenesTest, Level18LogsItsDraw) {
    // Emptied first, so that an earlier scene's draw cannot satisfy the check.
    rt::Log::get().clear();
    showWithCat("Level18", 7);
    EXPECT_TRUE(rt::Log::get().contains("ranNumber: 7"));
}

TEST_F(GridScenesTest, Level55WaitsForTheCatInsideThePyramid) {
    showWithCat("Level55", 8);
    tapFig(8);
    // Opening the cat's pyramid must not open the others; that waits for the cat itself.
    for (int n : {1, 7, 9, 15}) EXPECT_EQ(fig(n)->currentFrame(), 1);
    auto* btn = fig(8)->findPath("pyramid/btn");
    ASSERT_TRUE(btn);
    // The cat inside answers from the clip's frame 9 only.
    frames(3);
    EXPECT_EQ(dynamic_cast<Pyramid*>(fig(8))->pyramid->currentFrame(), 4);
    // The button is hit on frame 4 but does not answer yet, so a tap that lands is not enough for
    // a find.
    EXPECT_TRUE(tapOn(btn));
    EXPECT_EQ(catFinds(), 0);
    // Eight more frames lead from 4 past 9, the first frame on which the cat answers.
    frames(8);
    EXPECT_TRUE(tapOn(fig(8), btn));  // the opened pyramid again, away from the cat: nothing more
    EXPECT_EQ(catFinds(), 0);
    EXPECT_TRUE(tapOn(btn));
    EXPECT_EQ(catFinds(), 1);
    for (int n : {1, 7, 9, 15}) EXPECT_EQ(fig(n)->currentFrame(), 2);
    // The scene stops listening to the pyramid at the find, which is why the last tap on the
    // button below changes nothing.
    EXPECT_FALSE(fig(8)->hasEventListener(Pyramid::CAT_CLICKED));
    EXPECT_TRUE(tapOn(btn));
    EXPECT_EQ(catFinds(), 1);
    EXPECT_EQ(meows, 1);
}

TEST_F(GridScenesTest, Level56CompletesOnceASecondAfterTheFirstCatTap) {
    showWithCat("Level56", 5);
    tapFig(5);
    for (int n : {1, 2, 8}) EXPECT_EQ(fig(n)->currentFrame(), 2);
    rt().advance(300);
    // Taps come at 0, 300 and 600 ms, and the find is due at 600 + 399 + 1 = 1000. A timer
    // restarted by each tap would end at 1600 instead.
    tapFig(5);
    rt().advance(300);
    tapFig(5);
    rt().advance(399);
    EXPECT_EQ(catFinds(), 0);
    rt().advance(1);
    EXPECT_EQ(catFinds(), 1);
    // Long enough for timers started by the second and third taps to run out, so an extra find
    // would be seen here.
    rt().advance(3000);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_EQ(meows, 1);
}

}  // namespace

// The scene captions are texts of the language files, shown in the player's language.
namespace {
// Adds loaded language texts to the grid fixture. They are loaded after the base is set up and
// dropped before it is torn down.
class GridCaptionsTest : public GridScenesTest {
protected:
    void SetUp() override {
        GridScenesTest::SetUp();
        ASSERT_TRUE(loadTexts());
    }
    void TearDown() override {
        Localise::resetForTests();
        GridScenesTest::TearDown();
    }
    // Collects the texts at every depth, since a caption may sit inside a nested clip. With no
    // scene the casts give null and the list stays empty.
    std::vector<std::string> sceneTexts() const {
        std::vector<std::string> out;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const rt::DisplayObject*)> walk = [&](const rt::DisplayObject* o) {
            if (auto* t = dynamic_cast<const rt::TextField*>(o)) out.push_back(t->text());
            if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(o))
                for (auto& ch : c->children()) walk(ch.get());
        };
        walk(scene.get());
        return out;
    }
};

TEST_F(GridCaptionsTest, EachCaptionIsTheLanguagesOwnText) {
    const std::vector<std::pair<std::string, std::string>> captions = {{"Level11", "300"}, {"Level12", "301"},
                                                                       {"Level5", "302"},  {"Level18", "303"},
                                                                       {"Level35", "304"}, {"Level36", "305"},
                                                                       {"Level47", "306"}, {"Level48", "307"},
                                                                       {"Level49", "308"}, {"Level55", "309"},
                                                                       {"Level56", "310"}, {"Level57", "311"}};
    ASSERT_EQ(captions.size(), gridScenes.ids().size());
    std::map<std::string, std::string> english;
    for (const auto& [id, text] : captions) english[id] = Localise::getText(text);
    for (const char* lang : {"en", "de", "ja", "ar"}) {
        SCOPED_TRACE(lang);
        ASSERT_TRUE(loadTexts(lang));
        for (const auto& [id, text] : captions) {
            const std::string want = Localise::getText(text);
            ASSERT_FALSE(want.empty()) << id;
            if (std::string(lang) != "en") {
                EXPECT_NE(want, english[id]) << id << " is not translated";
            }
            showWithCat(id, 1);
            auto texts = sceneTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << id << " does not show " << want;
        }
    }
}
}  // namespace
