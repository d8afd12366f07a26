// The tile puzzles: each tap moves a tile one frame on; every tile on its target wins.
#include "game/support/SceneFixture.h"
#include "levels/tile/TileScene.h"
#include "runtime/Log.h"

namespace {

class TileScenesTest : public scene_test::SceneTest {
protected:
    rt::MovieClip* tile(int i) const { return at<rt::MovieClip>("alpha" + std::to_string(i)); }
    // A missing tile reads as -1, so the list keeps its length and the comparison fails instead of
    // dereferencing null.
    std::vector<int> shown(int tiles) const {
        std::vector<int> v;
        for (int i = 1; i <= tiles; ++i) v.push_back(tile(i) ? tile(i)->currentFrame() : -1);
        return v;
    }
    void tapTile(int i) { EXPECT_TRUE(tapOn(tile(i))) << "alpha" << i << " cannot be tapped"; }
    // The draw giving k out of 1..R.
    static double draw(int k, int R) { return (k - 0.5) / R; }
};

TEST_F(TileScenesTest, EveryPuzzleIsRegisteredAndItsArtMeetsTheReachabilityRule) {
    EXPECT_EQ(tileScenes.ids().size(), 12u);
    for (const auto& id : tileScenes.ids()) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(rt::ClassRegistry::get().find(id));
        const TileRow& row = *tileScenes.find(id);
        auto* s = show(id);
        ASSERT_TRUE(s);
        const int a1 = tile(1)->totalFrames();
        const int R = row.upper == TileRow::Upper::FIXED           ? row.R
                      : row.upper == TileRow::Upper::ALPHA1_FRAMES ? a1
                                                                   : a1 - 1;
        for (int i = 1; i <= row.tiles(); ++i) {
            const int frames = tile(i)->totalFrames();
            EXPECT_GE(frames, row.targets[i - 1]) << "alpha" << i;
            EXPECT_LE(std::min(std::max(R, 1), frames), row.targets[i - 1]) << "alpha" << i;
        }
        if (row.toFrame2) {
            EXPECT_GE(s->totalFrames(), 2);
        }
    }
}

// Every puzzle played from its drawn start to the win, as a person would.
TEST_F(TileScenesTest, EveryPuzzleIsWonByTappingEachTileToItsTarget) {
    for (const auto& id : tileScenes.ids()) {
        SCOPED_TRACE(id);
        const TileRow& row = *tileScenes.find(id);
        const int finds = catFinds(), meowsBefore = meows;
        auto* s = dynamic_cast<TileScene*>(show(id));
        ASSERT_TRUE(s);
        std::vector<int> start = shown(row.tiles());
        EXPECT_NE(start, row.targets);
        for (int i = 1; i <= row.tiles(); ++i)
            for (int f = tile(i)->currentFrame(); f < row.targets[i - 1]; ++f) tapTile(i);
        EXPECT_EQ(shown(row.tiles()), row.targets);
        EXPECT_EQ(catFinds(), finds + 1);
        EXPECT_EQ(s->currentFrame(), row.toFrame2 ? 2 : 1);
        EXPECT_EQ(meows, meowsBefore);
        rt().advance(600);
        EXPECT_EQ(meows, meowsBefore + 1);
        for (int i = 1; i <= row.tiles(); ++i) EXPECT_FALSE(tile(i)->hasEventListener(rt::Event::CLICK));
    }
}

TEST_F(TileScenesTest, Level2RedrawsASolvedStartAndWinsInTheTileVariant) {
    // First draw (1, 2, 3) is the target: drawn again; the second gives 4 for alpha3, its last frame 3.
    rt().random().script({draw(1, 4), draw(2, 4), draw(3, 4), draw(3, 4), draw(1, 4), draw(4, 4)});
    auto* s = show("Level2");
    ASSERT_TRUE(s);
    EXPECT_EQ(shown(3), (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(tile(1)->totalFrames(), 1);
    // A tile on its last frame stays there.
    tapTile(3);
    tapTile(1);
    EXPECT_EQ(shown(3), (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(catFinds(), 0);
    tapTile(2);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_EQ(s->currentFrame(), 2);
    rt().advance(10);
    EXPECT_EQ(s->currentFrame(), 2);
    tapTile(2);
    tapTile(3);
    EXPECT_EQ(catFinds(), 1);
    rt().advance(589);
    EXPECT_EQ(meows, 0);
    rt().advance(1);
    EXPECT_EQ(meows, 1);
    expectClearedAfter1600(*s);
    EXPECT_EQ(meows, 1);
}

TEST_F(TileScenesTest, LoggersTellTheirTaps) {
    rt::Log::get().clear();
    rt().random().script({draw(2, 4), draw(1, 4), draw(2, 4)});
    show("Spell2");
    EXPECT_TRUE(rt::Log::get().contains("Spell 2 Loaded"));
    EXPECT_TRUE(rt::Log::get().contains("init Spell 2"));
    tapTile(1);  // already on its last frame
    EXPECT_EQ(shown(3), (std::vector<int>{2, 1, 2}));
    EXPECT_TRUE(rt::Log::get().contains("no change"));
    EXPECT_TRUE(rt::Log::get().contains("clickkkkk alpha1"));
    rt::Log::get().clear();
    show("Level2");
    tapTile(3);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_EQ(rt::Log::get().lines().size(), 0u) << rt::Log::get().lines().front();
}

TEST_F(TileScenesTest, Spell10WithASingleFrameAlpha1StartsEveryTileOnFrame1) {
    show("Spell10");
    ASSERT_EQ(tile(1)->totalFrames(), 1);
    EXPECT_EQ(shown(3), (std::vector<int>{1, 1, 1}));
}

TEST_F(TileScenesTest, ArtThatOnlyStartsSolvedEndsTheDrawWithAnError) {
    ASSERT_TRUE(rt().art()
                    .loadText(
                        R"({"symbols": {"tst_OneFrameTiles": {"children": [
            {"name": "alpha1", "symbol": "tile_Level2_1"}, {"name": "alpha2", "symbol": "tile_Level2_1"},
            {"name": "alpha3", "symbol": "tile_Level2_1"}]}}})",
                        "tst.json")
                    .empty());
    static const TileRow row{.id = "tst_OneFrameTiles", .targets = {1, 1, 1}, .R = 3};
    rt::Log::get().clear();
    auto s = rt::make<TileScene>("tst_OneFrameTiles", row);
    rt().stage().addChild(s);
    rt().drainDeferred();
    EXPECT_TRUE(rt::Log::get().contains("can only start solved"));
    rt().stage().removeChild(s.get());
}

}  // namespace
