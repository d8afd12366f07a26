#include "minigame/CatNDogRain.h"

#include <cmath>
#include <cstdlib>

#include "analytics/ZefAnalytics.h"
#include "comms/GameSingleton.h"
#include "comms/LocallyStoredData.h"
#include "levels/EpisodeInfo.h"
#include "minigame/MiniGameSettings.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"
#include "utils/random/RandomNumber.h"

namespace {

// Its address, not its value, is the key of the tap listener. A lambda cannot be compared with
// another, so buildFaces and faceEnded name the same listener by this key.
const char kFaceTapTag = 0;

using C = CatNDogRain;
// The rain needs its area and holder, so those stay null when missing and no rain falls.
const rt::ArtContract<CatNDogRain> kArt({{"result_screen", &C::result_screen},
                                         {"gameBG", &C::gameBG, rt::nullWhenMissing},
                                         {"pauseBtn", &C::pauseBtn},
                                         {"pauseScreen", &C::pauseScreen},
                                         {"gameInstructions", &C::gameInstructions},
                                         {"catCount", &C::catCount},
                                         {"dogCount", &C::dogCount},
                                         {"rainHolder", &C::rainHolder, rt::nullWhenMissing},
                                         {"rainMask", &C::rainMask},
                                         {"gameInstructions/startBtn", 1},
                                         {"pauseScreen/resumeBtn", 1},
                                         {"result_screen/cat_count", 1, rt::ArtKind::TEXT},
                                         {"result_screen/dog_count", 1, rt::ArtKind::TEXT},
                                         {"result_screen/cat_multi", 1, rt::ArtKind::TEXT},
                                         {"result_screen/dog_multi", 1, rt::ArtKind::TEXT},
                                         {"result_screen/cat_tap_total", 1, rt::ArtKind::TEXT},
                                         {"result_screen/dog_tap_total", 1, rt::ArtKind::TEXT}},
                                        1);

// The panel is dereferenced without a test, so it must be bound before any part is asked for.
rt::DisplayObject* partOf(const rt::DisplayObjectContainer* panel, const char* name) {
    return rt::lookupChild(*panel, name);
}

void setVisible(rt::DisplayObject* o, bool on) {
    if (o) o->visible = on;
}

// A null field, or a part that is not a text field, fails the cast and is skipped.
void setText(rt::DisplayObject* field, const std::string& text) {
    if (auto* t = dynamic_cast<rt::TextField*>(field)) t->setText(text);
}

// The whole number a count field shows (0 for anything else).
int shownCount(const rt::TextField* field) {
    if (!field) return 0;
    // The whole text must be a number: "12" gives 12, while "12a" stops at the "a" and gives 0, as
    // does an empty text.
    const std::string& s = field->text();
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return (s.empty() || *end) ? 0 : static_cast<int>(v);
}

std::string num(double n) { return ZefAnalytics::numberText(n); }

}  // namespace

CatNDogRain::CatNDogRain() : rt::MovieClip("CatNDogRain") {
    standIns_ = kArt.bind(*this);
    // The set-up waits for this event because init sets the input mode on the stage.
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &CatNDogRain::init);
}

CatNDogRain::~CatNDogRain() {
    if (GameSingleton::instance)
        GameSingleton::instance->removeEventListener(GameSingleton::STOP_MINI_GAME, this, &CatNDogRain::onStopMiniGame);
}

rt::DisplayObject* CatNDogRain::resultPart(const char* name) const { return partOf(result_screen, name); }
rt::DisplayObject* CatNDogRain::startBtn() const { return partOf(gameInstructions, "startBtn"); }
rt::DisplayObject* CatNDogRain::resumeBtn() const { return partOf(pauseScreen, "resumeBtn"); }

void CatNDogRain::init() {
    if (auto* s = stage()) s->inputMode = "touchPoint";
    readSettings();
    prepareStage();
    buildFaces();
    GameSingleton::getInstance()->addEventListener(GameSingleton::STOP_MINI_GAME, this, &CatNDogRain::onStopMiniGame);
}

// Runs before buildFaces in each round, since building the faces counts remaining_cats and
// remaining_dogs down to 0. The total is kept apart in maxDrops: 10 cats and 5 dogs give 15, the
// number of ended falls that closes the round.
void CatNDogRain::readSettings() {
    MiniGameSettings s = readMiniGameSettings(GameSingleton::getInstance()->getMiniGameData());
    remaining_cats = s.cat;
    remaining_dogs = s.dog;
    duration = s.duration;
    interval = s.interval;
    maxDrops = s.cat + s.dog;
    timeLineLite = std::make_unique<rt::TweenTimeline>();
    timeLineLite->onComplete = [this] { timeLineLite->clear(); };
}

