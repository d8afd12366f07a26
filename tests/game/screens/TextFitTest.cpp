// Every text of these screens fits its field in each of the twelve languages, measured
// with the fonts the renderer draws with (the estimate where no font is installed).
#include "clips/more/EndScreenNew_198.h"
#include "clips/ui/LabelClips.h"
#include "game/support/MoreFixture.h"
#include "localisation/LocalisationHelper.h"
#include "runtime/Render.h"
#include "screens/EndScreen.h"
#include "screens/HintStoreScreen.h"
#include "screens/NewEpisodeComplete.h"
#include "screens/SettingsScreen.h"
#include "support/WithFonts.h"

namespace more_test {
namespace {

class TextFitTest : public testsupport::WithFonts<MoreTest> {
protected:
    void expectFit(const rt::DisplayObject* root, const std::string& what) {
        auto bad = unfitTexts(root);
        EXPECT_TRUE(bad.empty()) << what << ": " << ::testing::PrintToString(bad);
    }
};

// Each round loads a language, measures the screens one after another and ends on the home screen,
// so that the next round opens the settings anew in its own language.
TEST_F(TextFitTest, EveryLanguageFitsTheFieldsOfTheseScreens) {
    startWith({1, 1, 1, 1});
    auto& stage = runtime->stage();
    const auto list = LocalisationHelper::languageList;
    ASSERT_EQ(list.size(), 12u);
    for (const auto& lang : list) {
        SCOPED_TRACE(lang.id);
        Localise::changeLanguage(lang.id);
        advance(50);
        ASSERT_TRUE(Localise::ready);

        // Settings: both panels, and the language label with its id.
        game().changeScreenTo("SettingsScreen");
        auto* s = dynamic_cast<SettingsScreen*>(screen());
        ASSERT_NE(s, nullptr);
        expectFit(s, "settings panel");
        tapOn(s->language_btn);
        expectFit(s, "language panel");
        // Choosing a language relabels the open screen, so the panel is measured again after the
        // change and not only when first built.
        tapOn(s->languageButton(0));
        advance(150);
        tapOn(s->close_btn);
        expectFit(s, "settings panel relabelled");
        // The tap above may have chosen another language. Without this line the screens below
        // could be measured in that one, round after round.
        Localise::changeLanguage(lang.id);
        advance(50);

        // The episode-complete screen with either label of its button.
        for (bool loaded : {false, true}) {
            // Set before the screen is made, so that it is built with the matching button label.
            game().adLoaded = loaded;
            auto nec = rt::make<NewEpisodeComplete>();
            nec->gotoAndStop(NewEpisodeComplete::CONTROLS_FRAME);
            // Shown by hand so that its text is measured as well.
            nec->toy_not_found->visible = true;
            expectFit(nec.get(), loaded ? "episode complete, video" : "episode complete");
        }

        // The hint shop with its tile.
        auto shop = rt::make<HintStoreScreen>();
        // The shop is measured while on the stage, then taken off so that it does not lie over
        // what follows.
        stage.addChild(shop);
        expectFit(shop.get(), "hint shop");
        stage.removeChild(shop.get());
        advance(1);

        auto end = rt::make<EndScreen>();
        // The end screen is stopped at this frame first, since only the texts of the current frame
        // can be measured.
        end->endScreen->gotoAndStop(EndScreenNew_198::ARM_FRAME);
        expectFit(end.get(), "end screen");
        game().changeScreenTo("HomeScreen");
        advance(1);
    }
}

TEST_F(MoreTest, TheArtHoldsEverythingTheCodeNames) {
    // Only problems that mention screens-more count here; those of other art don't fail this test.
    for (auto& p : runtime->artProblems()) EXPECT_EQ(p.find("screens-more"), std::string::npos) << p;
    for (const char* name : {"NewEpisodeComplete", "EndScreen", "EndScreenNew_198", "HintStoreScreen", "SettingsScreen",
                             "more_LanguageButton"}) {
        rt::ClassId id = rt::ClassRegistry::get().find(name);
        ASSERT_NE(id, nullptr) << name;
        // Compares the parts a class says it needs with what its art holds; an empty list means
        // that nothing is lacking.
        EXPECT_TRUE(runtime->art().validate(name, id->needs).empty())
            << ::testing::PrintToString(runtime->art().validate(name, id->needs));
    }
    startApp();
    game().changeScreenTo("SettingsScreen");
    auto* s = dynamic_cast<SettingsScreen*>(screen());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->music_toggle_btn, nullptr);
    EXPECT_EQ(s->music_toggle_btn->totalFrames(), 2);
    EXPECT_NE(s->google_btn, nullptr);
    EXPECT_NE(s->policy_btn, nullptr);
    EXPECT_NE(s->language_btn, nullptr);
    // One button for each of the twelve languages, numbered 0 to 11.
    for (int i = 0; i < 12; ++i) EXPECT_NE(s->languageButton(i), nullptr) << i;
}

}  // namespace
}  // namespace more_test
