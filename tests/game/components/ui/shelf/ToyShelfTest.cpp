// The home screen's toy shelf, gift boxes and missing-toy popup.
#include "game/support/ShopFixture.h"

#include "comms/LocallyStoredData.h"
#include "components/ui/shelf/HomeToyShelf.h"
#include "runtime/Runtime.h"

using namespace shop_test;

namespace {
const char* const kToys[] = {"toy_dice", "toy_belt", "toy_cookie",  "toy_bowl", "toy_femalecat",
                             "toy_ball", "toy_mice", "toy_fish",    "toy_crib", "toy_ball2",
                             "toy_bird", "toy_fly",  "toy_octopus", "toy_wool"};

// Drops the four characters of "toy_", so "toy_ball2" becomes "gift_ball2". The name must start
// with that prefix.
std::string giftOf(const std::string& toy) { return "gift_" + toy.substr(4); }

class ToyShelfTest : public ShopTest {
protected:
    // Builds the expected popup text from text 35 and the quoted episode title. For the dice the
    // title is text 50, so with the English texts it names 'Roll the Dice'.
    std::string lockText(const char* titleId) { return text("35") + " '" + text(titleId) + "'"; }
    // Looks the field up on the screen being shown, so the home screen must be up when this is
    // called.
    rt::TextField* popupLockText() { return shown<HomeScreen>()->locked_toy_popup->child<rt::TextField>("lock_text"); }
};
}  // namespace

TEST_F(ToyShelfTest, TheHomeScreenShowsEveryToyAndBoxOfTheList) {
    // The toy list and the open episodes are set before home(), since the shelf is laid out from
    // them when the screen comes up.
    loadToys();
    openEpisodes(1);
    HomeScreen* h = home();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->shelf(), nullptr) << "the shelf control is not registered";
    for (const char* name : kToys) {
        ASSERT_NE(toy(name), nullptr) << name;
        EXPECT_NE(dynamic_cast<HomeToyClip*>(toy(name)), nullptr) << name;
        ASSERT_NE(box(giftOf(name)), nullptr) << name;
        EXPECT_NE(dynamic_cast<Box_collectAnim_Belt01_921*>(box(giftOf(name))), nullptr) << name;
    }
    // The four toys that a class names use that class.
    EXPECT_NE(dynamic_cast<Dice_875*>(toy("toy_dice")), nullptr);
    EXPECT_NE(dynamic_cast<Belt_887*>(toy("toy_belt")), nullptr);
    EXPECT_NE(dynamic_cast<Bowl_862*>(toy("toy_bowl")), nullptr);
    EXPECT_NE(dynamic_cast<Toy_crib_824*>(toy("toy_crib")), nullptr);
    EXPECT_NE(dynamic_cast<HomeScreenToyLockedPopup_926*>(h->locked_toy_popup), nullptr);
    EXPECT_EQ(h->locked_toy_popup->child<rt::TextField>("title_txt")->text(), text("34"));
    EXPECT_FALSE(h->locked_toy_popup->visible);
}

TEST_F(ToyShelfTest, LayoutFollowsOpenEpisodesAndStatus) {
    struct Case {
        int open;
        const char* toy;
        const char* status;
        int frame;
        bool boxWaits;
    };
    const Case cases[] = {
        {2, "toy_dice", ToyInfo::LOCKED, 1, false},   {2, "toy_dice", ToyInfo::AVAILABLE, 1, true},
        {3, "toy_dice", ToyInfo::LOCKED, 2, false},   {3, "toy_belt", ToyInfo::LOCKED, 1, false},
        {3, "toy_dice", ToyInfo::AVAILABLE, 2, true}, {3, "toy_dice", ToyInfo::UNLOCKED, 5, false},
        {16, "toy_wool", ToyInfo::LOCKED, 2, false},  {16, "toy_wool", ToyInfo::UNLOCKED, 5, false},
        {2, "toy_crib", ToyInfo::UNLOCKED, 5, false},
    };
    loadToys();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toy) + " " + c.status + " with " + std::to_string(c.open) + " open");
        openEpisodes(c.open);
        for (const char* name : kToys) setStatus(name, ToyInfo::LOCKED);
        setStatus(c.toy, c.status);
        home();
        EXPECT_EQ(toy(c.toy)->currentFrame(), c.frame);
        EXPECT_FALSE(toy(c.toy)->isPlaying());
        rt::MovieClip* b = box(giftOf(c.toy));
        EXPECT_EQ(b->visible, c.boxWaits);
        if (c.boxWaits) {
            EXPECT_EQ(b->currentFrame(), 2);
            EXPECT_FALSE(b->isPlaying());
        }
        // Every other box is hidden: only the tested toy is not locked.
        for (const char* name : kToys)
            if (std::string(name) != c.toy) {
                EXPECT_FALSE(box(giftOf(name))->visible) << name;
            }
    }
}

