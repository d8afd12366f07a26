#pragma once
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

// A level scene whose self-contained clip finds the cat by itself: the clip's "kittyFound"
// is the find, in its standard order.
class RelayScene : public LevelScene {
public:
    static constexpr const char* KITTY_FOUND = "kittyFound";

    RelayScene(const std::string& symbol, std::string clipName);

protected:
    void init() override;
    void onCleared() override { level_ = nullptr; }

private:
    void kittyFound(rt::Event& e);
    void removeAllListener();

    std::string clipName_;
    rt::MovieClip* level_ = nullptr;
};

namespace rt {
class Loader;
}

// The relay scenes that use the mechanism as it stands, one row each of levels/relay.json:
// the level id and its clip.
struct RelayRow {
    std::string id;
    std::string clip;
};
extern SceneTable<RelayRow> relayScenes;
