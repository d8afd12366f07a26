#include "levels/relay/RelayScene.h"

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
const char* clipOf(const char* id) {
    for (const RelayRow& r : relaySceneRows())
        if (std::string(id) == r.id) return r.clip;
    return "level";
}
}  // namespace

#define RELAY_SCENE(Id)                                                                     \
    class Id final : public RelayScene {                                                    \
    public:                                                                                 \
        Id() : RelayScene(#Id, clipOf(#Id)) {}                                              \
    };                                                                                      \
    static const ::rt::ClassId RT_CAT(relay_scene_reg_, Id) [[maybe_unused]] =              \
        ::rt::ClassRegistry::get().add<Id>(#Id, ::rt::ArtNeeds{.minFrames = 0, .labels = {}, .children = {{clipOf(#Id), 1}}})

RELAY_SCENE(Level6);
RELAY_SCENE(Level39);
RELAY_SCENE(Level42);
RELAY_SCENE(Level43);
RELAY_SCENE(Level44);
RELAY_SCENE(Level45);
RELAY_SCENE(Level46);
RELAY_SCENE(Level51);
RELAY_SCENE(Level52);
RELAY_SCENE(Level53);
RELAY_SCENE(Level54);