// Zeroing the two fields resets the score itself, as tapFace and showResult read it from their
// text. dropCount must return to 0 too, or faceEnded would compare a leftover count with maxDrops.
void CatNDogRain::prepareStage() {
    setText(catCount, "0");
    setText(dogCount, "0");
    dropCount = 0;
    setVisible(rainHolder, true);
    setVisible(pauseBtn, false);
    setVisible(result_screen, false);
    setVisible(pauseScreen, false);
    setVisible(gameInstructions, true);
    if (auto* b = startBtn()) b->addEventListener(rt::Event::CLICK, this, &CatNDogRain::handleStart);
}

void CatNDogRain::buildFaces() {
    catDogArray.clear();
    ranArray.clear();
    for (int i = 0; i < maxDrops; ++i) {
        const bool cat = remaining_cats > 0;
        auto face = rt::make<rt::MovieClip>(cat ? "CatFace" : "DogFace");
        face->setButtonMode(true);
        rt::MovieClip* f = face.get();
        rt::TextField** count = cat ? &catCount : &dogCount;
        face->addEventListener(rt::Event::CLICK, this, &kFaceTapTag,
                               [this, f, count](rt::Event&) { tapFace(f, *count); });
        (cat ? remaining_cats : remaining_dogs) -= 1;
        catDogArray.push_back(std::move(face));
    }
    // Each draw takes one of the faces left, each equally likely: every order is.
    const size_t n = catDogArray.size();
    for (size_t i = 0; i < n; ++i) {
        int at = RandomNumber::randomNumWithin(0, static_cast<double>(catDogArray.size()) - 1);
        ranArray.push_back(catDogArray[at]);
        catDogArray.erase(catDogArray.begin() + at);
    }
}

void CatNDogRain::handleStart() {
    setVisible(gameInstructions, false);
    setVisible(pauseBtn, true);
    if (pauseBtn) pauseBtn->addEventListener(rt::Event::CLICK, this, &CatNDogRain::handlePause);
    rain();
}

void CatNDogRain::rain() {
    if (!rainHolder || !gameBG) return;
    // The range for a face's left edge: a background 800 wide gives 740, so a face 60 wide at the
    // far right ends at 800. A background no wider than a face puts them all at x 0.
    const double w = std::round(gameBG->width()) - FACE_SIZE;
    const double bottom = gameBG->y + gameBG->height();
    for (size_t i = 0; i < ranArray.size(); ++i) {
        rt::MovieClip* face = ranArray[i].get();
        face->x = w > 0 ? rt::Runtime::get().random().next() * w : 0;
        face->y = -FACE_SIZE;
        rainHolder->addChild(ranArray[i]);
        rt::TweenVars v;
        v.y = bottom;
        v.ease = rt::Ease::LINEAR;
        // The tween holds a raw pointer, and ranArray keeps the face alive behind it. On a replay,
        // readSettings replaces the timeline before buildFaces clears that array.
        v.onComplete = [this, face] { faceEnded(face); };
        // Starts are spaced by the interval, whatever the fall time. With 15 faces, 0.75 s apart
        // and 4 s to fall, the last one starts at 10.5 s and lands at 14.5 s.
        timeLineLite->insert(face, static_cast<double>(i) * interval, duration, std::move(v));
    }
    timeLineLite->play();
}

void CatNDogRain::tapFace(rt::MovieClip* face, rt::TextField* count) {
    if (!face->visible) return;  // a tapped face is gone from view and counts once
    // Hidden but not removed: its tween runs on, so the face still reaches faceEnded and is
    // counted there.
    face->visible = false;
    setText(count, std::to_string(shownCount(count) + 1));
}

// Tapped and missed faces both end here, which is why dropCount can be compared with maxDrops to
// find the last one. ranArray still owns the face after it leaves its parent.
void CatNDogRain::faceEnded(rt::MovieClip* face) {
    ++dropCount;
    face->removeEventListener(rt::Event::CLICK, this, &kFaceTapTag);
    if (face->parent()) face->parent()->removeChild(face);
    if (dropCount != maxDrops) return;
    setVisible(rainHolder, false);
    setVisible(pauseBtn, false);
    showResult();
}

