// The five pick scenes (a row of numbered mirrors or doors, one hides the cat; one row each of
// levels/pick.json) and the dice scene Level38.
#include "levels/pick/PickScenes.h"

#include <string>
#include <vector>

#include "clips/pick/PickClips.h"
#include "levels/peek/PeekScene.h"
#include "levels/scene/SceneTable.h"
#include "utils/random/RandomNumber.h"

namespace {

// With a fixed cat this frame is also the one that shows it, since pickFixed() sends each tapped
// clip here.
constexpr int FRAME_EMPTY = 2;  // opened (or broken) without the cat
constexpr int FRAME_CAT = 3;
constexpr int COMPLETION_MS = 1000;

// Gives its numbered clips one shared click handler and settles the cat's number once, at set-up.
// A tap is turned back into a number, and comparing that with the cat's number decides between a
// wrong pick and the find.
class PickScene : public LevelScene {
public:
    explicit PickScene(const PickRow& row) : LevelScene(row.id), row_(row) {}

    // The number of the cat's clip (1 to the count).
    int catNumber() const { return cat_; }

protected:
    void init() override {
        if (!row_.debugTag.empty()) enableDebug(row_.debugTag);
        if (row_.touchInput) useTouchInput();
        // A fixedCat of 4 makes clip 4 the cat each time; 0 leaves the choice to chance.
        cat_ = row_.fixedCat ? row_.fixedCat : RandomNumber::randomNumWithin(1, row_.count);
        if (!row_.fixedCat) debug().show("_ranMc: " + std::to_string(cat_));
        for (int n = 1; n <= row_.count; ++n) {
            auto* clip = need<rt::MovieClip>(nameOf(n));
            // A clip that was not found is stored as null too, so clip n stays at index n - 1 in
            // both lists.
            clips_.push_back(clip);
            tapped_.push_back(false);  // boolVal
            if (!clip) continue;
            debug().show(clip->name);
            clip->addEventListener(rt::Event::CLICK, this, &PickScene::handleClick);
        }
    }

    // Empties the entries but keeps the length, so the lists still match and the loops, which test
    // for null, stay valid.
    void onCleared() override { clips_.assign(clips_.size(), nullptr); }

private:
    std::string nameOf(int n) const { return row_.stem + std::to_string(n); }

    // The clip's number: the part of its name after the underscore.
    int numberOf(const rt::DisplayObject* obj) const {
        // The number comes from the position in the list, not from the name: the clip at index 2
        // gives 3, and an unknown object gives 0.
        for (int n = 1; n <= static_cast<int>(clips_.size()); ++n)
            if (clips_[n - 1] == obj) return n;
        return 0;
    }

    void handleClick(rt::MouseEvent& e) {
        auto* clip = dynamic_cast<rt::MovieClip*>(e.currentTarget());
        int n = numberOf(clip);
        // Both tests are needed: a null clip can match an empty entry of the list and so be given
        // a number.
        if (!clip || !n) return;
        if (!row_.debugTag.empty()) {
            debug().show("ID: " + std::to_string(n));
            debug().show("_ranMc: " + std::to_string(cat_));
        }
        if (row_.fixedCat) return pickFixed(clip, n);
        if (n == cat_) return pickCat(clip);
        // Only a spent clip is marked and disarmed. One that reopens keeps its listener and can be
        // tapped again.
        if (row_.wrong == PickRow::Wrong::SPENT) {
            tapped_[n - 1] = true;
            disarm(clip);
        }
        clip->gotoAndStop(FRAME_EMPTY);
    }

    // The door goes to frame 2 and is spent; the cat's door is the find.
    void pickFixed(rt::MovieClip* clip, int n) {
        clip->gotoAndStop(FRAME_EMPTY);
        disarm(clip);
        // The disarming is passed to standardFind() as a callback, so that the other doors stop
        // answering as part of the find.
        if (n == cat_) standardFind([this] { disarmAll(); });
    }

    // Shows the cat, then either runs the find at once or, in a delayed scene, claims it now and
    // finishes it in complete().
    void pickCat(rt::MovieClip* clip) {
        clip->gotoAndStop(FRAME_CAT);
        if (!row_.delayed) {
            standardFind([this] { disarmAll(); });
            return;
        }
        if (!beginFind()) return;
        // Done before the wait, so that no other clip can be opened during the 1000 ms.
        disarmAll();
        // With five clips, the cat in 3 and clip 1 already spent, this sends 2, 4 and 5 to frame
        // 2. Clip 1 is there already and is left alone.
        if (row_.breakOthers)
            for (size_t i = 0; i < clips_.size(); ++i)
                if (clips_[i] && clips_[i] != clip && !tapped_[i]) clips_[i]->gotoAndStop(FRAME_EMPTY);
        completion_ = after(COMPLETION_MS, [this] { complete(); });
    }

    // Second half of a delayed find; beginFind() and the disarming were already done in pickCat().
    void complete() {
        clearAfter();
        changeLevel();
    }

    void disarm(rt::MovieClip* clip) { clip->removeEventListener(rt::Event::CLICK, this, &PickScene::handleClick); }
    void disarmAll() {
        for (auto* c : clips_)
            if (c) disarm(c);
    }

