#pragma once
// Level scenes inside the running game: one test episode of the given level ids, played in
// the real shell, sequencer and level host.
#include <string>
#include <vector>

#include "comms/GameSingletonConfig.h"
#include "display/ContentLoader.h"
#include "game/support/CoreFixture.h"
#include "levels/EpisodeInfo.h"
#include "screens/GameScreen.h"

namespace core_test {

class InPlayTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startApp();
    }
    // One episode of these levels, in this order, with this budget.
    void play(const std::vector<std::string>& levels, int taps) {
        std::string xml = "<episodes><episode id=\"0\" langid=\"58\" icon=\"MenuItem_1\" taps=\"" +
                          std::to_string(taps) + "\" name=\"E\">";
        for (const auto& l : levels) xml += "<level id=\"" + l + "\"/>";
        xml +=
            "</episode><episode id=\"1\" langid=\"36\" icon=\"MenuItem_1\" taps=\"9\" name=\"F\">"
            "<level id=\"core_TestLevel\"/></episode></episodes>";
        EpisodesFile f = parseEpisodesXml(xml);
        ASSERT_TRUE(f.ok()) << f.error;
        game().configureEpisodes(f);
        game().startFromEpisode(0);
        advance(20);
    }
    // The level scene inside the game screen.
    rt::MovieClip* scene() const {
        auto* gameScreen = dynamic_cast<GameScreen*>(screen());
        if (!gameScreen || !gameScreen->contentLoader) return nullptr;
        return dynamic_cast<rt::MovieClip*>(gameScreen->contentLoader->content());
    }
    void tapScene(const std::string& path) {
        ASSERT_TRUE(scene());
        auto* obj = scene()->findPath(path);
        ASSERT_TRUE(obj) << path;
        tapOn(obj);
    }
    void ticks(int n) { advance(n * 1000 / 24 + 1); }
};

}  // namespace core_test
