#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/ArtContract.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/sample_art.h"
#include "support/RuntimeFixture.h"

namespace {

// Points at the running test's log between SetUp and TearDown and is null otherwise, so every use
// checks it first.
std::vector<std::string>* order = nullptr;

// A class bound to T_Box that notes when its first frame's script runs.
class T_Box : public rt::MovieClip {
public:
    T_Box() : rt::MovieClip("T_Box") {
        addFrameScript(1, [this] {
            if (order) order->push_back("box F1 " + name);
        });
    }
};
RT_REGISTER_CLASS(T_Box);

class T_Clip : public rt::MovieClip {
public:
    T_Clip() : rt::MovieClip("T_Clip") {
        if (order) order->push_back(std::string("clip ctor, a ") + (child("a") ? "exists" : "missing"));
        addFrameScript(1, [this] {
            if (order) order->push_back("clip F1");
            ++scriptRuns[1];
        });
        addFrameScript(3, [this] { ++scriptRuns[3]; });
        addFrameScript(5, [this] { ++scriptRuns[5]; });
    }
    std::map<int, int> scriptRuns;
};
RT_REGISTER_CLASS_ART(T_Clip, rt::ArtContract<T_Clip>({{"a", 1}, {"c", 3}}, 5, {"open"}));

class ClipTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        art(kSampleArt);
        order = &log;
    }
    void TearDown() override {
        // Cleared before the base teardown, so that a clip script run from there on does not write
        // to the log.
        order = nullptr;
        RuntimeTest::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(ClipTest, ChildrenExistBeforeTheConstructorBodyAndScriptsRunInEntryOrder) {
    auto clip = rt::make<T_Clip>();
    // Only a and mover are placed on frame 1, so two boxes log. Their scripts run before the
    // clip's constructor body, and the clip's own script can only run after it, since that body is
    // what adds it.
    EXPECT_EQ(log, (std::vector<std::string>{"box F1 a", "box F1 mover", "clip ctor, a exists", "clip F1"}));
    ASSERT_NE(clip->child("a"), nullptr);
    EXPECT_EQ(clip->child("c"), nullptr);  // not on frame 1
}

// The art places a on frames 1 to 3, one c on frame 2 at x 20 and another c on frames 3 to 5 at x
// 40. Identity follows the placement and not the name, so a pointer to a child must not be used
// once the clip has left that child's span.
TEST_F(ClipTest, SpansKeepOneInstanceAndNewSpansMakeFreshOnes) {
    auto clip = rt::make<T_Clip>();
    auto* a1 = clip->child("a");
    clip->gotoAndStop(2);
    auto* c2 = clip->child("c");
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->x, 20);
    EXPECT_EQ(clip->child("a"), a1);  // same placement, same object
    clip->gotoAndStop("open");
    auto* c3 = clip->child("c");
    ASSERT_NE(c3, nullptr);
    EXPECT_EQ(c3->x, 40);  // a second placement of the same name is another object
    EXPECT_EQ(clip->child("a"), a1);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->child("a"), nullptr);
    EXPECT_EQ(clip->child("c"), c3);
    clip->gotoAndStop(1);
    // Back on frame 1 child a is present again, but its address is not compared with a1, as the
    // earlier object may be gone.
    ASSERT_NE(clip->child("a"), nullptr);
    EXPECT_EQ(clip->child("mover")->x, 0);
    clip->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(clip->child("mover")->x, 80);  // moved along its span
}

TEST_F(ClipTest, JumpsClampAndNextFrameDoesNotWrap) {
    auto clip = rt::make<T_Clip>();
    // The clip has five frames, so 99 lands on 5 and runs that frame's script once.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_EQ(clip->scriptRuns[5], 1);
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
    // A jump to the frame shown changes nothing: no script, same children.
    auto* c = clip->child("c");
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->scriptRuns[5], 1);
    EXPECT_EQ(clip->child("c"), c);
    clip->gotoAndStop("nope");  // unknown label: logged, nothing moves
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_TRUE(rt::Log::get().contains("no label 'nope'"));
}

TEST_F(ClipTest, PlayingClipsAdvanceOnTicksAndLoop) {
    auto clip = rt::make<T_Clip>();
    // A clip has to be on the stage to be moved by ticks; the end of this test takes it off and
    // sees it hold its frame.
    rt().stage().addChild(clip);
    EXPECT_TRUE(clip->isPlaying());
    rt().advance(1000 / 24);  // one tick
    EXPECT_EQ(clip->currentFrame(), 2);
    // The added 1 makes up for integer division: 41 ms above and 166 + 1 here give 208, which is
    // 5000 / 24 rounded down, enough for five ticks in all.
    rt().advance(4 * 1000 / 24 + 1);  // frames 3, 4, 5, then 1 again
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(log.back(), "clip F1");  // the wrap runs frame 1's script
    // 24 ticks a second.
    auto before = rt().scheduler().tickCount();
    rt().advance(1000);
    EXPECT_EQ(rt().scheduler().tickCount() - before, 24u);
    // Off the stage, nothing advances.
    rt().stage().removeChild(clip.get());
    int f = clip->currentFrame();
    rt().advance(500);
    EXPECT_EQ(clip->currentFrame(), f);
}

