#include "levels/relay/RelayScene.h"

#include "clips/trigger/SceneClip.h"
#include "levels/scene/SceneTable.h"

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

SceneTable<RelayRow> relayScenes({.file = "levels/relay.json",
                                  .read =
                                      [](RowFields& f, RelayRow& r) {
                                          f.text("clip", r.clip);
                                          if (r.clip.empty()) f.fail("names no clip");
                                      },
                                  .make = [](const RelayRow& r) { return std::make_shared<RelayScene>(r.id, r.clip); },
                                  .needs =
                                      [](const RelayRow& r) {
                                          return artNeeds(0, {{r.clip, 1}});
                                      }});
