#include "screens/SettingsScreen.h"

#include "analytics/ZefAnalytics.h"
#include "clips/ui/LabelClips.h"
#include "comms/GameSingleton.h"
#include "comms/LocallyStoredData.h"
#include "localisation/LocalisationHelper.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/GenericPopup.h"

namespace {

rt::GameServices& gameServices() { return *rt::Runtime::get().platform().gameServices; }

// A null field is skipped, so a button without a txt child loses its label and nothing else.
void setText(rt::TextField* field, const std::string& text) {
    if (field) field->setText(text);
}

// Read when the panel opens.
const rt::ArtContract<more_LanguageButton> kLanguageButtonArt{{"txt", 1, rt::ArtKind::TEXT}};

}  // namespace

more_LanguageButton::more_LanguageButton() : rt::MovieClip("more_LanguageButton") {}

rt::TextField* more_LanguageButton::txt() const { return rt::lookupChild<rt::TextField>(*this, "txt"); }

namespace {
const rt::ArtContract<SettingsScreen> kArt{{
    {"settings_txt", &SettingsScreen::settings_txt},
    {"version_txt", &SettingsScreen::version_txt},
    {"close_btn", &SettingsScreen::close_btn},
    {"settings", &SettingsScreen::settings},
    {"languageSet", &SettingsScreen::languageSet},
    {"settings/music_toggle_btn", &SettingsScreen::music_toggle_btn},
    {"settings/google_btn", &SettingsScreen::google_btn},
    {"settings/policy_btn", &SettingsScreen::policy_btn},
    {"settings/language_btn", &SettingsScreen::language_btn},
    {"settings/google_btn/txt", &SettingsScreen::google_txt},
}};
}  // namespace

RT_REGISTER_CLASS_ART(SettingsScreen, kArt);

SettingsScreen::SettingsScreen() : rt::MovieClip("SettingsScreen") {
    standIns_ = kArt.bind(*this);
    GameSingleton* gs = GameSingleton::getInstance();
    auto& device = *rt::Runtime::get().platform().device;

    setText(settings_txt, Localise::getText("52"));
    setText(version_txt, "version:" + device.appVersion() + "\n" +
                             "userid: " + (gs->analytics ? gs->analytics->user_code : std::string()));

    close_btn->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onClose);
    music_toggle_btn->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onMusicToggle);
    google_btn->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onGoogle);
    policy_btn->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onPolicy);

    if (gameServices().isSupported())
        setText(google_txt, Localise::getText(gameServices().isSignedIn() ? "252" : "251"));
    else google_btn->visible = false;

    language_btn->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onLanguageBtn);

    audio_mute = gs->lsd && gs->lsd->read(LocallyStoredData::KEY_VALUE, AUDIO_MUTE) == true;
    if (audio_mute) music_toggle_btn->gotoAndStop(2);

    languageSet->visible = false;
}

SettingsScreen::~SettingsScreen() = default;

more_LanguageButton* SettingsScreen::languageButton(int index) const {
    return languageSet->child<more_LanguageButton>("lang_" + std::to_string(index));
}

void SettingsScreen::onClose(rt::MouseEvent&) {
    // Holds the screen until the handler returns, in case the screen change releases it.
    auto keep = self();
    // With the language panel up, the first close only leaves that panel and the next one leaves
    // the screen.
    if (languagePanel_) {
        returnToSettings();
        return;
    }
    GameSingleton::getInstance()->changeScreenTo("HomeScreen");
}

void SettingsScreen::onMusicToggle(rt::MouseEvent&) {
    GameSingleton* gs = GameSingleton::getInstance();
    // The toggle's frame is the state.
    bool musicOn = music_toggle_btn->currentFrame() == 1;
    // The value written is the state after the tap: on frame 1 the music is on, so true is stored
    // as mute and the toggle goes to frame 2.
    if (gs->lsd) gs->lsd->write(AUDIO_MUTE, musicOn, LocallyStoredData::KEY_VALUE);
    if (musicOn) {
        gs->stopMusic();
        music_toggle_btn->gotoAndStop(2);
    } else {
        gs->playMusic();
        music_toggle_btn->gotoAndStop(1);
    }
}

