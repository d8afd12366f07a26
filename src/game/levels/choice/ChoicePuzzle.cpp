#include "levels/choice/ChoicePuzzle.h"

#include "levels/scene/SceneTable.h"

#include "clips/trigger/SceneClip.h"
#include "comms/GameSingleton.h"

namespace {

constexpr const char* CAT_CLICKED = "catClicked";
constexpr const char* ROPE_CUT = "ropeCut";
constexpr const char* RESET = "reset";

template <class T, class E> void armTap(rt::DisplayObject* obj, T* owner, void (T::*fn)(E&)) {
    if (obj) obj->addEventListener(rt::Event::CLICK, owner, fn);
}
template <class T, class E> void disarmTap(rt::DisplayObject* obj, T* owner, void (T::*fn)(E&)) {
    if (obj) obj->removeEventListener(rt::Event::CLICK, owner, fn);
}

}  // namespace

// ---- piece ------------------------------------------------------------------------------

PiecePuzzle::PiecePuzzle(const std::string& symbol, int restFrame) : LevelScene(symbol), restFrame_(restFrame) {
    // The puzzle listens to itself: handleBtn dispatches this event on the scene and handleCat
    // answers it.
    addEventListener(CAT_CLICKED, this, &PiecePuzzle::handleCat);
    addFrameScript(1, [this] {
        useTouchInput();
        stop();
        armTap(need("puzzlePiece"), this, &PiecePuzzle::handlePiece);
        armTap(need("catBtn"), this, &PiecePuzzle::handleBtn);
    });
    // Ends the run that handlePiece starts at frame 2. With a rest frame of 5 the timeline plays
    // 2, 3 and 4 and halts on 5.
    addFrameScript(restFrame_, [this] { stop(); });
}

void PiecePuzzle::handlePiece(rt::MouseEvent&) {
    disarmTap(need("puzzlePiece"), this, &PiecePuzzle::handlePiece);
    gotoAndPlay(2);
}

void PiecePuzzle::handleBtn(rt::MouseEvent&) {
    dispatchEvent(std::string(CAT_CLICKED));
    disarmTap(need("catBtn"), this, &PiecePuzzle::handleBtn);
}

void PiecePuzzle::handleCat(rt::Event&) {
    // The listener goes before beginFind is asked, so a refused find is not tried again by a later
    // event.
    removeEventListener(CAT_CLICKED, this, &PiecePuzzle::handleCat);
    if (!beginFind()) return;
    changeLevel();
}

// ---- rope -------------------------------------------------------------------------------

RopePuzzle::RopePuzzle(const std::string& symbol) : LevelScene(symbol) {
    addEventListener(ROPE_CUT, this, &RopePuzzle::ropeCut);
    addFrameScript(1, [this] {
        useTouchInput();
        addEventListener(rt::Event::CLICK, this, &RopePuzzle::ropeClicked);
        stop();
    });
}

void RopePuzzle::ropeClicked(rt::MouseEvent&) {
    dispatchEvent(std::string(ROPE_CUT));
    removeEventListener(rt::Event::CLICK, this, &RopePuzzle::ropeClicked);
}

void RopePuzzle::ropeCut(rt::Event&) {
    removeEventListener(ROPE_CUT, this, &RopePuzzle::ropeCut);
    // movie2 is expected on frame 2, as needsOf states, so the jump must come before the lookup
    // that arms it.
    gotoAndStop(2);
    if (auto* cat = need("movie2")) cat->addEventListener(CAT_CLICKED, this, &RopePuzzle::handleCat);
}

void RopePuzzle::handleCat(rt::Event&) {
    if (!beginFind()) return;
    clearNow();
    changeLevel();
}

// ---- true/false -------------------------------------------------------------------------