// Works out the taps won and offers one way on. With 8 cats at 2 taps and 3 dogs at 1 tap,
// taps_won is 16 - 3 = 13; added to 5 taps left, the total is 18.
void CatNDogRain::showResult() {
    GameSingleton* gs = GameSingleton::getInstance();
    auto multiplier = [gs](const char* key) {
        nlohmann::json v = gs->lsd ? gs->lsd->read(LocallyStoredData::KEY_VALUE, key) : nlohmann::json();
        // A missing store, or a value that is not a number, counts as 0, so that kind of face
        // neither wins nor costs taps.
        return v.is_number() ? v.get<double>() : 0.0;
    };
    const double catMulti = multiplier(CAT_MULTIPLIER);
    const double dogMulti = multiplier(DOG_MULTIPLIER);
    const int cats = shownCount(catCount);
    const int dogs = shownCount(dogCount);
    setText(resultPart("cat_count"), num(cats));
    setText(resultPart("dog_count"), num(dogs));
    setText(resultPart("cat_multi"), num(catMulti) + " TAP");
    setText(resultPart("dog_multi"), num(dogMulti) + " TAP");
    setText(resultPart("cat_tap_total"), num(cats * catMulti));
    setText(resultPart("dog_tap_total"), num(dogs * dogMulti));
    // Dogs only ever cost taps, whatever the sign of their multiplier.
    taps_won = cats * catMulti - std::fabs(dogs * dogMulti);
    setText(resultPart("total_won"), num(taps_won));
    setText(resultPart("old_taps"), num(gs->clickCount));
    setText(resultPart("final_total"), num(gs->clickCount + taps_won));
    // A total of exactly 0 means a replay. The same flag picks the visible button and the one that
    // gets a listener, so the two cannot differ.
    const bool goOn = gs->clickCount + taps_won > 0;
    setVisible(resultPart("continue_btn"), goOn);
    setVisible(resultPart("replay_btn"), !goOn);
    setVisible(resultPart("score_less"), !goOn);
    if (auto* b = resultPart(goOn ? "continue_btn" : "replay_btn"))
        b->addEventListener(rt::Event::CLICK, this, goOn ? &CatNDogRain::handleContinue : &CatNDogRain::handleReplay);
    setVisible(result_screen, true);
}

void CatNDogRain::handleContinue() {
    // Holds the clip until the method returns, since changing the episode or the screen may
    // release it while debug_ is still needed.
    auto keep = self();
    GameSingleton* gs = GameSingleton::getInstance();
    const double total = gs->clickCount + taps_won;
    const int next = gs->currentEpisode() + 1;
    gs->unlockEpisodes(next, total > 0 ? static_cast<int>(total) : 1);
    removeListeners();
    // Episodes count from 0: with 20 of them, going on from 18 opens 19, while going on from 19
    // gives 20, which is out of range and leads home.
    if (next < static_cast<int>(gs->getEpisodeData().size())) {
        gs->loadNextEpisode();
    } else {
        // After the last episode there is none to open: the home screen, not a dead end.
        debug_.show("no episode follows episode " + std::to_string(next) + "; back to the home screen");
        gs->changeScreenTo("HomeScreen");
    }
}

// Repeats the three set-up steps of init in the same order. The stage mode and the STOP_MINI_GAME
// listener stay as they are from the first round.
void CatNDogRain::handleReplay() {
    if (auto* b = resultPart("replay_btn")) b->removeEventListener(rt::Event::CLICK, this, &CatNDogRain::handleReplay);
    readSettings();
    prepareStage();
    buildFaces();
}

void CatNDogRain::handlePause() {
    setVisible(pauseScreen, true);
    if (auto* b = resumeBtn()) b->addEventListener(rt::Event::CLICK, this, &CatNDogRain::handleResume);
    setVisible(pauseBtn, false);
    if (timeLineLite) timeLineLite->pause();
    // Tells onStopMiniGame that its next event should resume the round.
    miniPause = true;
}

void CatNDogRain::handleResume() {
    setVisible(pauseScreen, false);
    if (auto* b = resumeBtn()) b->removeEventListener(rt::Event::CLICK, this, &CatNDogRain::handleResume);
    setVisible(pauseBtn, true);
    if (timeLineLite) timeLineLite->play();
    miniPause = false;
}

// Works as a toggle: one event pauses, the next resumes. While the instructions are visible it
// does nothing, as no face is falling yet and handleResume would bring up the pause button too
// early.
void CatNDogRain::onStopMiniGame() {
    if (gameInstructions && gameInstructions->visible) return;
    if (miniPause) handleResume();
    else handlePause();
}

void CatNDogRain::removeListeners() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &CatNDogRain::init);
    if (auto* b = startBtn()) b->removeEventListener(rt::Event::CLICK, this, &CatNDogRain::handleStart);
    if (auto* b = resultPart("continue_btn"))
        b->removeEventListener(rt::Event::CLICK, this, &CatNDogRain::handleContinue);
    if (pauseBtn) pauseBtn->removeEventListener(rt::Event::CLICK, this, &CatNDogRain::handlePause);
    GameSingleton::getInstance()->removeEventListener(GameSingleton::STOP_MINI_GAME, this,
                                                      &CatNDogRain::onStopMiniGame);
}

RT_REGISTER_CLASS_ART(CatNDogRain, kArt);
