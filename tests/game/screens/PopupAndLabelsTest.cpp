// The alert box and the label clips.
#include "game/support/ScreensFixture.h"

#include "clips/ui/LabelClips.h"

using namespace scr_test;

namespace {
// Opens alert boxes on the stage and checks how they stack, close and report, then checks the
// texts that small label clips take from the localisation. A box closes in two ways: its OK button
// tells the listeners first and then removes that box, while the static `hide` silently removes
// the oldest. Labels read their text when made and again when `updateLabels` is called, so a
// change of language needs both the loaded table and that call.
class PopupTest : public ScreensTest {};
}  // namespace

TEST_F(PopupTest, OkClosesTheTappedBoxAfterItsListenersRan) {
    auto box = GenericPopup::oneGenericPopUpPlease("message only");
    // With one argument the title falls back to "Alert". The box is centred on the 800 by 480
    // stage and is its last child, so it is drawn over everything else.
    EXPECT_EQ(box->title_txt->text(), "Alert");
    EXPECT_EQ(box->data_txt->text(), "message only");
    EXPECT_DOUBLE_EQ(box->x, 400);
    EXPECT_DOUBLE_EQ(box->y, 240);
    EXPECT_EQ(runtime->stage().getChildAt(runtime->stage().numChildren() - 1), box.get());
    ASSERT_TRUE(GenericPopup::isShown());

    bool upWhileHeard = false;
    std::shared_ptr<GenericPopup> opened;
    // The listener opens another box while the first is still closing. The close must remove the
    // tapped box itself and not simply the newest or oldest, or the second box could vanish with
    // it.
    box->addEventListener(GenericPopup::ON_CLOSE, &shellToken, this, [&](rt::Event&) {
        upWhileHeard = box->onStage();
        opened = GenericPopup::oneGenericPopUpPlease("second", "Title");
    });
    tapOn(box->ok_btn);
    EXPECT_TRUE(upWhileHeard);
    EXPECT_FALSE(box->onStage());
    ASSERT_EQ(popups().size(), 1u) << "the box a listener opened stays";
    EXPECT_EQ(popups()[0], opened.get());
    EXPECT_TRUE(GenericPopup::isShown());
    tapOn(opened->ok_btn);
    EXPECT_FALSE(GenericPopup::isShown());
}

TEST_F(PopupTest, SeveralBoxesStackAndHideClosesTheEarliest) {
    GenericPopup::hide();  // none up: nothing happens
    EXPECT_FALSE(GenericPopup::isShown());
    auto first = GenericPopup::oneGenericPopUpPlease("one");
    auto second = GenericPopup::oneGenericPopUpPlease("two");
    int closes = 0;
    first->addEventListener(GenericPopup::ON_CLOSE, &shellToken, this, [&](rt::Event&) { ++closes; });
    // `hide` takes the box opened first, although the second lies above it. The listener count
    // stays at 0, so code that waits for `ON_CLOSE` does not hear of a box hidden this way.
    GenericPopup::hide();
    EXPECT_FALSE(first->onStage());
    EXPECT_TRUE(second->onStage());
    EXPECT_EQ(closes, 0) << "hide tells nobody";
    EXPECT_TRUE(GenericPopup::isShown());

    auto third = GenericPopup::oneGenericPopUpPlease("three");
    // Tapping works from the top down: the third box goes and leaves the second, the reverse of
    // the order `hide` uses.
    tapOn(third->ok_btn);  // the top one
    EXPECT_TRUE(second->onStage());
    EXPECT_FALSE(third->onStage());
    tapOn(second->ok_btn);
    EXPECT_FALSE(GenericPopup::isShown());
}

TEST_F(PopupTest, BoxStaysAboveAScreenChange) {
    hostScreens();
    auto box = GenericPopup::oneGenericPopUpPlease("stays");
    // Two changes are made, since each puts a new screen on the stage that could cover the box.
    // The box must remain the last child after both.
    gs->changeScreenTo("MenuScreen");
    gs->changeScreenTo("GameOver");
    EXPECT_TRUE(box->onStage());
    EXPECT_EQ(runtime->stage().getChildIndex(box.get()), runtime->stage().numChildren() - 1);
}

TEST_F(PopupTest, LabelsFollowTheLanguageWhenWrittenAgain) {
    // The localisation set up by the fixture is thrown away, so clips made now get the placeholder
    // text and must not fail.
    Localise::resetForTests();
    auto early = rt::make<yesB_13>();
    EXPECT_EQ(early->txt()->text(), Localise::NOT_INITIALISED);
    auto popup = rt::make<HintsUsePopup_11>();
    EXPECT_EQ(popup->txt2->text(), Localise::NOT_INITIALISED);

    Localise::init();
    for (int i = 0; i < 100 && !Localise::ready; ++i) advance(10);
    // Labels made too early are not left with the placeholder for good: writing them again after
    // loading gives the real text. The nested button is updated by itself here.
    early->updateLabels();
    EXPECT_EQ(early->txt()->text(), text("5"));
    popup->no_btn->updateLabels();
    EXPECT_EQ(popup->no_btn->txt()->text(), text("6"));

    Localise::changeLanguage("de");
    for (int i = 0; i < 100 && !(Localise::ready && Localise::user_lang == "de"); ++i) advance(10);
    ASSERT_EQ(Localise::user_lang, "de");
    // The English text is kept so the last check can show a real change. Comparing with
    // `text("5")` alone would also pass if the language had not switched at all.
    std::string before = early->txt()->text();
    early->updateLabels();
    EXPECT_EQ(early->txt()->text(), text("5"));
    EXPECT_NE(early->txt()->text(), before);
}

TEST_F(PopupTest, LabelClipTexts) {
    auto popup = rt::make<HintsUsePopup_11>();
    EXPECT_EQ(popup->txt2->text(), text("65"));
    EXPECT_EQ(popup->count_txt->text(), text("66") + " 2 " + text("68") + "s");
    EXPECT_EQ(popup->txt3->text(), text("67"));
    EXPECT_EQ(rt::make<Language_btn_2834>()->txt()->text(), text("219") + ": " + Localise::user_lang);
    auto won = rt::make<EP_WinTKU_240>();
    EXPECT_EQ(won->child<rt::TextField>("txt1")->text(), text("214"));
    EXPECT_EQ(won->child<rt::TextField>("txt2")->text(), text("215"));
    struct Case {
        std::shared_ptr<LabelClip> clip;
        const char* id;
    } cases[] = {
        {rt::make<AskForHelpButton_650>(), "225"}, {rt::make<toy_not_found_236>(), "216"},
        {rt::make<Policy_btn_2832>(), "54"},       {rt::make<okbutton_2709>(), "1"},
        {rt::make<baadmeincopy_3>(), "8"},         {rt::make<ranoutoftaps_text_648>(), "207"},
    };
    for (auto& c : cases) EXPECT_EQ(c.clip->txt()->text(), text(c.id)) << c.id;
}