TEST_F(ClipTest, ArtStopsHoldUnlessTheScriptPlaysOn) {
    auto stopper = rt::make<rt::MovieClip>("T_Stopper");
    rt().stage().addChild(stopper);
    // About twelve ticks pass, far more than the four frames, so the clip rests on 2 because of
    // the art's stop and not for lack of time.
    rt().advance(500);
    EXPECT_EQ(stopper->currentFrame(), 2);
    EXPECT_FALSE(stopper->isPlaying());

    auto other = rt::make<rt::MovieClip>("T_Stopper");
    // The stop on frame 2 takes effect before this script, so play has the last word. The capture
    // is by reference, so the script does not keep its own clip alive.
    other->addFrameScript(2, [&] { other->play(); });
    rt().stage().addChild(other);
    // Three ticks lead from frame 1 through 2 and 3 to 4.
    rt().advance(3 * 1000 / 24 + 1);
    EXPECT_EQ(other->currentFrame(), 4);
}

TEST_F(ClipTest, DerivedSymbolsShareTheLayoutAndTheValidatorNamesWhatIsMissing) {
    const rt::Symbol* d = rt().art().find("T_Derived");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->frames, 2);
    EXPECT_EQ(d->labels.at("two"), 2);
    ASSERT_EQ(d->children.size(), 3u);
    EXPECT_EQ(d->children[1].symbol, "T_Btn");  // replaced in place
    EXPECT_EQ(d->children[2].name, "extra");
    EXPECT_EQ(rt().art().find("T_Trimmed")->children.size(), 1u);

    auto problems = rt().art().validate("T_Clip",
                                        {.minFrames = 6, .labels = {"open", "shut"}, .children = {{"a", 4}, {"c", 3}}});
    EXPECT_EQ(problems, (std::vector<std::string>{"T_Clip: needs 6 frames, the art has 5", "T_Clip: no label 'shut'",
                                                  "T_Clip: no child 'a' on frame 4"}));
    EXPECT_TRUE(rt().art().validate("T_Clip", {.minFrames = 5, .labels = {"open"}, .children = {{"a", 1}}}).empty());
    EXPECT_FALSE(rt().art().validate("Nowhere", {.minFrames = 1}).empty());

    auto bad = rt().art().loadText(R"({"symbols": {"X1": {"base": "Missing"}, "X2": {"children": [{"symbol": "Nope"}]},
                                      "T_Box": {}}})",
                                   "bad.json");
    EXPECT_EQ(bad.size(), 3u);  // a missing base, an unknown symbol, a second definition
    EXPECT_FALSE(rt().art().loadText("{not json", "broken.json").empty());
}