TEST_F(ToyShelfTest, AFoundToyWaitsInItsBoxAndOpeningItPutsItOnTheShelf) {
    loadToys();
    openEpisodes(3);
    // This index counts from 0 while the toy's episode number counts from 1, so index 2 here is
    // episode 3 in the check below.
    gs->startFromEpisode(2);  // the dice hides in an episode-3 scene
    gs->toyFound();
    ASSERT_EQ(gs->checkIfToyCollectedForEP(3).value_or(""), ToyInfo::AVAILABLE);
    home();
    rt::MovieClip* dice = toy("toy_dice");
    rt::MovieClip* gift = box("gift_dice");
    EXPECT_EQ(dice->currentFrame(), 2);  // missing until its box is opened
    ASSERT_TRUE(gift->visible);

    tapOn(gift);
    // The new status is stored on the tap, before the opening animation has run, while the shelf
    // changes only at its end.
    EXPECT_EQ(storedStatus("toy_dice"), ToyInfo::UNLOCKED);
    EXPECT_EQ(shown<HomeScreen>()->gift_name, "toy_dice");
    // Twenty frames stop in the middle of the opening; the 40 further down carry it past its end.
    frames(20);
    EXPECT_TRUE(gift->visible);
    EXPECT_GT(gift->currentFrame(), 2);
    // While it opens, no toy and no box takes a tap.
    tapOn(dice);
    // The dice is on frame 2, where a tap would normally bring up the popup, so a hidden popup
    // proves that it is disarmed.
    EXPECT_FALSE(shown<HomeScreen>()->locked_toy_popup->visible);

    frames(40);
    EXPECT_FALSE(gift->visible);
    EXPECT_EQ(gift->currentFrame(), Box_collectAnim_Belt01_921::OPENED);
    EXPECT_FALSE(gift->isPlaying());
    EXPECT_EQ(dice->currentFrame(), 5);

    // For good: the next visit shows the toy collected and no box.
    home();
    EXPECT_EQ(toy("toy_dice")->currentFrame(), 5);
    EXPECT_FALSE(box("gift_dice")->visible);
}

TEST_F(ToyShelfTest, AMissingToyNamesItsEpisode) {
    loadToys();
    // With 4 episodes open the dice (3) and the belt (4) are both missing, while the wool (16) is
    // still closed.
    openEpisodes(4);
    HomeScreen* h = home();
    rt::MovieClip* dice = toy("toy_dice");
    ASSERT_EQ(dice->currentFrame(), 2);
    tapOn(dice);
    EXPECT_TRUE(h->locked_toy_popup->visible);
    EXPECT_EQ(popupLockText()->text(), lockText("50"));
    tapOn(h->locked_toy_popup);
    EXPECT_FALSE(h->locked_toy_popup->visible);

    // The key animation takes the toy to frame 3; a tap there shows the popup and runs it again.
    frames(16);
    ASSERT_EQ(dice->currentFrame(), 3);
    rt::MovieClip* belt = toy("toy_belt");
    frames(2);
    ASSERT_EQ(belt->currentFrame(), 3);
    tapOn(belt);
    EXPECT_TRUE(h->locked_toy_popup->visible);
    EXPECT_EQ(popupLockText()->text(), lockText("51"));
    // The tap sends the toy back from frame 3 to 2, which is where the key animation starts again.
    EXPECT_EQ(belt->currentFrame(), 2);
    tapOn(h->locked_toy_popup);
    frames(16);
    EXPECT_EQ(belt->currentFrame(), 3);

    // Frames 1 and 4 take no tap.
    rt::MovieClip* wool = toy("toy_wool");
    ASSERT_EQ(wool->currentFrame(), 1);
    tapOn(wool);
    EXPECT_FALSE(h->locked_toy_popup->visible);
    // Nothing in this test leads to frame 4 by itself, so the toy is put there by hand. The tap
    // must leave it there.
    wool->gotoAndStop(4);
    tapOn(wool);
    EXPECT_FALSE(h->locked_toy_popup->visible);
    EXPECT_EQ(wool->currentFrame(), 4);
}

