// The choice puzzles: the right move reveals the cat, a wrong one plays its failure and puts the
// puzzle back; the cat's tap is one find, cleared or not as each puzzle's row says.
#include "clips/choice/ChoiceClips.h"
#include "game/support/ArtCheck.h"
#include "game/support/SceneFixture.h"
#include "levels/choice/ChoicePuzzle.h"
#include "localisation/Localise.h"

namespace choice_test {
namespace {

using scene_test::Step;
using scene_test::tapStep;
using scene_test::ticks;

const char* const ART_FILE = "scenes-choice.json";

// What the cat's tap leads to: a counted find with its transition, or the next level directly with
// no find counted.
enum class End { CAT_FOUND, NEXT_LEVEL };
// Whether the puzzle's children are already gone when the cat meows, or remain even after the cat
// has been found.
enum class Clear { NOW, NEVER };

// One row per puzzle, so that a single test body can drive them all; the paths are relative to the
// scene.
struct Case {
    std::string id;
    std::vector<Step> reveal;  // the right moves
    std::string cat;
    End end;
    Clear clear;
};

const std::vector<Case> CASES = {
    {"CatPuzzle01", {tapStep("puzzlePiece"), ticks(28)}, "catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle02", {tapStep("puzzlePiece"), ticks(15)}, "catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle03", {tapStep("movie1")}, "movie2/catBtn", End::CAT_FOUND, Clear::NOW},
    {"CatPuzzle04", {tapStep("trueBtn"), ticks(30)}, "movFrame3/catBtn", End::NEXT_LEVEL, Clear::NEVER},
    {"CatPuzzle05", {tapStep("trueBtn"), ticks(12)}, "movFrame3/catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle06",
     {tapStep("movFrame2/ballBtn"), ticks(40), tapStep("movFrame1/boxBtn")},
     "movFrame1/boxFrame3/catBtn",
     End::CAT_FOUND,
     Clear::NOW},
    {"CatPuzzle07", {tapStep("trueBtn"), ticks(12)}, "movFrame3/catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle08", {tapStep("trueBtn"), ticks(12)}, "movFrame3/catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle09", {tapStep("trueBtn"), ticks(12)}, "movFrame3/catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle10", {tapStep("trueBtn"), ticks(12)}, "movFrame3/catBtn", End::CAT_FOUND, Clear::NEVER},
    {"CatPuzzle11", {tapStep("trueBtn"), ticks(12)}, "movFrame3/catBtn", End::CAT_FOUND, Clear::NEVER},
};

class ChoicePuzzlesTest : public scene_test::SceneTest {
protected:
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.kind == Step::TAP) tap(s.path);
            else frames(s.ticks);
        }
    }
    int frameOf(const std::string& path = "") { return at<rt::MovieClip>(path)->currentFrame(); }
    // Screenshots with their texts, when SCENE_SHOTS names a folder.
    void shot(const std::string& name) {
        const char* dir = std::getenv("SCENE_SHOTS");
        if (!dir || !*dir) return;
        rt::Renderer::initFonts();
        screenshot(name);
    }
    void resetCounts() {
        meows = 0;
        gameBegins = 0;
        childrenAtMeow = -1;
    }
};

TEST_F(ChoicePuzzlesTest, EveryPuzzleAndClipIsAClassWithSoundArt) {
    std::vector<std::string> names;
    for (const auto& r : choicePuzzles.rows()) names.push_back(r.id);
    EXPECT_EQ(names.size(), 11u);
    for (const auto& c : choiceFailureClips()) names.push_back(c.symbol);
    for (const auto& c : choiceCatButtonClips()) names.push_back(c.symbol);
    names.push_back(CHOICE_WRONG_BOX_CLIP);
    scene_test::expectClassesDrawnIn(rt(), names, ART_FILE);
}