TrueFalsePuzzle::TrueFalsePuzzle(const std::string& symbol, Kind kind) : LevelScene(symbol), kind_(kind) {
    addFrameScript(1, [this] { showFrame1(); });
    addFrameScript(2, [this] { showFrame2(); });
    addFrameScript(3, [this] { showFrame3(); });
    // PLAIN arms its buttons here, while CAT_CLIP leaves that to frame 1's script, which arms them
    // each time it runs. handleReset depends on this split.
    if (kind_ == Kind::PLAIN) {
        useTouchInput();
        addBtnListeners();
    }
}

void TrueFalsePuzzle::showFrame1() {
    stop();
    if (kind_ == Kind::CAT_CLIP) {
        useTouchInput();
        addBtnListeners();
    }
}

void TrueFalsePuzzle::showFrame2() {
    stop();
    // The timeline is stopped here, so the clip's event is what leads back to frame 1.
    if (auto* fail = need("movFrame2")) fail->addEventListener(RESET, this, &TrueFalsePuzzle::handleReset);
}

void TrueFalsePuzzle::showFrame3() {
    stop();
    if (kind_ == Kind::CAT_CLIP) {
        if (auto* cat = need("movFrame3")) cat->addEventListener(CAT_CLICKED, this, &TrueFalsePuzzle::handleCat);
    } else {
        armTap(need("movFrame3/catBtn"), this, &TrueFalsePuzzle::handleCat);
    }
}

void TrueFalsePuzzle::addBtnListeners() {
    armTap(need("falseBtn"), this, &TrueFalsePuzzle::handleFalse);
    armTap(need("trueBtn"), this, &TrueFalsePuzzle::handleTrue);
}

void TrueFalsePuzzle::removeBtnListeners() {
    disarmTap(need("falseBtn"), this, &TrueFalsePuzzle::handleFalse);
    disarmTap(need("trueBtn"), this, &TrueFalsePuzzle::handleTrue);
}

void TrueFalsePuzzle::handleFalse(rt::MouseEvent&) {
    // CatPuzzle04 takes the true answer away during the failure; the others keep both.
    if (kind_ == Kind::CAT_CLIP) disarmTap(need("trueBtn"), this, &TrueFalsePuzzle::handleTrue);
    // showFrame2 stops the timeline on arrival, so this play goes no further than the failure
    // frame.
    gotoAndPlay(2);
}

void TrueFalsePuzzle::handleReset(rt::Event&) {
    gotoAndStop(1);
    if (kind_ == Kind::PLAIN) addBtnListeners();  // CatPuzzle04's frame 1 arms them itself
}

void TrueFalsePuzzle::handleTrue(rt::MouseEvent&) {
    // Both answers are disarmed before the jump, so a late tap on falseBtn cannot pull the scene
    // away from the cat's frame.
    removeBtnListeners();
    gotoAndPlay(3);
}

// Must mirror showFrame3: the two kinds attach handleCat to different objects and for different
// events, so each needs its own removal.
void TrueFalsePuzzle::disarmCat() {
    if (kind_ == Kind::CAT_CLIP) {
        if (auto* cat = need("movFrame3")) cat->removeEventListener(CAT_CLICKED, this, &TrueFalsePuzzle::handleCat);
    } else {
        disarmTap(need("movFrame3/catBtn"), this, &TrueFalsePuzzle::handleCat);
    }
}

void TrueFalsePuzzle::handleCat(rt::Event&) {
    disarmCat();
    if (!beginFind()) return;
    meow();
    // CatPuzzle04 ends its level at once, without the find's transition and report.
    if (kind_ == Kind::CAT_CLIP) GameSingleton::getInstance()->loadNextLevel();
    else reportCatFound();
}

// ---- ball then box ----------------------------------------------------------------------

BallBoxPuzzle::BallBoxPuzzle(const std::string& symbol) : LevelScene(symbol) {
    useTouchInput();
    cartMoved = false;
    addBtnListeners();
}

void BallBoxPuzzle::addBtnListeners() {
    armTap(need("movFrame2/ballBtn"), this, &BallBoxPuzzle::moveCart);
    armTap(need("movFrame1/boxBtn"), this, &BallBoxPuzzle::handleBox);
}

