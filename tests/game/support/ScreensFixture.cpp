#include "game/support/ScreensFixture.h"

#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "runtime/Registry.h"

namespace {
// A level that is nothing but a tappable backdrop.
class scr_TestLevel : public rt::Sprite {
public:
    scr_TestLevel() {
        graphics().beginFill(0x336699);
        graphics().drawRect(0, 0, 800, 480);
        graphics().endFill();
    }
};
}  // namespace
// Registration lets the episode list name this class as a level id.
RT_REGISTER_CLASS(scr_TestLevel);

namespace scr_test {

const char* const kScreenClasses[] = {"ClickText",
                                      "GenericPopup",
                                      "GamePause",
                                      "TapsFinished",
                                      "GameOver",
                                      "HomeScreen",
                                      "MenuScreen",
                                      "HorizontalFullscreenMenu",
                                      "CustomButton",
                                      "MenuItem_1",
                                      "MenuItem_2",
                                      "MenuItem_9",
                                      "MenuItem_16",
                                      "HintsUsePopup_11",
                                      "yesB_13",
                                      "baadmein_12",
                                      "AskForHelpButton_650",
                                      "toy_not_found_236",
                                      "Policy_btn_2832",
                                      "Language_btn_2834",
                                      "okbutton_2709",
                                      "baadmeincopy_3",
                                      "ranoutoftaps_text_648",
                                      "EP_WinTKU_240",
                                      "TimerText"};

std::string episodesXml(int count, const char* level) {
    std::string xml = "<episodes>";
    for (int i = 0; i < count; ++i) {
        std::string icon = "MenuItem_" + std::to_string(i < 2 ? 1 : i);
        xml += "<episode icon='" + icon + "' taps='" + std::to_string(20 + 10 * i) + "' name='Ep" + std::to_string(i) +
               "' langid='" + std::to_string(36 + i) + "'>";
        xml += std::string("<level id='") + level + "'/><level id='" + level + "'/></episode>";
    }
    return xml + "</episodes>";
}

void ScreensTest::SetUp() {
    GameTest::SetUp();
    // The art of these screens is whole; the rest of the game's art is checked elsewhere.
    for (auto& p : runtime->artProblems())
        if (p.find("screens.json") != std::string::npos) ADD_FAILURE() << "art: " << p;
    for (const char* name : kScreenClasses) {
        auto id = rt::ClassRegistry::get().find(name);
        ASSERT_NE(id, nullptr) << name;
        for (auto& p : runtime->art().validate(name, id->needs)) ADD_FAILURE() << "art: " << p;
    }
    gs = GameSingleton::getInstance();
    gs->stageRef = &runtime->stage();
    events.watch(*gs, {GameEvent::GAME_BEGIN, GameEvent::GAME_END, ScreenEvent::MEOW});
    Localise::init();
    for (int i = 0; i < 100 && !Localise::ready; ++i) advance(10);
    ASSERT_TRUE(Localise::ready) << "the language did not load";
    gs->initOT();
}

void ScreensTest::TearDown() {
    host.reset();
    hud.reset();
    GameTest::TearDown();
}

void ScreensTest::loadEpisodes(int count, const std::vector<bool>& open) {
    gs->configureEpisodes(parseEpisodesXml(episodesXml(count)));
    // The flag at index 0 is ignored: {true, false, true} unlocks episode 2 alone.
    for (size_t i = 1; i < open.size(); ++i)
        if (open[i]) gs->unlockEpisodes(static_cast<int>(i));
}

void ScreensTest::hostScreens() {
    host = rt::make<ContentLoader>();
    // Index 0 puts the host beneath the HUD and the popups, whatever order they are made in.
    runtime->stage().addChildAt(host, 0);
    gs->addEventListener(ScreenEvent::CHANGE_SCREEN, &shellToken, this, [this](rt::Event& e) {
        if (auto* s = e.as<ScreenEvent>()) host->loadObject(s->jumptToScreen);
    });
}

ClickText* ScreensTest::makeHud() {
    hud = rt::make<ClickText>();
    hud->visible = false;  // as the shell keeps it outside play
    runtime->stage().addChild(hud);
    // The game state gets a bare pointer, and hud keeps the object alive until TearDown.
    gs->textField = hud.get();
    return hud.get();
}

void ScreensTest::shellAdNotices() {
    auto& a = ads();
    a.addEventListener(rt::RewardedVideoAds::AVAILABILITY_CHANGED, &shellToken, this, [this](rt::Event& e) {
        if (auto* d = e.as<rt::DataEvent>()) gs->adLoaded = d->data == "true";
    });
    a.addEventListener(rt::RewardedVideoAds::SHOW_FAILED, &shellToken, this, [this](rt::Event&) {
        gs->adFailGenericPopup = GenericPopup::oneGenericPopUpPlease(text("25"), text("22"));
    });
    // The listeners are added before this call, so a notice it raises is not missed.
    a.init("");
    advance(1);
}

void ScreensTest::setAds(rt::SimulatedAds::Mode m) {
    ads().setMode(m);
    advance(1);
    // Set directly as well, so the flag is right even in a test that never called shellAdNotices.
    gs->adLoaded = m != rt::SimulatedAds::Mode::NONE;
}

void ScreensTest::setReward(const char* placement, const std::string& amount) {
    rt::AdPlacement p;
    p.name = placement;
    p.rewardAmount = amount;
    ads().setPlacement(p);
}

std::vector<GenericPopup*> ScreensTest::popups() const {
    std::vector<GenericPopup*> out;
    for (auto& c : runtime->stage().children())
        if (auto* p = dynamic_cast<GenericPopup*>(c.get()); p && p->name == GenericPopup::NAME) out.push_back(p);
    return out;
}

std::string ScreensTest::popupText(int i) const {
    auto list = popups();
    if (list.empty()) return "<none>";
    // A negative index picks the last box, which is the topmost on the stage. Other indexes count
    // from the bottom and must be below the number of boxes.
    return list[i < 0 ? list.size() - 1 : i]->data_txt->text();
}

std::string ScreensTest::popupTitle(int i) const {
    auto list = popups();
    if (list.empty()) return "<none>";
    return list[i < 0 ? list.size() - 1 : i]->title_txt->text();
}

}  // namespace scr_test