TEST_F(ChoicePuzzlesTest, TheRightMovesShowTheCatAndItsTapIsOneFind) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.id);
        resetCounts();
        // catFinds() keeps growing over the loop, so each puzzle is measured against its own
        // starting value.
        const int findsBefore = catFinds();
        show(c.id);
        ASSERT_TRUE(scene);
        shot("choice_" + c.id + "_start");
        // In these two puzzles the cat is live under the piece from the start, so only the others
        // can be checked for showing it too early.
        if (c.id != "CatPuzzle01" && c.id != "CatPuzzle02") {
            EXPECT_FALSE(live(c.cat)) << "the cat shows too early";
        }
        run(c.reveal);
        ASSERT_TRUE(live(c.cat)) << "the right moves did not show the cat";
        shot("choice_" + c.id + "_cat");
        // The reveal alone must not count as finding the cat.
        EXPECT_EQ(meows, 0);
        expectCatTakesTaps(at(c.cat), c.id);
        tap(c.cat);
        EXPECT_EQ(meows, 1);
        // Only CatPuzzle04 takes this branch: its cat starts the next level itself, so gameBegins
        // rises while the find count stands still.
        if (c.end == End::NEXT_LEVEL) {
            EXPECT_EQ(catFinds(), findsBefore) << "no find transition";
            EXPECT_EQ(gameBegins, 1) << "the next level follows at once";
        } else {
            EXPECT_EQ(catFinds(), findsBefore + 1);
            EXPECT_EQ(gameBegins, 0);
        }
        if (c.clear == Clear::NOW) {
            // childrenAtMeow is the child count seen at the moment of the meow; 0 shows that the
            // clearing came before the sound and not after it.
            EXPECT_EQ(childrenAtMeow, 0);
            EXPECT_EQ(scene->numChildren(), 0);
        } else {
            EXPECT_GT(childrenAtMeow, 0);
            // The cat stays: a second tap finds nothing more.
            ASSERT_TRUE(at(c.cat)) << "the children were removed";
            tapOn(c.cat);
            EXPECT_EQ(meows, 1);
            // The expected total still depends on the ending: one find for CAT_FOUND and none for
            // NEXT_LEVEL, however often the cat is tapped.
            EXPECT_EQ(catFinds(), findsBefore + (c.end == End::CAT_FOUND ? 1 : 0));
            // Two seconds are let pass to show that no delayed clearing follows either.
            rt().advance(2000);
            EXPECT_GT(scene->numChildren(), 0);
        }
    }
}

