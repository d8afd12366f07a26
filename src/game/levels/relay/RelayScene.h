#pragma once
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"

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

// The level ids of the relay scenes that use the mechanism as it stands, and their clips.
struct RelayRow {
    const char* id;
    const char* clip;
};
const std::vector<RelayRow>& relaySceneRows();
