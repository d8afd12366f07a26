// The settings screen as the player reaches it from the home screen.
#include "clips/ui/LabelClips.h"
#include "events/ScreenEvent.h"
#include "game/support/MoreFixture.h"
#include "localisation/LocalisationHelper.h"
#include "screens/HomeScreen.h"
#include "screens/SettingsScreen.h"

namespace more_test {
namespace {

// Opens the settings from the home screen, taps their buttons and checks the labels on screen, the
// values in the store and the calls that reach the simulated platform. The screen reads the stored
// and platform state when it opens, so tests set that state first or close and open the screen
// again to see it. Pointers to the screen are good for one visit only. The settings and the
// language list are two panels of the same screen, and one of them is visible at a time.
class SettingsTest : public MoreTest {
protected:
    // The home button is used where there is one, which is the player's own way in; otherwise the
    // shell is asked for the screen directly. Null comes back if another screen ends up showing.
    SettingsScreen* open() {
        auto* home = dynamic_cast<HomeScreen*>(screen());
        if (home && home->settings_btn) tapOn(home->settings_btn);
        else game().changeScreenTo("SettingsScreen");
        advance(20);
        return dynamic_cast<SettingsScreen*>(screen());
    }
    rt::SimulatedGameServices& services() { return *runtime->platform().gameServices; }
    static std::string textOf(rt::DisplayObject* o) {
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(o);
        auto* t = c ? c->child<rt::TextField>("txt") : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST_F(SettingsTest, MusicToggleWritesTheStoreAndSwitchesTheMusic) {
    startApp();
    SettingsScreen* s = open();
    ASSERT_NE(s, nullptr);
    // Nothing is stored until the first tap, and the missing value counts as not muted. Frame 1 of
    // the button means music on, frame 2 muted.
    EXPECT_TRUE(stored("audio_mute").is_null());
    EXPECT_FALSE(s->audio_mute);
    EXPECT_EQ(s->music_toggle_btn->currentFrame(), 1);
    EXPECT_FALSE(s->music_toggle_btn->isPlaying());
    seen.clear();
    tapOn(s->music_toggle_btn);
    EXPECT_EQ(stored("audio_mute"), true);
    EXPECT_EQ(count(ScreenEvent::STOP_MUSIC), 1);
    EXPECT_EQ(s->music_toggle_btn->currentFrame(), 2);
    // The wait shows that the button stays on its frame and does not play on as an animation
    // would.
    advance(500);
    EXPECT_EQ(s->music_toggle_btn->currentFrame(), 2);
    tapOn(s->music_toggle_btn);
    EXPECT_EQ(stored("audio_mute"), false);
    EXPECT_EQ(count(ScreenEvent::PLAY_MUSIC), 1);
    EXPECT_EQ(s->music_toggle_btn->currentFrame(), 1);
    EXPECT_FALSE(runtime->sound().history().empty());
    // `rfind` at position 0 checks that the latest sound entry starts with "play", so the event
    // has really reached the sound system.
    EXPECT_EQ(runtime->sound().history().back().rfind("play", 0), 0u) << runtime->sound().history().back();
    // This third tap leaves the setting at muted, so that the next visit has something other than
    // the default to show.
    tapOn(s->music_toggle_btn);

    // The next visit shows the stored setting.
    tapOn(s->close_btn);
    ASSERT_EQ(screenName(), "HomeScreen");
    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->audio_mute);
    EXPECT_EQ(s->music_toggle_btn->currentFrame(), 2);
    // Muted: the shell plays no music when asked to.
    runtime->sound().clearHistory();
    game().playMusic();
    for (auto& h : runtime->sound().history()) EXPECT_EQ(h.rfind("play", 0), std::string::npos) << h;
}

TEST_F(SettingsTest, LanguagePanelListsTheLanguagesAndAChoiceRelabelsTheScreen) {
    startApp();
    SettingsScreen* s = open();
    ASSERT_NE(s, nullptr);
    const std::string english219 = Localise::getText("219");
    const std::string signIn = textOf(s->google_btn);
    const std::string version = s->version_txt->text();
    EXPECT_EQ(s->settings_txt->text(), Localise::getText("52"));
    EXPECT_EQ(s->language_btn->txt()->text(), english219 + ": en");
    EXPECT_EQ(version, "version:" + runtime->platform().device->appVersion() +
                           "\nuserid: " + runtime->platform().deviceId->deviceId());
    EXPECT_FALSE(s->languageSet->visible);

    tapOn(s->language_btn);
    ASSERT_TRUE(s->languagePanelShown());
    EXPECT_TRUE(s->languageSet->visible);
    EXPECT_FALSE(s->settings->visible);
    const auto& list = LocalisationHelper::languageList;
    ASSERT_EQ(list.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        auto* b = s->languageButton(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->txt()->text(), list[i].name);
        EXPECT_EQ(b->id, list[i].id);
        EXPECT_DOUBLE_EQ(b->alpha, i == 0 ? 0.5 : 1.0) << list[i].id;
    }

    tapOn(s->languageButton(3));  // German
    EXPECT_EQ(Localise::user_lang, "de");
    EXPECT_EQ(stored("user_lang", "test"), "de");
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(s->languageButton(i)->alpha, i == 3 ? 0.5 : 1.0) << i;
    advance(120);
    EXPECT_EQ(s->settings_txt->text(), "Einstellungen");
    EXPECT_EQ(s->policy_btn->txt()->text(), Localise::getText("54"));
    EXPECT_EQ(s->language_btn->txt()->text(), "Sprache");
    EXPECT_EQ(textOf(s->google_btn), signIn);  // not relabelled
    EXPECT_EQ(s->version_txt->text(), version);
    EXPECT_TRUE(s->languagePanelShown());

    // The dimmed button stays armed: choosing it again loads German again.
    tapOn(s->languageButton(3));
    advance(120);
    EXPECT_EQ(Localise::user_lang, "de");
    EXPECT_TRUE(Localise::ready);

    tapOn(s->close_btn);
    EXPECT_FALSE(s->languagePanelShown());
    EXPECT_TRUE(s->settings->visible);
    EXPECT_FALSE(s->languageSet->visible);
    EXPECT_EQ(screenName(), "SettingsScreen");
    tapOn(s->close_btn);
    ASSERT_EQ(screenName(), "HomeScreen");
    s = open();
    EXPECT_EQ(s->language_btn->txt()->text(), "Sprache: de");
}

TEST_F(SettingsTest, ALanguageOutsideTheListDimsNoButton) {
    startApp();
    SettingsScreen* s = open();
    // The code is set directly, without loading anything, to give a value that no entry in the
    // list has. The panel must still open, with all 12 buttons at full strength.
    Localise::user_lang = "xx";
    tapOn(s->language_btn);
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(s->languageButton(i)->alpha, 1.0) << i;
}

TEST_F(SettingsTest, WithoutALanguageListTheLanguageButtonDoesNothing) {
    startApp();
    SettingsScreen* s = open();
    // The list is emptied while the screen is already open, so the check has to happen at the tap.
    // An empty panel must not replace the settings.
    LocalisationHelper::languageList.clear();
    tapOn(s->language_btn);
    EXPECT_FALSE(s->languagePanelShown());
    EXPECT_TRUE(s->settings->visible);
    EXPECT_FALSE(s->languageSet->visible);
}

TEST_F(SettingsTest, GameServicesButtonSignsInOrShowsTheAchievements) {
    startApp();
    // Not supported: hidden.
    services().supported = false;
    // The support flag is set before opening, as the screen decides then whether the button is
    // visible. This is why each part of the test closes the screen and opens it again.
    SettingsScreen* s = open();
    EXPECT_FALSE(s->google_btn->visible);
    tapOn(s->close_btn);

    // Signed in: text 252, a tap shows the achievements.
    services().supported = true;
    services().signedIn = true;
    s = open();
    EXPECT_TRUE(s->google_btn->visible);
    EXPECT_EQ(textOf(s->google_btn), Localise::getText("252"));
    tapOn(s->google_btn);
    EXPECT_EQ(services().achievementsShown, 1);
    tapOn(s->close_btn);

    // Not signed in, the sign-in fails: the alert, the button keeps 251, the shell stores the refusal.
    services().signedIn = false;
    services().signInSucceeds = false;
    s = open();
    EXPECT_EQ(textOf(s->google_btn), Localise::getText("251"));
    // Attempts are counted from here, since a sign-in may already have been tried before this tap.
    int attempts = services().signInAttempts;
    tapOn(s->google_btn);
    advance(50);
    EXPECT_EQ(services().signInAttempts, attempts + 1);
    // Each popup is listed as title, bar and message, so "Alert|" means that the default title is
    // used. Comparing the whole list also rules out a second box.
    EXPECT_EQ(popupTexts(), std::vector<std::string>{"Alert|" + Localise::getText("254")});
    EXPECT_EQ(textOf(s->google_btn), Localise::getText("251"));
    EXPECT_EQ(stored("gSigninDenied"), "true");
    runtime->back();  // closes the alert first
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_EQ(screenName(), "SettingsScreen");

    // It succeeds: text 252; the stored refusal stays.
    services().signInSucceeds = true;
    // The tap comes on the same visit as the failure, so the button must still work after a
    // refused sign-in. Its label changes from 251 to 252 without the screen being opened again.
    tapOn(s->google_btn);
    advance(50);
    EXPECT_EQ(textOf(s->google_btn), Localise::getText("252"));
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_EQ(stored("gSigninDenied"), "true");
}

TEST_F(SettingsTest, PolicyButtonOpensThePageOrSaysItCannot) {
    startApp();
    SettingsScreen* s = open();
    auto& device = *runtime->platform().device;
    // The number of opened pages is taken first, so only pages opened by this button count.
    size_t opened = device.opened.size();
    tapOn(s->policy_btn);
    ASSERT_EQ(device.opened.size(), opened + 1);
    EXPECT_EQ(device.opened.back(), rt::setting("privacy_policy_url"));
    EXPECT_TRUE(popupTexts().empty());

    // The address is read at each tap, so the new value takes effect while the screen is open. A
    // `file:` address must not reach the device; the player gets one alert with title 22 and
    // message 248 instead.
    runtime->settings().set("privacy_policy_url", "file:///etc/passwd");
    tapOn(s->policy_btn);
    EXPECT_EQ(device.opened.size(), opened + 1);
    EXPECT_EQ(popupTexts(), std::vector<std::string>{Localise::getText("22") + "|" + Localise::getText("248")});
}

TEST_F(SettingsTest, BackKeyLeadsHomeFromEitherPanel) {
    startApp();
    for (bool languagePanel : {false, true}) {
        SCOPED_TRACE(languagePanel ? "language panel" : "settings panel");
        SettingsScreen* s = open();
        ASSERT_NE(s, nullptr);
        // From the language list the back key goes straight home, unlike the close button, which
        // stops at the settings panel first.
        if (languagePanel) tapOn(s->language_btn);
        runtime->back();
        advance(20);
        EXPECT_EQ(screenName(), "HomeScreen");
    }
}

}  // namespace
}  // namespace more_test