void SettingsScreen::onGoogle(rt::MouseEvent&) {
    auto& services = gameServices();
    if (!services.isSupported()) return;
    if (services.isSignedIn()) {
        services.showAchievements();
        return;
    }
    // Subscribed before signIn() so that an answer given inside the call is not missed.
    services.addEventListener(rt::GameServices::SIGN_IN_SUCCEEDED, this, &SettingsScreen::onSignInSucceeded);
    services.addEventListener(rt::GameServices::SIGN_IN_FAILED, this, &SettingsScreen::onSignInFailed);
    services.signIn();
}

// Either answer ends the wait for both, so a later attempt starts with no listener left from this
// one.
void SettingsScreen::stopWaitingForSignIn() {
    auto& services = gameServices();
    services.removeEventListener(rt::GameServices::SIGN_IN_SUCCEEDED, this, &SettingsScreen::onSignInSucceeded);
    services.removeEventListener(rt::GameServices::SIGN_IN_FAILED, this, &SettingsScreen::onSignInFailed);
}

void SettingsScreen::onSignInSucceeded(rt::Event&) {
    stopWaitingForSignIn();
    setText(google_txt, Localise::getText("252"));
}

void SettingsScreen::onSignInFailed(rt::Event&) {
    stopWaitingForSignIn();
    GenericPopup::oneGenericPopUpPlease(Localise::getText("254"));
}

void SettingsScreen::onPolicy(rt::MouseEvent&) {
    if (!rt::Runtime::get().platform().device->openURL(rt::setting("privacy_policy_url")))
        GenericPopup::oneGenericPopUpPlease(Localise::getText("248"), Localise::getText("22"));
}

void SettingsScreen::onLanguageBtn(rt::MouseEvent&) {
    const auto& list = LocalisationHelper::languageList;
    if (list.empty()) {
        debug_.show("no language list to offer");
        return;
    }
    int count = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* b = languageButton(static_cast<int>(i));
        if (!b) continue;  // the panel has as many buttons as the shipped list
        setText(b->txt(), list[i].name);
        b->id = list[i].id;
        if (b->id == Localise::user_lang) b->alpha = DIMMED_ALPHA;
        b->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onLanguageChoice);
        b->visible = true;
        ++count;
    }
    // Buttons beyond a shorter list stay out of sight.
    for (int i = static_cast<int>(list.size());; ++i) {
        auto* b = languageButton(i);
        if (!b) break;
        b->visible = false;
    }
    if (count < static_cast<int>(list.size()))
        debug_.show("the language panel shows the first " + std::to_string(count));
    languagePanel_ = true;
    settings->visible = false;
    languageSet->visible = true;
}

void SettingsScreen::onLanguageChoice(rt::MouseEvent& e) {
    auto* chosen = dynamic_cast<more_LanguageButton*>(e.currentTarget());
    if (!chosen) return;
    std::string id = chosen->id;
    Localise::changeLanguage(id);
    for (int i = 0;; ++i) {
        auto* b = languageButton(i);
        if (!b) break;
        // Buttons get one value or the other, so the language chosen before returns to full
        // opacity.
        b->alpha = b->id == id ? DIMMED_ALPHA : 1.0;
    }
    // Gives changeLanguage() 100 ms before the labels are read again; the screen is passed as the
    // timer's owner.
    rt::setTimeout(
        [this] {
            relabel();
            // Texts that have not loaded yet are written again once they have.
            if (!Localise::ready) Localise::setReadyCallBack([this] { relabel(); }, this);
        },
        RELABEL_DELAY_MS, this);
}

// The fields hold plain text that does not follow a language change, so the keys are looked up
// again.
void SettingsScreen::relabel() {
    setText(policy_btn->txt(), Localise::getText("54"));
    setText(language_btn->txt(), Localise::getText("219"));
    setText(settings_txt, Localise::getText("52"));
}

void SettingsScreen::returnToSettings() {
    languageSet->visible = false;
    settings->visible = true;
    // The flag must fall together with the panel, or the next close would come back here instead
    // of leaving the screen.
    languagePanel_ = false;
    language_btn->addEventListener(rt::Event::CLICK, this, &SettingsScreen::onLanguageBtn);
}

RT_REGISTER_CLASS_ART(more_LanguageButton, kLanguageButtonArt);
