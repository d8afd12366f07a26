// The trigger scenes: one row each in data/levels/trigger.json, each registered as a class of
// its level id.
#include "levels/scene/SceneTable.h"
#include "levels/trigger/TriggerScene.h"

namespace {

using Rule = TriggerSetup::Rule;
using Cat = TriggerSetup::Cat;
using Clearing = TriggerSetup::Clearing;

void readTrigger(RowFields& f, TriggerSetup::Trigger& t) {
    f.text("name", t.name);
    f.flag("clipReport", t.clipReport);
    f.pick("rule", t.rule,
           {{"one-shot", Rule::ONE_SHOT},
            {"repeatable", Rule::REPEATABLE},
            {"at-rest", Rule::AT_REST},
            {"rearm-on-lost", Rule::REARM_ON_LOST}});
    f.flag("hideOnTap", t.hideOnTap);
    f.whole("fromFrame", t.fromFrame, 0);
    f.text("fromLabel", t.fromLabel);
    f.text("switchOn", t.switchOn);
    f.text("armedBy", t.armedBy);
    f.flag("keptAfterFind", t.keptAfterFind);
    if (t.name.empty()) f.fail("names no button or report");
    else if (t.clipReport && t.hideOnTap) f.fail("hides a report of the clip at its tap");
}

void readRow(RowFields& f, TriggerRow& r) {
    TriggerSetup& s = r.setup;
    f.text("clip", s.clip);
    f.text("report", s.report);
    f.each("triggers", [&s](RowFields& t) {
        s.triggers.push_back({});
        readTrigger(t, s.triggers.back());
    });
    f.pick("cat", s.cat,
           {{"scene-listen", Cat::SCENE_LISTEN},
            {"scene-show", Cat::SCENE_SHOW},
            {"scene-show-listen", Cat::SCENE_SHOW_LISTEN},
            {"clip-listen", Cat::CLIP_LISTEN}});
    f.flag("hideCatInConstructor", s.hideCatInConstructor);
    f.text("lost", s.lost);
    f.pick("clearing", s.clearing,
           {{"after-delay", Clearing::AFTER_DELAY}, {"now", Clearing::NOW}, {"never", Clearing::NEVER}});
    f.text("traceTrigger", s.traceTrigger);
    f.text("traceReport", s.traceReport);
    f.text("traceFind", s.traceFind);
    if (s.clip.empty() || s.report.empty()) f.fail("names no clip or no report");
    else if (s.triggers.empty()) f.fail("has no trigger");
    else if (s.hideCatInConstructor && s.cat != Cat::SCENE_SHOW && s.cat != Cat::SCENE_SHOW_LISTEN)
        f.fail("hides a cat button that it arms by listening");
}

// What a trigger scene needs of its art: the clip, the scene's buttons and cat button.
rt::ArtNeeds needsOf(const TriggerSetup& s) {
    rt::ArtNeeds needs;
    needs.children.push_back({s.clip, 1});
    // Triggers that are clip reports add nothing, being events and not children, and a CLIP_LISTEN
    // cat sits inside the clip, not in the scene. One button trigger with the default cat gives
    // three entries: the clip, the button and kittyBtn.
    for (const auto& t : s.triggers)
        if (!t.clipReport) needs.children.push_back({t.name, 1});
    if (s.cat != Cat::CLIP_LISTEN) needs.children.push_back({TriggerScene::CAT_BUTTON, 1});
    return needs;
}

}  // namespace

SceneTable<TriggerRow> triggerScenes(
    {.file = "levels/trigger.json",
     .read = readRow,
     .make = [](const TriggerRow& r) { return std::make_shared<TriggerScene>(r.id, r.setup); },
     .needs = [](const TriggerRow& r) { return needsOf(r.setup); }});