void BallBoxPuzzle::moveCart(rt::MouseEvent&) {
    if (auto* cart = need<rt::MovieClip>("movFrame2")) cart->gotoAndPlay(2);
    // Set even when the clip is missing, so the box can still be opened. ballBtn stays armed, and
    // a further tap just replays the cart.
    cartMoved = true;
}

void BallBoxPuzzle::handleBox(rt::MouseEvent&) {
    auto* box = need<rt::MovieClip>("movFrame1");
    if (!box) return;
    // Box, ball, box gives frame 2 with the box still armed, then the cart's move, then frame 3
    // with the cat armed.
    if (!cartMoved) {
        // The wrong box: its clip closes the box again by itself; the box stays armed.
        box->gotoAndPlay(2);
        return;
    }
    disarmTap(need("movFrame1/boxBtn"), this, &BallBoxPuzzle::handleBox);
    box->gotoAndPlay(3);
    // Armed only now, with the box sent to frame 3, so no earlier tap can reach handleCat.
    armTap(need("movFrame1/boxFrame3/catBtn"), this, &BallBoxPuzzle::handleCat);
}

void BallBoxPuzzle::handleCat(rt::MouseEvent&) {
    disarmTap(need("movFrame1/boxFrame3/catBtn"), this, &BallBoxPuzzle::handleCat);
    if (!beginFind()) return;
    clearNow();
    changeLevel();
}

// ---- the rows ---------------------------------------------------------------------------

namespace {

using M = ChoicePuzzleRow::Mechanism;

void readRow(RowFields& f, ChoicePuzzleRow& r) {
    f.pick("mechanism", r.mechanism,
           {{"piece", M::PIECE},
            {"rope", M::ROPE},
            {"true-false", M::TRUE_FALSE},
            {"cat-clip", M::CAT_CLIP},
            {"ball-box", M::BALL_BOX}});
    f.whole("restFrame", r.restFrame, 0);
    if (!f.has("mechanism")) f.fail("names no mechanism");
    else if (r.mechanism == M::PIECE && r.restFrame < 2) f.fail("is a piece puzzle with no rest frame from 2 on");
    else if (r.mechanism != M::PIECE && r.restFrame) f.fail("has a rest frame, which only a piece puzzle has");
}

// What each mechanism needs of the art.
rt::ArtNeeds needsOf(const ChoicePuzzleRow& r) {
    switch (r.mechanism) {
    case M::PIECE:
        return artNeeds(r.restFrame, {{"puzzlePiece", 1}, {"catBtn", 1}, {"puzzlePiece", 2}, {"catBtn", r.restFrame}});
    case M::ROPE: return artNeeds(2, {{"movie2", 2}});
    case M::CAT_CLIP:
    case M::TRUE_FALSE: return artNeeds(3, {{"falseBtn", 1}, {"trueBtn", 1}, {"movFrame2", 2}, {"movFrame3", 3}});
    case M::BALL_BOX: return artNeeds(1, {{"movFrame1", 1}, {"movFrame2", 1}});
    }
    return {};
}

// The mechanism's class for a row.
std::shared_ptr<rt::DisplayObject> makePuzzle(const ChoicePuzzleRow& r) {
    switch (r.mechanism) {
    case M::PIECE: return std::make_shared<PiecePuzzle>(r.id, r.restFrame);
    case M::ROPE: return std::make_shared<RopePuzzle>(r.id);
    case M::CAT_CLIP: return std::make_shared<TrueFalsePuzzle>(r.id, TrueFalsePuzzle::Kind::CAT_CLIP);
    case M::TRUE_FALSE: return std::make_shared<TrueFalsePuzzle>(r.id, TrueFalsePuzzle::Kind::PLAIN);
    case M::BALL_BOX: return std::make_shared<BallBoxPuzzle>(r.id);
    }
    return nullptr;
}

}  // namespace

SceneTable<ChoicePuzzleRow> choicePuzzles(
    {.file = "levels/choice.json", .read = readRow, .make = makePuzzle, .needs = needsOf});
