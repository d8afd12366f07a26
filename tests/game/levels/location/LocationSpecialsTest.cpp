// The location scenes with logic of their own, and the find's edges.
#include "game/support/SceneFixture.h"
#include "levels/location/LocationScene.h"

namespace scene_test {
namespace {

// Helpers for scenes built of objects whose content sits in iObj; a cat, where there is one, is
// that content's catBtn.
class LocationSpecials : public SceneTest {
protected:
    // Gives null when the clip is missing or shows no cat at present, so tests can check for the
    // cat itself.
    rt::DisplayObject* catOf(const std::string& clipPath) {
        auto* clip = at<rt::MovieClip>(clipPath);
        return clip ? clip->findPath("iObj/catBtn") : nullptr;
    }
    // Runs the empty animation of an object to its end.
    void finishAnimation(InteractiveObject* o) {
        // Frame 2 is the empty animation, so an object on another frame is left alone. The limit
        // of 150 frames keeps a clip that never returns from hanging the test.
        for (int i = 0; i < 150 && o->currentFrame() == 2; ++i) frames(1);
    }
};

TEST_F(LocationSpecials, TheBottleOfCanteen1To4IsInert) {
    for (const char* id : {"Canteen1", "Canteen2", "Canteen3", "Canteen4"}) {
        show(id);
        auto* bottle = at<rt::MovieClip>("cObj2");
        // The tap does land on the bottle, so the unchanged frame shows that the bottle does not
        // react, not that something covered it.
        ASSERT_TRUE(tapOn(bottle)) << id;
        frames(5);
        EXPECT_EQ(bottle->currentFrame(), 1) << id;
        EXPECT_EQ(meows, 0) << id;
    }
}

TEST_F(LocationSpecials, Canteen5ShowsTheCatAtTheFirstBottleTapAndNowhereElse) {
    show("Canteen5");
    for (const char* name : {"cObj1", "cObj3", "cObj4", "cObj5", "cObj6"}) {
        auto* o = at<InteractiveObject>(name);
        ASSERT_TRUE(tapOn(o)) << name;
        EXPECT_EQ(o->currentFrame(), 2) << name;
        // Each animation is played out before the next tap, so one object's movement cannot affect
        // the next check.
        finishAnimation(o);
    }
    auto* bottle = at<rt::MovieClip>("cObj2");
    ASSERT_TRUE(tapOn(bottle));
    EXPECT_EQ(bottle->currentFrame(), 2);
    screenshot("Canteen5_cat");
    rt::DisplayObject* cat = catOf("cObj2");
    ASSERT_TRUE(cat && reachable(cat));
    ASSERT_TRUE(tapOn(bottle, cat));  // further bottle taps change nothing
    // The same object as before shows that the extra tap did not build the cat's clip anew.
    EXPECT_EQ(catOf("cObj2"), cat);
    EXPECT_EQ(meows, 0);

    expectCatTakesTaps(cat, "Canteen5");
    ASSERT_TRUE(tapOn(cat));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    // The result is not checked, as the cat need not take taps any more; only the meow count
    // matters.
    tapOn(cat);
    for (const char* name : {"cObj1", "cObj3", "cObj4", "cObj5", "cObj6"})
        EXPECT_FALSE(at<InteractiveObject>(name)->armed()) << name;
    EXPECT_EQ(meows, 1);
    rt().advance(1600);
    EXPECT_EQ(sceneChildrenAtNextLevel, 0);
    // A cleared scene must forget its objects, so asking for one by name gives null.
    EXPECT_EQ(static_cast<LocationScene*>(scene.get())->listedObject("cObj1"), nullptr);
}

// The draw decides the car: r in [0, 1) picks car floor(5r) + 1.
class CarParkingChoice : public LocationSpecials, public ::testing::WithParamInterface<int> {};

TEST_P(CarParkingChoice, TheCatWaitsBehindTheChosenCarOnly) {
    const int chosen = GetParam();
    // Lands in the middle of the car's slice: for car 3 the value is 0.4 + 0.1 = 0.5, and
    // floor(2.5) + 1 = 3.
    rt().random().script({(chosen - 1) / 5.0 + 0.1});
    show("CarParking");
    if (chosen == 1) screenshot("CarParking");
    auto* park = static_cast<CarParking*>(scene.get());
    EXPECT_EQ(park->ranNum, chosen);
    auto* kitty = at<rt::MovieClip>("kitty");
    // The kitty clip has one frame for each car, so its frame number must match the draw.
    EXPECT_EQ(kitty->currentFrame(), chosen);
    EXPECT_FALSE(reachable(kitty)) << "the parked car must cover the cat";

    for (int i = 1; i <= 5; ++i) {
        if (i == chosen) continue;
        auto* car = at<rt::MovieClip>("cp_" + std::to_string(i));
        ASSERT_TRUE(tapOn(car));
        EXPECT_EQ(car->currentFrame(), 2);
        frames(2);
        tapOn(car);  // no restart while it shakes
        // Waits for the shaking to end, with a limit of 60 frames so that a stuck car fails the
        // check below instead of looping on.
        for (int t = 0; t < 60 && car->currentFrame() == 2; ++t) frames(1);
        EXPECT_EQ(car->currentFrame(), 1) << "car " << i;
    }
    // After all the wrong cars have been tried the cat must still be covered, or it could be found
    // without its own car.
    EXPECT_FALSE(reachable(kitty));

    auto* mine = at<rt::MovieClip>("cp_" + std::to_string(chosen));
    ASSERT_TRUE(tapOn(mine));
    // The chosen car goes to frame 3 where the others go to 2, and it stays there: neither a
    // second tap nor 30 frames bring it back over the cat.
    EXPECT_EQ(mine->currentFrame(), 3);
    tapOn(mine);
    frames(30);
    EXPECT_EQ(mine->currentFrame(), 3);
    ASSERT_TRUE(reachable(kitty));
    screenshot("CarParking_car" + std::to_string(chosen));

    expectCatTakesTaps(kitty, "CarParking");
    ASSERT_TRUE(tapOn(kitty));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    tapOn(kitty);
    for (int i = 1; i <= 5; ++i) {
        auto* car = at<rt::MovieClip>("cp_" + std::to_string(i));
        // The frame is remembered for each car because they differ: the chosen one stands on 3 and
        // the others on 1.
        int before = car->currentFrame();
        tapOn(car);
        EXPECT_EQ(car->currentFrame(), before) << "car " << i << " answers after the find";
    }
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    rt().advance(1600);
    EXPECT_EQ(sceneChildrenAtNextLevel, 0);
}

// Runs the test once for each possible draw and names the runs Car1 to Car5.
INSTANTIATE_TEST_SUITE_P(EachCar, CarParkingChoice, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Car" + std::to_string(info.param); });

TEST_F(LocationSpecials, FishMarketLevel4ShowsTheCatInAunty3FromTheStart) {
    show("FishMarketLevel4");
    screenshot("FishMarketLevel4");
    auto* aunty = at<rt::MovieClip>("aunty3");
    EXPECT_TRUE(aunty->visible);
    // Frame 2 already holds the cat, so no tap on aunty3 is needed before the cat can be found.
    EXPECT_EQ(aunty->currentFrame(), 2);
    for (const char* name : {"aunty1", "aunty2", "crow", "basket"}) {
        auto* o = at<InteractiveObject>(name);
        ASSERT_TRUE(tapOn(o)) << name;
        EXPECT_EQ(o->currentFrame(), 2) << name;
        finishAnimation(o);
        // These four are empty, so they play their animation and come back to rest ready for
        // another tap.
        EXPECT_EQ(o->currentFrame(), 1) << name;
    }
    rt::DisplayObject* cat = catOf("aunty3");
    expectCatTakesTaps(cat, "FishMarketLevel4");
    ASSERT_TRUE(tapOn(cat));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    tapOn(cat);
    EXPECT_EQ(meows, 1);
    // The find must disarm the other objects too, although it did not begin with a tap on one of
    // them.
    for (const char* name : {"aunty1", "aunty2", "crow", "basket"}) EXPECT_FALSE(at<InteractiveObject>(name)->armed());
}

TEST_F(LocationSpecials, TheOtherFishMarketScenesNeitherShowNorTapAunty3) {
    for (const char* id : {"FishMarketLevel1", "FishMarketLevel2", "FishMarketLevel3", "FishMarketLevel5"}) {
        show(id);
        auto* aunty = at<rt::MovieClip>("aunty3");
        EXPECT_FALSE(aunty->visible) << id;
        aunty->visible = true;  // where it would be...
        rt::Rect b = aunty->getBounds(nullptr);
        aunty->visible = false;
        // Tests the middle of the hidden clip's area; a hit inside aunty3 would mean that an
        // invisible clip swallows taps.
        rt::DisplayObject* hit = rt().stage().hitTest({b.x + b.width / 2, b.y + b.height / 2});
        EXPECT_FALSE(within(hit, aunty)) << id;  // ...the tap reaches what lies below
    }
}

// The clips to tap in order, and the frame the car must then show: 1 while it is held back, 3 once
// it has moved away from the cat.
struct ParkingCase {
    std::vector<std::string> taps;
    int carFrame;
};
// The test library calls this to print the parameter when a case fails; without it the struct
// would appear as raw bytes.
void PrintTo(const ParkingCase& c, std::ostream* os) {
    for (const auto& t : c.taps) *os << t << " ";
    *os << "-> car frame " << c.carFrame;
}

class RoadSideParkingOrder : public LocationSpecials, public ::testing::WithParamInterface<ParkingCase> {};

TEST_P(RoadSideParkingOrder, TheCarMovesOnlyOnceBothDogsAreAwake) {
    show("RoadSideParking");
    for (const auto& name : GetParam().taps) ASSERT_TRUE(tapOn(name)) << name;
    EXPECT_EQ(at<rt::MovieClip>("car")->currentFrame(), GetParam().carFrame);
    // The cat can be reached exactly when the car has moved, so both facts are checked from one
    // number.
    EXPECT_EQ(reachable(at("kitty")), GetParam().carFrame == 3);
    EXPECT_EQ(meows, 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, RoadSideParkingOrder,
                         ::testing::Values(ParkingCase{{"car"}, 1}, ParkingCase{{"dog_1", "car"}, 1},
                                           ParkingCase{{"dog_2", "dog_2", "car"}, 1},
                                           ParkingCase{{"car", "dog_1", "dog_2"}, 1},
                                           ParkingCase{{"dog_1", "dog_2", "car"}, 3},
                                           ParkingCase{{"dog_2", "dog_1", "dog_1", "car"}, 3},
                                           ParkingCase{{"dog_1", "car", "dog_2", "car"}, 3}),
                         [](const auto& info) {
                             std::string n;
                             for (const auto& t : info.param.taps) n += (n.empty() ? "" : "_") + t;
                             return n;
                         });

TEST_F(LocationSpecials, RoadSideParkingFindDisarmsAllFourClips) {
    show("RoadSideParking");
    screenshot("RoadSideParking");
    // The order matters: the car gives way only to a tap that comes after both dogs.
    for (const char* name : {"dog_1", "dog_2", "car"}) ASSERT_TRUE(tapOn(name));
    screenshot("RoadSideParking_cat");
    EXPECT_EQ(at<rt::MovieClip>("dog_1")->currentFrame(), 2);
    EXPECT_EQ(at<rt::MovieClip>("dog_2")->currentFrame(), 2);
    expectCatTakesTaps(at("kitty"), "RoadSideParking");
    ASSERT_TRUE(tapOn("kitty"));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    // Checks the listeners directly, since a tap with no visible effect could also have been
    // blocked by something else.
    for (const char* name : {"dog_1", "dog_2", "car", "kitty"})
        EXPECT_FALSE(at(name)->hasEventListener(rt::Event::CLICK)) << name;
    tapOn("kitty");
    EXPECT_EQ(meows, 1);
    rt().advance(1600);
    EXPECT_EQ(sceneChildrenAtNextLevel, 0);
}

TEST_F(LocationSpecials, TheFindDisarmsTheSceneUnlistedTappableObjectsToo) {
    show("BedroomMumbai1");
    auto* lamps = at<InteractiveObject>("lamps");
    ASSERT_TRUE(tapOn(lamps));
    ASSERT_TRUE(tapOn(lamps->iObj()->getChildByName("catBtn")));
    // These two can be tapped but are not in the scene's list, so disarming the listed objects
    // alone would leave them live.
    for (const char* name : {"wardrobe", "curtain"}) {
        auto* o = at<InteractiveObject>(name);
        EXPECT_FALSE(o->armed()) << name;
        tapOn(o);
        EXPECT_EQ(o->currentFrame(), 1) << name;
    }
}

TEST_F(LocationSpecials, DhobiGhat1HasNoSecondObject) {
    show("DhobiGhat1");
    EXPECT_EQ(at("dgObj2"), nullptr);
    // The list skips number 2, so code that walks the objects must use these names and not count
    // upwards.
    EXPECT_EQ(static_cast<LocationScene*>(scene.get())->row().listed,
              (std::vector<std::string>{"dgObj1", "dgObj3", "dgObj4", "dgObj5"}));
    EXPECT_FALSE(scene->isPlaying());
}

TEST_F(LocationSpecials, AnObjectCaughtInItsEmptyAnimationStaysThereAfterTheFind) {
    show("Backyard1");
    auto* gate = at<InteractiveObject>("bObj2");
    // Started first and left running, so that the find on the house comes in the middle of the
    // gate's animation.
    ASSERT_TRUE(tapOn(gate));
    auto* house = at<InteractiveObject>("bObj1");
    ASSERT_TRUE(tapOn(house));
    ASSERT_TRUE(tapOn(house->iObj()->getChildByName("catBtn")));
    frames(36);  // the gate's animation (35 frames) ends before the clearing at 1600 ms
    ASSERT_GT(scene->numChildren(), 0);
    // An empty object would normally go back to frame 1 at the end; after the find it stays on
    // frame 2 with its inner clip on the last frame.
    EXPECT_EQ(gate->currentFrame(), 2);
    EXPECT_EQ(gate->iObj()->currentFrame(), gate->iObj()->totalFrames());
}

TEST_F(LocationSpecials, ATapOnTheShownCatsObjectAwayFromTheCatChangesNothing) {
    show("Bedroom3");
    auto* drawer = at<InteractiveObject>("bedObj3");
    ASSERT_TRUE(tapOn(drawer));
    // Kept so that the check below can tell the same clip from a new one that merely looks alike.
    rt::MovieClip* withCat = drawer->iObj();
    rt::DisplayObject* cat = withCat->getChildByName("catBtn");
    // The second argument is the part to keep clear of, so this tap hits the drawer but not its
    // cat.
    ASSERT_TRUE(tapOn(drawer, cat));
    EXPECT_EQ(drawer->iObj(), withCat);
    EXPECT_EQ(drawer->currentFrame(), 3);
    EXPECT_EQ(meows, 0);
}

// The scenes' own debug lines, in the order the find writes them.
TEST_F(LocationSpecials, ScenesWriteTheirDebugLinesAtSetUpAndFind) {
    // Some lines are written at set-up and others at the find, so each scene is both shown and
    // solved before its lines are compared.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"DogNBed1", {"DogNBed1: cat found", "DogNBed1: chaning level"}},
        {"DogNBed3", {"DogNBed3: init", "DogNBed3: cat found"}},
        {"FishMarketLevel1", {"FishMarketLevel1: current 1"}},
        {"Chinese1_2", {"Chinese1_2: End"}},
        {"ShoeShop4", {"ShoeShop4: levelChange"}},
        {"StoreRoom6", {"StoreRoom6: levelChange"}},
    };
    for (const auto& [id, lines] : cases) {
        // Cleared before show(), because the set-up lines would otherwise be lost or mixed with
        // those of the previous scene.
        rt::Log::get().clear();
        show(id);
        const LocationRow& row = static_cast<LocationScene*>(scene.get())->row();
        auto* hiding = at<InteractiveObject>(row.hiding);
        ASSERT_TRUE(tapOn(hiding)) << id;
        ASSERT_TRUE(tapOn(hiding->iObj()->getChildByName("catBtn"))) << id;
        std::vector<std::string> seen;
        // Keeps only lines that start with the scene's id, a colon and a space; comparing the
        // whole list then checks the text, the order and that no line comes twice.
        for (const auto& l : rt::Log::get().lines())
            if (l.rfind(id + ": ", 0) == 0) seen.push_back(l);
        EXPECT_EQ(seen, lines) << id;
    }
}

TEST_F(LocationSpecials, TheSetUpRunsWhenTheHostJoinsTheStage) {
    // The level host makes the scene before it is itself on the stage.
    auto host = rt::make<rt::Sprite>();
    auto made = std::dynamic_pointer_cast<LocationScene>(rt::ClassRegistry::get().create("Backyard3"));
    ASSERT_TRUE(made);
    host->addChild(made);
    // Adding the scene to a host that is off the stage must not set it up yet, so no object has
    // been given the cat.
    EXPECT_FALSE(made->initialised());
    EXPECT_FALSE(made->listedObject("bObj3")->showCat);
    rt().stage().addChild(host);
    EXPECT_TRUE(made->initialised());
    // Joining the stage through the host runs the set-up, which marks the hiding object and no
    // other.
    EXPECT_TRUE(made->listedObject("bObj3")->showCat);
    EXPECT_FALSE(made->listedObject("bObj1")->showCat);
    // Takes the host off the stage again, so that the scene does not stay there after the test.
    rt().stage().removeChild(host.get());
}

TEST_F(LocationSpecials, APendingClearingOfADroppedSceneDoesNothing) {
    show("Backyard2");
    auto* gate = at<InteractiveObject>("bObj2");
    ASSERT_TRUE(tapOn(gate));
    // The find starts the 1600 ms wait for the clearing, which is still pending when the scene is
    // dropped below.
    ASSERT_TRUE(tapOn(gate->iObj()->getChildByName("catBtn")));
    rt().stage().removeChild(scene.get());
    scene.reset();
    // Runs the deferred work now, so that the dropped scene is released before its clearing would
    // be due.
    rt().drainDeferred();
    rt().advance(1700);  // the scene's timer died with it; the game state's still runs
    // The next level still begins exactly once, since that does not depend on the dropped scene.
    EXPECT_EQ(gameBegins, 1);
}

}  // namespace
}  // namespace scene_test
