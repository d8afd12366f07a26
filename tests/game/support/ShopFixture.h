/*
 * Puts a test on the game's screens with this area's art checked, then lets it reach the clips of
 * the home screen and compare the toy status held in memory with the stored one. SetUp makes the
 * screens and the HUD; a test then calls loadToys and home as it needs, and toy and box give null
 * while no HomeScreen is shown.
 */
#pragma once
// The screens fixture with this area's art checked, the game's toy list and helpers to
// reach the toys and gift boxes of the home screen.
#include <fstream>
#include <sstream>
#include <string>

#include "clips/shelf/ShelfClips.h"
#include "comms/LocallyStoredData.h"
#include "game/support/ScreensFixture.h"
#include "levels/ToyInfo.h"
#include "runtime/Registry.h"
#include "screens/HomeScreen.h"

namespace shop_test {

class ShopTest : public scr_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Problems in other art files do not fail these tests.
        for (auto& p : runtime->artProblems())
            if (p.find("screens-shop.json") != std::string::npos) ADD_FAILURE() << "art: " << p;
        hostScreens();
        makeHud();
        shellAdNotices();
    }

    // A file that cannot be opened gives an empty string.
    static std::string dataFile(const std::string& name) {
        std::ifstream in(std::string(CATGAME_DATA_DIR) + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void loadToys() { gs->handleToyInfo(parseToysXml(dataFile("toys.xml"))); }
    // n episodes open of 16.
    void openEpisodes(int n) {
        // n must not exceed 16; 3 opens indices 0 to 2.
        std::vector<bool> open(16, false);
        for (int i = 0; i < n; ++i) open[i] = true;
        loadEpisodes(16, open);
    }
    // Changes the list gs holds without storing it; an unknown name changes nothing.
    void setStatus(const std::string& toy, const char* status) {
        for (auto& t : gs->toyList)
            if (t.instance == toy) t.status = status;
    }
    // The bracketed answers tell a missing list, a missing toy and a toy without a status apart.
    std::string storedStatus(const std::string& toy) const {
        auto list = gs->lsd->read(LocallyStoredData::KEY_VALUE, "toys");
        if (!list.is_array()) return "<no list>";
        for (auto& t : list)
            if (t.value("instance", "") == toy) return t.value("status", "<none>");
        return "<absent>";
    }

    HomeScreen* home() {
        gs->changeScreenTo("HomeScreen");
        return shown<HomeScreen>();
    }
    rt::MovieClip* toy(const std::string& name) const {
        auto* h = shown<HomeScreen>();
        return h && h->toys ? h->toys->child<rt::MovieClip>(name) : nullptr;
    }
    rt::MovieClip* box(const std::string& name) const {
        auto* h = shown<HomeScreen>();
        return h && h->gifts ? h->gifts->child<rt::MovieClip>(name) : nullptr;
    }
    // Frames at the runtime's rate.
    void frames(int n) { advance((n * 1000 + rt::Scheduler::FRAME_RATE - 1) / rt::Scheduler::FRAME_RATE + 1); }
};

}  // namespace shop_test