TEST_F(ChoicePuzzlesTest, APiecePlaysToItsRestAndTheCatIsLiveBeforeItMoves) {
    // The second number is the frame on which the puzzle's own timeline must stop.
    for (auto [id, rest] : {std::pair{"CatPuzzle01", 29}, std::pair{"CatPuzzle02", 16}}) {
        SCOPED_TRACE(id);
        show(id);
        frames(5);
        EXPECT_EQ(frameOf(), 1) << "the puzzle rests until the piece is tapped";
        tap("puzzlePiece");
        // With the listener gone, a second tap on the piece cannot start the movement again.
        EXPECT_FALSE(at("puzzlePiece")->hasEventListener(rt::Event::CLICK)) << "the piece stays armed";
        // Ten frames more than the rest frame's number are played, so a timeline that ran past its
        // rest would show up. CatPuzzle01 needs 28 frames from frame 1 to 29 and gets 39.
        frames(rest + 10);
        EXPECT_EQ(frameOf(), rest);
        EXPECT_EQ(meows, 0);
    }
    // Where the cat peeks out from under the piece, its tap wins before the piece has moved.
    resetCounts();
    // Taken after the two puzzles above, so that only the find of the early tap is measured.
    const int before = catFinds();
    show("CatPuzzle01");
    tap("catBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), before + 1);
    EXPECT_EQ(frameOf(), 1);
}

TEST_F(ChoicePuzzlesTest, TheRopeGoesAtTheFirstTapEvenOneWhereTheCatWillBe) {
    show("CatPuzzle03");
    // The cat of frame 2 shows first at (400, 230): a tap there only cuts the rope.
    rt().tap(400, 230);
    // The tap moves the puzzle to frame 2 but must not also reach the cat that this frame brings
    // to the same spot.
    EXPECT_EQ(frameOf(), 2);
    EXPECT_EQ(meows, 0);
    // The listener sits on the whole scene, so it has to go after the first tap, or later taps on
    // the cat would be answered by it too.
    EXPECT_FALSE(scene->hasEventListener(rt::Event::CLICK)) << "the puzzle still answers any tap";
    frames(3);
    EXPECT_EQ(frameOf(), 2) << "the released rope rests on frame 2";
    // The cat takes its tap while the basket still falls.
    EXPECT_LT(frameOf("movie2"), 58);
    tap("movie2/catBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(scene->numChildren(), 0);
}

// lastFrame is the frame of movFrame2 at which the failure has played out and the 500 ms wait
// begins.
struct FailCase {
    std::string id;
    int lastFrame;
};
// Only puzzles answered through falseBtn are listed; the wrong move of CatPuzzle06 has a test of
// its own.
const std::vector<FailCase> FAILS = {{"CatPuzzle04", 26}, {"CatPuzzle05", 32}, {"CatPuzzle07", 34},
                                     {"CatPuzzle08", 30}, {"CatPuzzle09", 18}, {"CatPuzzle10", 119},
                                     {"CatPuzzle11", 68}};

TEST_F(ChoicePuzzlesTest, EveryWrongAnswerFailsAndTheAnswersWorkAgain500msAfterTheFailure) {
    for (const FailCase& c : FAILS) {
        SCOPED_TRACE(c.id);
        show(c.id);
        // The second round proves that the reset really arms the answers again and that the
        // failure plays from its start once more.
        for (int attempt = 0; attempt < 2; ++attempt) {
            int resets = 0;
            tap("falseBtn");
            ASSERT_EQ(frameOf(), 2);
            // The failure clip is looked up only after the tap, when the puzzle is on frame 2, and
            // the listener counts its reset event next to the puzzle's own handling.
            at("movFrame2")->addEventListener("reset", scene.get(), &resets, [&resets](rt::Event&) { ++resets; });
            // The clip starts on frame 1, so lastFrame - 2 frames bring it to lastFrame - 1. For
            // CatPuzzle04, 24 frames lead to 25 and one more to 26.
            frames(c.lastFrame - 2);
            if (attempt == 0) shot("choice_" + c.id + "_wrong");
            EXPECT_EQ(frameOf("movFrame2"), c.lastFrame - 1);
            frames(1);
            EXPECT_EQ(frameOf("movFrame2"), c.lastFrame);
            // 499 ms and then 1 ms pin the wait to exactly 500 ms: nothing may happen before, and
            // both the event and the return to frame 1 must come with the last millisecond.
            rt().advance(499);
            EXPECT_EQ(resets, 0) << "reset before 500 ms";
            EXPECT_EQ(frameOf(), 2);
            rt().advance(1);
            EXPECT_EQ(resets, 1);
            EXPECT_EQ(frameOf(), 1);
            EXPECT_TRUE(live("falseBtn"));
            EXPECT_TRUE(live("trueBtn"));
            frames(10);
            EXPECT_EQ(frameOf(), 1) << "frame 1 is a rest";
        }
        // After two failures the right answer must still lead to frame 3.
        tap("trueBtn");
        EXPECT_EQ(frameOf(), 3);
        EXPECT_EQ(meows, 0);
    }
}

TEST_F(ChoicePuzzlesTest, AFailureClipLeftBeforeItsResetDoesNothingMore) {
    show("CatPuzzle09");
    tap("falseBtn");
    // 17 frames from frame 1 reach 18, the last frame of this failure, so its 500 ms wait is
    // pending when the puzzle is replaced.
    frames(17);
    ASSERT_EQ(frameOf("movFrame2"), 18);
    show("CatPuzzle05");  // the failing puzzle leaves the stage and is dropped
    // 600 ms pass the time at which the old clip would have reset; the new puzzle must stay on its
    // first frame.
    rt().advance(600);
    EXPECT_EQ(frameOf(), 1);
    EXPECT_EQ(meows, 0);
}

TEST_F(ChoicePuzzlesTest, TheCatButtonClipReportsEveryTapAtOnce) {
    show("CatPuzzle04");
    tap("trueBtn");
    frames(20);
    // The cat must answer before the clip comes to rest on frame 51, so the taps have to land
    // while it still plays.
    ASSERT_LT(frameOf("movFrame3"), 51) << "the curtains still open";
    int reports = 0;
    // This listener stands beside the puzzle's own, which lets the test tell the clip's reports
    // from what the puzzle does with them.
    at("movFrame3")->addEventListener("catClicked", scene.get(), &reports, [&reports](rt::Event&) { ++reports; });
    // Cleared so that the line found below can only come from the tap that follows.
    rt::Log::get().clear();
    tap("movFrame3/catBtn");
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(rt::Log::get().contains("cat clicked"));
    tap("movFrame3/catBtn");
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(meows, 1) << "the puzzle acts on the first report only";
    // 60 frames run past frame 51, showing that the two taps neither stopped the curtains nor kept
    // them from resting there.
    frames(60);
    EXPECT_EQ(frameOf("movFrame3"), 51);
}

TEST_F(ChoicePuzzlesTest, TheBoxBeforeTheCartIsStuckUntilItClosesItselfThenWorks) {
    show("CatPuzzle06");
    // The concrete type is needed to read cartMoved, the flag that decides whether the box tap
    // opens frame 2 or frame 3.
    auto* puzzle = dynamic_cast<BallBoxPuzzle*>(scene.get());
    ASSERT_TRUE(puzzle);
    EXPECT_FALSE(puzzle->cartMoved);
    // Two rounds show that a wrong try leaves the box usable and does not count as progress.
    for (int attempt = 0; attempt < 2; ++attempt) {
        tap("movFrame1/boxBtn");
        EXPECT_EQ(frameOf("movFrame1"), 2);
        if (attempt == 0) shot("choice_CatPuzzle06_wrong");
        EXPECT_FALSE(reachable(at("movFrame1/boxBtn"))) << "the box takes taps during its wrong animation";
        // The wrong clip starts on frame 1, so this stops one frame short of its closing frame:
        // with 100, 98 frames reach 99 and the next one closes the box.
        frames(CHOICE_WRONG_BOX_FRAME - 2);
        EXPECT_EQ(frameOf("movFrame1"), 2);
        frames(1);
        EXPECT_EQ(frameOf("movFrame1"), 1) << "the wrong box closes at its frame 100";
        frames(5);
        EXPECT_EQ(frameOf("movFrame1"), 1);
        EXPECT_TRUE(live("movFrame1/boxBtn"));
    }
    EXPECT_EQ(meows, 0);
    // The ball: the cart rolls; a second tap rolls it again from its frame 2.
    tap("movFrame2/ballBtn");
    EXPECT_TRUE(puzzle->cartMoved);
    EXPECT_EQ(frameOf("movFrame2"), 2);
    frames(10);
    tap("movFrame2/ballBtn");
    EXPECT_EQ(frameOf("movFrame2"), 2);
    EXPECT_TRUE(puzzle->cartMoved);
    // From frame 2 the cart needs 38 frames to reach its rest on 40; 50 are played to show that it
    // stays there.
    frames(50);
    EXPECT_EQ(frameOf("movFrame2"), 40);
    tap("movFrame1/boxBtn");
    // The same box tap that led to frame 2 before now leads to frame 3, because cartMoved is set.
    EXPECT_EQ(frameOf("movFrame1"), 3);
    EXPECT_EQ(meows, 0);
    tap("movFrame1/boxFrame3/catBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(scene->numChildren(), 0);
}

}  // namespace
}  // namespace choice_test

namespace choice_test {
namespace {
// A question a player must answer is asked in the player's language.
TEST_F(ChoicePuzzlesTest, TheQuizIsAskedInThePlayersLanguage) {
    // The German texts are loaded before the puzzle is shown, so that its fields are filled from
    // them.
    ASSERT_TRUE(loadTexts("de"));
    show("CatPuzzle05");
    std::vector<std::string> texts;
    // Only the scene's direct children are searched, so the quiz texts have to sit at that level.
    for (auto& ch : scene->children())
        if (auto* t = dynamic_cast<rt::TextField*>(ch.get())) texts.push_back(t->text());
    for (const char* id : {"344", "350", "345"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), Localise::getText(id)), texts.end()) << Localise::getText(id);
    // Guards against English text left in the art beside the translated fields.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "A cat has four legs."), texts.end());
    // Localise is reached through static calls, so the German texts are dropped here to keep them
    // out of later tests.
    Localise::resetForTests();
}
}  // namespace
}  // namespace choice_test
