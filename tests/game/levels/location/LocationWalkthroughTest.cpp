// Every location scene of a series played as a person would: tap every object, find the
// cat in the hiding object only, tap it, and watch the find and the clearing.
#include "game/support/SceneFixture.h"
#include "levels/location/LocationScene.h"

namespace scene_test {
namespace {

std::vector<std::string> seriesScenes() {
    std::vector<std::string> ids;
    for (const auto& r : locationScenes.rows())
        if (!r.hiding.empty()) ids.push_back(r.id);
    return ids;
}

class LocationWalkthrough : public SceneTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Shows the hiding object's cat and returns its button once a tap can reach it.
    rt::DisplayObject* revealCat(InteractiveObject* hiding) {
        EXPECT_TRUE(tapOn(hiding));
        for (int tries = 0; tries < 12; ++tries) {
            EXPECT_EQ(hiding->currentFrame(), 3);
            rt::DisplayObject* cat = hiding->iObj() ? hiding->iObj()->getChildByName("catBtn") : nullptr;
            if (cat && reachable(cat)) return cat;
            // Some cats come out only after more taps on their object (the wardrobe's clothes).
            tapOn(hiding->iObj());
            frames(8);
        }
        return nullptr;
    }
};

TEST_P(LocationWalkthrough, OnlyTheHidingObjectShowsTheCatAndItsTapIsTheFind) {
    const LocationRow& row = *locationScenes.find(GetParam());
    show(row.id);
    screenshot(row.id);

    // Every other object answers with its empty animation, and comes back once, at its end.
    for (const auto& name : row.listed) {
        if (name == row.hiding) continue;
        auto* o = at<InteractiveObject>(name);
        ASSERT_TRUE(tapOn(o)) << name << " cannot be tapped";
        ASSERT_EQ(o->currentFrame(), 2) << name;
        rt::MovieClip* anim = o->iObj();
        frames(2);
        ASSERT_TRUE(tapOn(o));  // a tap during the animation does not restart it
        EXPECT_EQ(o->iObj(), anim) << name;
        int waited = 0;
        while (o->currentFrame() == 2 && waited++ < 150) frames(1);
        EXPECT_EQ(o->currentFrame(), 1) << name << " stays on its empty animation";
    }
    EXPECT_EQ(meows, 0);

    auto* hiding = at<InteractiveObject>(row.hiding);
    rt::DisplayObject* cat = revealCat(hiding);
    ASSERT_TRUE(cat) << "no tappable cat in " << row.hiding;
    screenshot(row.id + "_cat");
    expectCatTakesTaps(cat, row.id);
    ASSERT_TRUE(tapOn(cat));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_TRUE(gs->catFoundThisLevel);

    // After the find nothing answers a tap, the cat included.
    for (const auto& name : row.listed) {
        auto* o = at<InteractiveObject>(name);
        EXPECT_FALSE(o->armed()) << name;
        int before = o->currentFrame();
        tapOn(o);
        EXPECT_EQ(o->currentFrame(), before) << name;
    }
    tapOn(cat);
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);

    // The clearing at 1600 ms runs just before the game state's next level.
    rt().advance(1599 - 0);
    EXPECT_GT(scene->numChildren(), 0);
    EXPECT_EQ(gameBegins, 0);
    rt().advance(10);
    EXPECT_EQ(gameBegins, 1);
    EXPECT_EQ(sceneChildrenAtNextLevel, 0);
    EXPECT_EQ(static_cast<LocationScene*>(scene.get())->listedObject(row.hiding), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Series, LocationWalkthrough, ::testing::ValuesIn(seriesScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace scene_test