TEST(ArtFolderTest, FilesReadInNameOrderAndTheFirstDefinitionWins) {
    auto dir = std::filesystem::temp_directory_path() / ("art-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("c.json", R"({"symbols": {"A": {"children": [{"rect": [0, 0, 1, 1], "fill": "red"}]}, "C": {}}})");
    write("a.json", R"({"symbols": {"A": {"children": [{"rect": [0, 0, 1, 1], "fill": "#zz"}]}}})");
    write("b.json", "{not json");
    write("d.json", R"({"symbols": {"D": {"children": [{"symbol": "C"}]}}})");
    write("notes.txt", "not art");
    rt::ArtLibrary art;
    auto problems = art.loadDirectory(dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(problems, (std::vector<std::string>{"a.json: A: bad colour '#zz'",
                                                  "b.json: not an art file (a JSON object with \"symbols\")",
                                                  "c.json: A: defined twice (also in a.json)"}));
    ASSERT_NE(art.find("A"), nullptr);
    EXPECT_EQ(art.find("A")->file, "a.json");
    EXPECT_EQ(art.symbolNames(), (std::vector<std::string>{"A", "C", "D"}));
}

namespace {
// Reads T_Root's nested children through a contract; cancel_btn is not in the art.
class T_Form : public rt::MovieClip {
public:
    // Defined below the contract, because the contract needs the complete class for its member
    // pointers and the constructor needs the contract.
    T_Form();
    rt::MovieClip* panel = nullptr;
    rt::SimpleButton* ok = nullptr;
    rt::TextField* title = nullptr;
    rt::SimpleButton* cancel = nullptr;
    // Keeps what bind returns; here it has one entry, for cancel, which has no parent on the
    // display list to hold it.
    rt::ArtStandIns standIns;
};
// Each entry pairs a path with the member it fills. A slash steps into a named child, so
// panel/title is title inside panel.
const rt::ArtContract<T_Form> kFormArt{{"panel", &T_Form::panel},
                                       {"panel/ok_btn", &T_Form::ok},
                                       {"panel/title", &T_Form::title},
                                       {"panel/cancel_btn", &T_Form::cancel}};
T_Form::T_Form() : rt::MovieClip("T_Root") { standIns = kFormArt.bind(*this); }
}  // namespace

// A path has to lead to a child, and that child has to be of the kind asked for; ANY skips the
// second test. The wrong-kind message and the missing-child message both give the full path.
TEST_F(ClipTest, TheArtCheckFollowsNestedPathsAndKinds) {
    using K = rt::ArtKind;
    const struct {
        const char* path;
        K kind;
        const char* problem;  // empty when sound
    } cases[] = {
        {"panel/ok_btn", K::BUTTON, ""},
        {"panel/title", K::TEXT, ""},
        {"panel", K::CLIP, ""},
        {"bg", K::ANY, ""},
        {"panel/title", K::CLIP, "T_Root: child 'panel/title' is not a clip"},
        {"panel", K::BUTTON, "T_Root: child 'panel' is not a button"},
        {"bg", K::TEXT, "T_Root: child 'bg' is not a text field"},
        {"panel/nope", K::ANY, "T_Root: no child 'panel/nope' on frame 1"},
        {"bg/inner", K::ANY, "T_Root: no child 'bg/inner' on frame 1"},
    };
    for (const auto& c : cases) {
        auto problems = rt().art().validate("T_Root", {.children = {{c.path, 1, c.kind}}});
        std::vector<std::string> expected;
        // A sound case expects an empty list, so nothing is pushed for it.
        if (*c.problem) expected.push_back(c.problem);
        EXPECT_EQ(problems, expected) << c.path;
    }
    // The contract's own needs go through the same check, and only the one path the art lacks is
    // named.
    EXPECT_EQ(rt().art().validate("T_Root", kFormArt.needs()),
              (std::vector<std::string>{"T_Root: no child 'panel/cancel_btn' on frame 1"}));
}

TEST_F(ClipTest, AContractBindsItsMembersAndStandsInForWhatTheArtLacks) {
    auto form = std::make_shared<T_Form>();
    auto* panel = form->child<rt::MovieClip>("panel");
    ASSERT_NE(panel, nullptr);
    // The bound members are the very objects on the display list, not copies.
    EXPECT_EQ(form->panel, panel);
    EXPECT_EQ(form->ok, panel->getChildByName("ok_btn"));
    EXPECT_EQ(form->title, panel->getChildByName("title"));
    // The missing button is logged once and stands in, off the display list.
    ASSERT_NE(form->cancel, nullptr);
    EXPECT_EQ(form->cancel->parent(), nullptr);
    EXPECT_EQ(form->standIns.size(), 1u);
    EXPECT_TRUE(rt::Log::get().contains("faulty art: 'T_Root' has no child 'panel/cancel_btn'"));
    form->cancel->visible = false;
}

TEST_F(ClipTest, ButtonsBuildTheirLookAndUnknownClassesAreReported) {
    auto btn = rt::make<rt::SimpleButton>("T_Btn");
    ASSERT_NE(btn->child<rt::TextField>("label"), nullptr);
    EXPECT_EQ(btn->child<rt::TextField>("label")->text(), "OK");
    // An unknown class name gives null and a log line, so callers have to check the result.
    EXPECT_EQ(rt::ClassRegistry::get().create("NoSuchClass"), nullptr);
    EXPECT_TRUE(rt::Log::get().contains("unknown class 'NoSuchClass'"));
    // The class is found from the object itself, though the registry only sees it through a base
    // type. The temporary clip lives until the end of this statement, which is long enough for the
    // lookup.
    EXPECT_EQ(rt::classOfObject(rt::make<T_Clip>().get()), rt::classOf<T_Clip>());
    EXPECT_NE(rt::classOf<T_Clip>(), rt::classOf<T_Box>());
}

}  // namespace

// An art text that names a text id shows the app's text for it; without one (or with no lookup)
// it keeps the art's own.
TEST_F(ClipTest, ArtTextsNamingATextIdShowTheAppsText) {
    EXPECT_TRUE(rt().art()
                    .loadText(R"({"symbols": {"T_Said": {"children": [
        {"name": "a", "text": "Art", "textId": "7", "box": [0, 0, 100, 20]},
        {"name": "b", "text": "Own", "textId": "8", "box": [0, 20, 100, 20]},
        {"name": "c", "text": "Plain", "box": [0, 40, 100, 20]}]}}})",
                              "said.json")
                    .empty());
    auto textOf = [](const rt::MovieClip& m, const char* n) { return m.child<rt::TextField>(n)->text(); };
    auto before = rt::make<rt::MovieClip>("T_Said");
    EXPECT_EQ(textOf(*before, "a"), "Art");
    rt().art().textLookup = [](const std::string& id) { return id == "7" ? std::string("Seven") : std::string(); };
    auto after = rt::make<rt::MovieClip>("T_Said");
    EXPECT_EQ(textOf(*after, "a"), "Seven");
    EXPECT_EQ(textOf(*after, "b"), "Own") << "an unknown id keeps the art's text";
    EXPECT_EQ(textOf(*after, "c"), "Plain");
    auto bad = rt().art().loadText(R"({"symbols": {"T_Bad": {"children": [{"text": "x", "textId": 7}]}}})", "bad.json");
    EXPECT_FALSE(bad.empty());
}
