#include "levels/relay/RelayScene.h"

#include "levels/scene/SceneRows.h"

#include <vector>

RelayScene::RelayScene(const std::string& symbol, std::string clipName)
    : LevelScene(symbol), clipName_(std::move(clipName)) {}

void RelayScene::init() {
    level_ = need<rt::MovieClip>(clipName_);
    if (level_) level_->addEventListener(KITTY_FOUND, this, &RelayScene::kittyFound);
}

void RelayScene::kittyFound(rt::Event&) {
    standardFind([this] { removeAllListener(); });
}

void RelayScene::removeAllListener() {
    if (level_) level_->removeEventListener(KITTY_FOUND, this, &RelayScene::kittyFound);
}

const std::vector<RelayRow>& relaySceneRows() {
    static const std::vector<RelayRow> rows = {
        {"Level6", "level6"}, {"Level39", "level"}, {"Level42", "level"}, {"Level43", "level"},
        {"Level44", "level"}, {"Level45", "level"}, {"Level46", "level"}, {"Level51", "level"},
        {"Level52", "level"}, {"Level53", "level"}, {"Level54", "level"},
    };
    return rows;
}

namespace {
const bool registered [[maybe_unused]] = registerSceneRows(
    relaySceneRows(), [](const RelayRow& r) { return r.id; },
    [](const RelayRow& r) { return std::make_shared<RelayScene>(r.id, r.clip); },
    [](const RelayRow& r) { return rt::ArtNeeds{.minFrames = 0, .labels = {}, .children = {{r.clip, 1}}}; });
}  // namespace
