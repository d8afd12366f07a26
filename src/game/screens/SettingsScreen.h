#pragma once
#include <string>
#include <vector>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

class Policy_btn_2832;
class Language_btn_2834;

// A button of the language panel: the language's name in txt and its id.
class more_LanguageButton : public rt::MovieClip {
public:
    more_LanguageButton();
    rt::TextField* txt() const;
    std::string id;
};

// The settings screen: music on and off, the language, game services, the privacy policy,
// the version and user id, and back to the home screen. Two panels, one shown at a time:
// the settings panel and the language panel.
class SettingsScreen : public rt::MovieClip {
public:
    static constexpr const char* AUDIO_MUTE = "audio_mute";
    static constexpr int RELABEL_DELAY_MS = 100;
    static constexpr double DIMMED_ALPHA = 0.5;

    SettingsScreen();
    ~SettingsScreen() override;

    // Editor children.
    rt::TextField* settings_txt = nullptr;
    rt::TextField* version_txt = nullptr;
    rt::DisplayObject* close_btn = nullptr;
    rt::MovieClip* settings = nullptr;
    rt::MovieClip* languageSet = nullptr;
    // Children of the settings panel.
    rt::MovieClip* music_toggle_btn = nullptr;
    rt::MovieClip* google_btn = nullptr;
    rt::TextField* google_txt = nullptr;  // google_btn's label
    Policy_btn_2832* policy_btn = nullptr;
    Language_btn_2834* language_btn = nullptr;

    // The stored music setting, as read when the screen was made.
    bool audio_mute = false;

    bool languagePanelShown() const { return languagePanel_; }
    // The language panel's button for an index of the language list, or nullptr.
    more_LanguageButton* languageButton(int index) const;

private:
    void onClose(rt::MouseEvent& e);
    void onMusicToggle(rt::MouseEvent& e);
    void onGoogle(rt::MouseEvent& e);
    void onPolicy(rt::MouseEvent& e);
    void onLanguageBtn(rt::MouseEvent& e);
    void onLanguageChoice(rt::MouseEvent& e);
    void onSignInSucceeded(rt::Event& e);
    void onSignInFailed(rt::Event& e);
    void stopWaitingForSignIn();
    void returnToSettings();
    void relabel();

    bool languagePanel_ = false;
    Debug debug_{"settings", true};
    rt::ArtStandIns standIns_;
};
