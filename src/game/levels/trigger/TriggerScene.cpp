#include "levels/trigger/TriggerScene.h"

#include <algorithm>

using Rule = TriggerSetup::Rule;
using Cat = TriggerSetup::Cat;

TriggerScene::TriggerScene(const std::string& symbol, const TriggerSetup& setup) : LevelScene(symbol), setup_(setup) {
    if (!setup_.traceTrigger.empty() || !setup_.traceReport.empty() || !setup_.traceFind.empty()) enableDebug(symbol);
    if (setup_.hideCatInConstructor)
        if (auto* cat = getChildByName(CAT_BUTTON)) cat->visible = false;
}

TriggerScene::~TriggerScene() = default;

void TriggerScene::init() {
    useTouchInput();
    level_ = need<rt::MovieClip>(setup_.clip);
    if (setup_.cat == Cat::SCENE_SHOW || setup_.cat == Cat::SCENE_SHOW_LISTEN) {
        if (auto* cat = need(CAT_BUTTON)) {
            if (!setup_.hideCatInConstructor) cat->visible = false;
            if (setup_.cat == Cat::SCENE_SHOW) listenToCat(cat);
        }
    }
    for (const Trigger& t : setup_.triggers) {
        if (t.armedBy.empty()) {
            armTrigger(t);
        } else if (level_) {
            // The key is the address of armedBy, not of the trigger, so disarmTrigger(), which
            // removes by &t, leaves this listener in place and a later report can arm the trigger
            // again. Capturing t by reference relies on setup_ being const and living as long as
            // the scene.
            level_->addEventListener(t.armedBy, this, &t.armedBy, [this, &t](rt::Event&) { armTrigger(t); });
        }
    }
    if (!level_) return;
    level_->addEventListener(setup_.report, this, &TriggerScene::kittyFound);
    if (!setup_.lost.empty()) level_->addEventListener(setup_.lost, this, &TriggerScene::kittyLost);
}

void TriggerScene::armTrigger(const Trigger& t) {
    auto handler = [this, &t](rt::Event& e) { handleTrigger(t, e); };
    if (t.clipReport) {
        if (level_) level_->addEventListener(t.name, this, &t, handler);
    } else if (auto* btn = need(t.name)) {
        btn->addEventListener(rt::Event::CLICK, this, &t, handler);
    }
}

void TriggerScene::disarmTrigger(const Trigger& t) {
    if (t.clipReport) {
        if (level_) level_->removeEventListener(t.name, this, &t);
    } else if (auto* btn = getChildByName(t.name)) {
        btn->removeEventListener(rt::Event::CLICK, this, &t);
    }
}

void TriggerScene::handleTrigger(const Trigger& t, rt::Event&) {
    // A tap while the clip is on frame 7, say, is dropped before anything is traced or hidden.
    if (t.rule == Rule::AT_REST && (!level_ || level_->currentFrame() != 1)) return;
    trace(setup_.traceTrigger);
    // Clip reports are left armed whatever their rule; the rule defaults to ONE_SHOT, so without
    // this test a report would be answered once only.
    if (!t.clipReport && (t.rule == Rule::ONE_SHOT || t.rule == Rule::REARM_ON_LOST)) disarmTrigger(t);
    if (t.hideOnTap)
        if (auto* btn = getChildByName(t.name)) btn->visible = false;
    if (!level_) return;
    if (!t.switchOn.empty()) {
        if (auto* part = level_->child<rt::MovieClip>(t.switchOn)) part->gotoAndStop(2);
    }
    // The label is tested first because fromFrame defaults to 2 and would otherwise win. With no
    // label and fromFrame 0 the clip stays where it is.
    if (!t.fromLabel.empty()) level_->gotoAndPlay(t.fromLabel);
    else if (t.fromFrame > 0) level_->gotoAndPlay(t.fromFrame);
}

rt::DisplayObject* TriggerScene::catButton() const {
    if (setup_.cat == Cat::CLIP_LISTEN) return level_ ? level_->getChildByName(CAT_BUTTON) : nullptr;
    return getChildByName(CAT_BUTTON);
}

void TriggerScene::kittyFound(rt::Event&) {
    trace(setup_.traceReport);
    rt::DisplayObject* cat = catButton();
    if (!cat) {
        need(setup_.cat == Cat::CLIP_LISTEN ? setup_.clip + "/" + CAT_BUTTON : std::string(CAT_BUTTON));
        return;
    }
    // Only the two kinds hidden at set-up are made visible here; the listening kinds leave the
    // button's visibility alone.
    if (setup_.cat != Cat::SCENE_LISTEN && setup_.cat != Cat::CLIP_LISTEN) cat->visible = true;
    // SCENE_SHOW already listens since init(), so the report only has to reveal its button.
    if (setup_.cat != Cat::SCENE_SHOW) listenToCat(cat);
}

void TriggerScene::listenToCat(rt::DisplayObject* btn) {
    btn->addEventListener(rt::Event::CLICK, this, &TriggerScene::handleKitty);
    // The clip may report more than once, so a button already noted is not added again. An expired
    // entry locks to null and never equals btn.
    for (auto& w : catArmedOn_)
        if (w.lock().get() == btn) return;
    // Held weakly, so this list does not keep a button alive after the art has dropped it.
    catArmedOn_.push_back(std::static_pointer_cast<rt::DisplayObject>(btn->shared_from_this()));
}

void TriggerScene::kittyLost(rt::Event&) {
    for (auto& w : catArmedOn_)
        if (auto btn = w.lock()) btn->removeEventListener(rt::Event::CLICK, this, &TriggerScene::handleKitty);
    catArmedOn_.clear();
    for (const Trigger& t : setup_.triggers)
        if (t.rule == Rule::REARM_ON_LOST) armTrigger(t);
}

void TriggerScene::handleKitty(rt::MouseEvent&) {
    if (!beginFind()) return;
    trace(setup_.traceFind);
    removeAllListener();
    switch (setup_.clearing) {
    case TriggerSetup::Clearing::AFTER_DELAY: clearAfter(CLEAR_DELAY_MS); break;
    case TriggerSetup::Clearing::NOW: removeAllDisplayObjects(); break;
    case TriggerSetup::Clearing::NEVER: break;
    }
    changeLevel();
}

void TriggerScene::removeAllListener() {
    for (auto& w : catArmedOn_)
        if (auto btn = w.lock()) btn->removeEventListener(rt::Event::CLICK, this, &TriggerScene::handleKitty);
    catArmedOn_.clear();
    for (const Trigger& t : setup_.triggers) {
        // keptAfterFind spares only the trigger's own listener; the one that waits for its arming
        // report goes in either case.
        if (!t.keptAfterFind) disarmTrigger(t);
        if (!t.armedBy.empty() && level_) level_->removeEventListener(t.armedBy, this, &t.armedBy);
    }
    if (!level_) return;
    level_->removeEventListener(setup_.report, this, &TriggerScene::kittyFound);
    if (!setup_.lost.empty()) level_->removeEventListener(setup_.lost, this, &TriggerScene::kittyLost);
}

void TriggerScene::removeAllDisplayObjects() { clearNow(); }

void TriggerScene::onCleared() {
    // level_ is a plain pointer that owns nothing, so it must not outlast the cleared children.
    // The handlers test it for null before they use the clip.
    level_ = nullptr;
    catArmedOn_.clear();
}

void TriggerScene::trace(const std::string& line) {
    if (!line.empty()) debug().show(line);
}
