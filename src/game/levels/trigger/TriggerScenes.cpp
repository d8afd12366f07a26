// The twenty trigger scenes: one row each, each registered as a class of its level id.
#include <map>

#include "levels/scene/SceneRows.h"
#include "levels/trigger/TriggerScene.h"

namespace {

using Rule = TriggerSetup::Rule;
using Cat = TriggerSetup::Cat;
using Clearing = TriggerSetup::Clearing;
using T = TriggerSetup::Trigger;

struct Row {
    const char* id;
    TriggerSetup setup;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"Level4", {.clip = "level4", .report = "catFound", .triggers = {T{.name = "birdBtn", .rule = Rule::REPEATABLE}},
                    .cat = Cat::SCENE_SHOW}},
        {"Level13", {.triggers = {T{.name = "bottelBtn"}}, .clearing = Clearing::NEVER}},
        {"Level16", {.triggers = {T{.name = "hornBtn", .rule = Rule::AT_REST}}, .cat = Cat::CLIP_LISTEN,
                     .lost = "kittyLost", .clearing = Clearing::NEVER}},
        {"Level17", {.triggers = {T{.name = "clockBtn", .rule = Rule::REPEATABLE}}, .cat = Cat::SCENE_SHOW,
                     .hideCatInConstructor = true, .clearing = Clearing::NEVER}},
        {"Level19", {.triggers = {T{.name = "ratBtn"}}, .traceReport = "====Kitty Found==="}},
        {"Level20", {.triggers = {T{.name = "woolBtn"}}, .cat = Cat::CLIP_LISTEN}},
        {"Level21", {.triggers = {T{.name = "childBtn", .hideOnTap = true}}, .cat = Cat::CLIP_LISTEN,
                     .traceTrigger = "===child Clicked===", .traceReport = "===Kitty Event ===",
                     .traceFind = "===Kitty Clicked==="}},
        {"Level22", {.triggers = {T{.name = "windowBtn"}}, .cat = Cat::CLIP_LISTEN}},
        {"Level23", {.triggers = {T{.name = "radioBtn", .rule = Rule::REARM_ON_LOST}}, .cat = Cat::CLIP_LISTEN,
                     .lost = "kittyLost"}},
        {"Level24", {.triggers = {T{.name = "doorBtn", .fromFrame = 4}}}},
        {"Level28", {.triggers = {T{.name = "trapClicked", .clipReport = true, .rule = Rule::REPEATABLE}},
                     .cat = Cat::CLIP_LISTEN, .clearing = Clearing::NEVER}},
        {"Level31", {.triggers = {T{.name = "flowerClicked", .clipReport = true, .rule = Rule::REPEATABLE},
                                  T{.name = "girlKitty", .clipReport = true, .rule = Rule::REPEATABLE, .fromFrame = 0,
                                    .fromLabel = "callKitty"}},
                     .cat = Cat::CLIP_LISTEN, .clearing = Clearing::NEVER}},
        {"Level32", {.triggers = {T{.name = "windowBtn"}}, .clearing = Clearing::NEVER}},
        {"Level33", {.triggers = {T{.name = "fanBtn", .switchOn = "fan"},
                                  T{.name = "lightBtn", .fromFrame = 0, .switchOn = "lamp", .keptAfterFind = true}},
                     .clearing = Clearing::NEVER}},
        {"Level34", {.triggers = {T{.name = "windowBtn"},
                                  T{.name = "mirrorBtn", .fromFrame = 0, .fromLabel = "flipMirror",
                                    .armedBy = "activateMirror"}},
                     .clearing = Clearing::NEVER}},
        {"Level41", {.triggers = {T{.name = "bottleBtn", .hideOnTap = true}}, .cat = Cat::SCENE_SHOW}},
        {"Level60", {.triggers = {T{.name = "btn"}}}},
        {"Level61", {.triggers = {T{.name = "switchBtn", .hideOnTap = true}}, .cat = Cat::SCENE_SHOW_LISTEN}},
        {"Level62", {.triggers = {T{.name = "switchBtn"}}}},
        {"Level66", {.triggers = {T{.name = "stickBtn"}}, .clearing = Clearing::NOW}},
    };
    return table;
}

// What a trigger scene needs of its art: the clip, the scene's buttons and cat button.
rt::ArtNeeds needsOf(const char* id) {
    const TriggerSetup* s = triggerSetupOf(id);
    rt::ArtNeeds needs;
    if (!s) return needs;
    needs.children.push_back({s->clip, 1});
    for (const auto& t : s->triggers)
        if (!t.clipReport) needs.children.push_back({t.name, 1});
    if (s->cat != Cat::CLIP_LISTEN) needs.children.push_back({TriggerScene::CAT_BUTTON, 1});
    return needs;
}

}  // namespace

const TriggerSetup* triggerSetupOf(const std::string& levelId) {
    const Row* r = findSceneRow(rows(), levelId);
    return r ? &r->setup : nullptr;
}

const std::vector<std::string>& triggerSceneIds() {
    static const std::vector<std::string> ids = sceneRowIds(rows());
    return ids;
}

namespace {
const bool registered [[maybe_unused]] = registerSceneRows(
    rows(), [](const Row& r) { return r.id; },
    [](const Row& r) { return std::make_shared<TriggerScene>(r.id, r.setup); }, [](const Row& r) { return needsOf(r.id); });
}  // namespace