    const PickRow row_;
    int cat_ = 0;
    std::vector<rt::MovieClip*> clips_;
    std::vector<bool> tapped_;
    rt::TimerId completion_ = 0;
};

// Fills one row and reports at most one of the problems below. A fixedCat of 6 with a count of 5
// is reported, while 5 of 5 is accepted.
void readPickRow(RowFields& f, PickRow& r) {
    f.text("stem", r.stem);
    f.whole("count", r.count, 1);
    f.whole("fixedCat", r.fixedCat, 0);
    f.pick("wrong", r.wrong, {{"spent", PickRow::Wrong::SPENT}, {"reopens", PickRow::Wrong::REOPENS}});
    f.flag("breakOthers", r.breakOthers);
    f.flag("delayed", r.delayed);
    f.flag("touchInput", r.touchInput);
    f.text("debugTag", r.debugTag);
    if (r.stem.empty() || r.count == 0) f.fail("names no clips (a stem and a count)");
    else if (r.fixedCat > r.count)
        f.fail("hides the cat in clip " + std::to_string(r.fixedCat) + " of " + std::to_string(r.count));
}

// Lists the clips by the same rule as nameOf(): a stem of door_ and a count of 3 ask for door_1,
// door_2 and door_3.
rt::ArtNeeds pickNeeds(const PickRow& r) {
    rt::ArtNeeds needs;
    for (int n = 1; n <= r.count; ++n) needs.children.push_back({r.stem + std::to_string(n), 1});
    return needs;
}

// ---- Level38: roll until the cat's face shows, then catch it -----------------------------

constexpr int SURE_ROLL = 6;  // the sixth roll always shows the cat's face
const rt::ArtChild kDice{"dice"};
const rt::ArtChild kDiceBtn{"diceBtn"};

class Level38 final : public LevelScene {
public:
    Level38() : LevelScene("Level38") {}

    int count = 0;  // finished rolls

protected:
    void init() override {
        enableDebug("level38");
        useTouchInput();
        dice_ = need<rt::MovieClip>(kDice);
        btn_ = need(kDiceBtn);
        if (!dice_ || !btn_) return;
        btn_->addEventListener(rt::Event::CLICK, this, &Level38::rollDice);
        dice_->addEventListener("diceAnimStart", this, &Level38::diceAnimStart);
        dice_->addEventListener("animStop", this, &Level38::animStop);
    }

    void onCleared() override {
        dice_ = nullptr;
        btn_ = nullptr;
        face_ = nullptr;
    }

private:
    using Face = lumo_designs__Symbol17copy_1952;

    void rollDice(rt::MouseEvent&) { dice_->gotoAndPlay(2); }

    void diceAnimStart(rt::Event&) {
        face_ = nullptr;  // the roll makes a new face clip
        // Blocks a second roll while the dice are moving; noKitty() gives the button its roll
        // back.
        btn_->removeEventListener(rt::Event::CLICK, this, &Level38::rollDice);
    }

    void animStop(rt::Event&) {
        ++count;
        // Looked up after each roll, because the face clip of the previous roll is gone.
        face_ = need<Face>("dice/dice");
        if (!face_) return;
        // Both listeners go on before showFace(), so an answer sent during that call is not
        // missed.
        face_->addEventListener("kittyFound", this, &Level38::kittyFound);
        face_->addEventListener("noKitty", this, &Level38::noKitty);
        // The roll has been counted already: rolls 1 to 5 draw a face at random, which may be the
        // cat's, and from the sixth on it is the cat's for certain.
        face_->showFace(count >= SURE_ROLL ? Face::CAT_FACE : RandomNumber::randomNumWithin(1, Face::FACES));
    }

    void noKitty(rt::Event&) { btn_->addEventListener(rt::Event::CLICK, this, &Level38::rollDice); }

    void kittyFound(rt::Event&) {
        debug().show("kitty found, converting button to cat click");
        btn_->removeEventListener(rt::Event::CLICK, this, &Level38::rollDice);
        // From here a tap on the button is the catch and no longer starts a roll.
        btn_->addEventListener(rt::Event::CLICK, this, &Level38::catClick);
    }

    void catClick(rt::MouseEvent&) {
        debug().show("cat found, completing level");
        if (!beginFind()) return;
        // Must run before clearAfter(), as dice_ and btn_ are used untested and onCleared() nulls
        // them.
        removeListeners();
        changeLevel();
        clearAfter();
    }

    void removeListeners() {
        dice_->removeEventListener("diceAnimStart", this, &Level38::diceAnimStart);
        dice_->removeEventListener("animStop", this, &Level38::animStop);
        // face_ is null from the start of a roll until its end, and also before the first one.
        if (face_) {
            face_->removeEventListener("kittyFound", this, &Level38::kittyFound);
            face_->removeEventListener("noKitty", this, &Level38::noKitty);
        }
        btn_->removeEventListener(rt::Event::CLICK, this, &Level38::rollDice);
        btn_->removeEventListener(rt::Event::CLICK, this, &Level38::catClick);
    }

    rt::MovieClip* dice_ = nullptr;
    rt::DisplayObject* btn_ = nullptr;
    Face* face_ = nullptr;
};
RT_REGISTER_CLASS_ART(Level38, rt::ArtContract<Level38>({kDice, kDiceBtn}, 1));

}  // namespace

SceneTable<PickRow> pickScenes({.file = "levels/pick.json",
                                .read = readPickRow,
                                .make = [](const PickRow& r) { return std::make_shared<PickScene>(r); },
                                .needs = pickNeeds});