TEST_F(ToyShelfTest, ACollectedToyPlaysItsAnimationWithEverythingElseDisarmed) {
    loadToys();
    // Eight open episodes make the dice a missing toy, whose popup serves below to tell whether
    // the shelf is armed.
    openEpisodes(8);
    setStatus("toy_femalecat", ToyInfo::UNLOCKED);  // a short animation (38 frames)
    setStatus("toy_ball", ToyInfo::AVAILABLE);
    HomeScreen* h = home();
    int completions = 0;
    h->toys->addEventListener(ToysHolder_752::TOY_ANIMATION_COMPLETE, &shellToken, this,
                              [&](rt::Event&) { ++completions; });
    rt::MovieClip* cat = toy("toy_femalecat");
    ASSERT_EQ(cat->currentFrame(), 5);
    tapOn(cat);
    // A few frames are enough to leave frame 5, the resting frame, and still be well inside the
    // 38-frame animation.
    frames(3);
    EXPECT_GT(cat->currentFrame(), 5);
    EXPECT_FALSE(h->cat_idle->visible);
    tapOn(box("gift_ball"));  // disarmed while the toy plays
    EXPECT_EQ(box("gift_ball")->currentFrame(), 2);
    tapOn(toy("toy_dice"));
    EXPECT_FALSE(h->locked_toy_popup->visible);

    // Together with the 3 frames above this makes 43, more than the animation needs. The toy must
    // then be back at rest, the idle cat visible again and the completion counted once.
    frames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cat->currentFrame(), 5);
    EXPECT_FALSE(cat->isPlaying());
    EXPECT_TRUE(h->cat_idle->visible);
    tapOn(toy("toy_dice"));  // armed again
    EXPECT_TRUE(h->locked_toy_popup->visible);
    tapOn(h->locked_toy_popup);

    // Play during the animation stops the toy on frame 5 at once, with no completion.
    tapOn(cat);
    frames(3);
    ASSERT_GT(cat->currentFrame(), 5);
    tapOn(h->play_btn);
    EXPECT_EQ(cat->currentFrame(), 5);
    // Runs long enough for the whole animation, so a completion that was merely late would show up
    // as a count of 2.
    frames(40);
    EXPECT_EQ(completions, 1);
}

TEST_F(ToyShelfTest, NoToyListLeavesTheShelfAsDrawn) {
    openEpisodes(5);  // toys.xml never read
    HomeScreen* h = home();
    ASSERT_NE(h, nullptr);
    for (const char* name : kToys) {
        EXPECT_EQ(toy(name)->currentFrame(), 1) << name;
        // Without a list nothing hides the boxes, unlike a loaded list, where the box of a locked
        // toy is hidden.
        EXPECT_TRUE(box(giftOf(name))->visible) << name;
    }
    tapOn(box("gift_dice"));
    // As many frames as it takes a tapped box to open and vanish in the test above, so a box still
    // on frame 1 was not started.
    frames(60);
    EXPECT_EQ(box("gift_dice")->currentFrame(), 1);  // unarmed
    EXPECT_TRUE(gs->toyList.empty());
    // Showing the shelf must not write an empty toy record to the store either.
    EXPECT_TRUE(gs->lsd->read(LocallyStoredData::KEY_VALUE, "toys").is_null());
}

TEST_F(ToyShelfTest, ADamagedToyListNeverCrashes) {
    // Odd records: no number, an id without "_", a status nobody knows, a name twice,
    // a box of no shelf toy; and no episode list at all (no open episode).
    gs->handleToyInfo(parseToysXml(
        "<toys><toy episode_id='x' gift_box='gift_dice' instance='toy_dice' lockedText='35'/>"
        "<toy episode_id='4' gift_box='gift_belt' instance='toy_belt' lockedText=''/>"
        "<toy episode_id='4' gift_box='gift_belt' instance='toy_belt' lockedText='_'/>"
        "<toy episode_id='-1' gift_box='gift_nowhere' instance='toy_nowhere' lockedText='1_2_3'/></toys>"));
    ASSERT_FALSE(gs->toyList.empty());
    // An unknown status counts as neither available nor collected: the box stays hidden and the
    // toy on frame 1.
    setStatus("toy_dice", "broken");
    setStatus("toy_belt", ToyInfo::AVAILABLE);
    HomeScreen* h = home();
    EXPECT_EQ(toy("toy_dice")->currentFrame(), 1);
    EXPECT_FALSE(box("gift_dice")->visible);
    EXPECT_FALSE(box("gift_wool")->visible);  // no record: hidden
    ASSERT_TRUE(box("gift_belt")->visible);

    // No episode is open, so the belt would not be missing by itself. Putting it on frame 2 makes
    // it tappable and sends its incomplete lock text through the popup.
    toy("toy_belt")->gotoAndStop(2);
    tapOn(toy("toy_belt"));
    EXPECT_TRUE(h->locked_toy_popup->visible);
    tapOn(h->locked_toy_popup);
    tapOn(box("gift_belt"));
    frames(60);
    EXPECT_EQ(toy("toy_belt")->currentFrame(), 5);
    EXPECT_FALSE(box("gift_belt")->visible);

    // With 3 open episodes the odd numbers still give no missing toy.
    openEpisodes(3);
    home();
    EXPECT_EQ(toy("toy_dice")->currentFrame(), 1);
    EXPECT_EQ(toy("toy_belt")->currentFrame(), 5);
}

TEST_F(ToyShelfTest, TheDancingCatDrawsAPoseAfterItsFirstFrame) {
    // The two draws are the ends of the random range: 0.0 must give frame 2 and 0.999 the last
    // frame, so frame 1 is not among the poses.
    for (double draw : {0.0, 0.999}) {
        // Scripted before the clip is made, because the pose is drawn while it is being created.
        runtime->random().script({draw});
        auto cat = rt::make<CatDanceClips_2882>();
        EXPECT_EQ(cat->currentFrame(), draw == 0.0 ? 2 : cat->totalFrames());
        EXPECT_EQ(cat->randomNumber, cat->currentFrame());
        EXPECT_FALSE(cat->isPlaying());
    }
}
