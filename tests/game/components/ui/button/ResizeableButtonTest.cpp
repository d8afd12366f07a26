// The resizeable text buttons: width from the label, the press offset, disabling, re-arrival.
#include "components/ui/button/GenericButtonBlack.h"
#include "components/ui/button/GenericButtonWhite.h"
#include "game/support/CoreFixture.h"

namespace {

// Every byte of a label is 13 px wide, so "ab" measures 26 (30 with the field's gutter).
class FixedMetrics : public rt::TextMetrics {
public:
    // Counts bytes, not characters, and ignores the font arguments, so the expected widths do not
    // depend on an installed font.
    double width(const std::string& utf8, double, bool) override { return 13.0 * utf8.size(); }
};

// Each test below runs once per button class in Variants. The fixture counts the clicks that the
// button dispatches and measures how far its parts move from a remembered place.
template <class Button> class ResizeableButtonTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        core_test::CoreTest::SetUp();
        // The fixed metrics go in before the button exists, so that whatever it measures from its
        // creation on uses 13 px per byte.
        rt::TextMetrics::install(&metrics);
        button = rt::make<Button>();
        button->name = "okButton";
        button->addEventListener(GenericResizeableButton::BUTTON_CLICKED, owner.get(), &clicksTag,
                                 [this](rt::Event&) { ++clicks; });
    }
    void TearDown() override {
        // The metrics object is a member of this fixture and dies with it, so the global pointer
        // to it has to be cleared first.
        rt::TextMetrics::install(nullptr);
        core_test::CoreTest::TearDown();
    }
    void addToStage() { runtime->stage().addChild(button); }
    // Worked out afresh from the current stage bounds on each call, so it stays on the button
    // after a label changes its width or a press moves its content.
    rt::Point centre() const {
        rt::Rect b = button->getBounds(&runtime->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void press() { runtime->stage().pointerDown(centre().x, centre().y); }
    void release() { runtime->stage().pointerUp(centre().x, centre().y); }
    void tapButton() { press(), release(); }
    // Where background and label sit, relative to where the art put them.
    std::pair<double, double> bgShift() const { return {button->bg->x - bgX, button->bg->y - bgY}; }
    std::pair<double, double> txtShift() const { return {button->txt->x - txtX, button->txt->y - txtY}; }
    // Call this after setting the label and before pressing. The shifts are differences from these
    // stored places, so without it they would be measured from 0.
    void keepArtPlaces() { bgX = button->bg->x, bgY = button->bg->y, txtX = button->txt->x, txtY = button->txt->y; }

    FixedMetrics metrics;
    std::shared_ptr<Button> button;
    std::shared_ptr<rt::Object> owner = std::make_shared<rt::Object>();
    int clicks = 0;
    char clicksTag = 0;
    double bgX = 0, bgY = 0, txtX = 0, txtY = 0;
};

using Variants = ::testing::Types<GenericButtonBlack, GenericButtonWhite>;
TYPED_TEST_SUITE(ResizeableButtonTest, Variants);

// Width is 13 per byte plus 4 for the gutter plus 50: "ab" is 26 + 4 + 50 = 80, "Continue" is 104
// + 4 + 50 = 158, and an empty label still gives 54.
TYPED_TEST(ResizeableButtonTest, BackgroundIsTheLabelWidthPlus50AndStaysInPlace) {
    this->addToStage();
    const double x = this->button->bg->x;
    for (auto [label, width] : std::vector<std::pair<std::string, double>>{{"ab", 80}, {"Continue", 158}, {"", 54}}) {
        this->button->setButtonText(label);
        EXPECT_EQ(this->button->txt->text(), label);
        EXPECT_DOUBLE_EQ(this->button->bg->width(), width) << label;
        EXPECT_DOUBLE_EQ(this->button->bg->x, x);
    }
}

TYPED_TEST(ResizeableButtonTest, PressSinksBy5AndTheTapBringsItBackAndDispatchesOnce) {
    this->addToStage();
    this->button->setButtonText("Go");
    this->keepArtPlaces();
    this->press();
    EXPECT_EQ(this->bgShift(), std::make_pair(5.0, 5.0));
    EXPECT_EQ(this->txtShift(), std::make_pair(5.0, 5.0));
    // The click belongs to the completed tap, so the press alone must not count.
    EXPECT_EQ(this->clicks, 0);
    this->release();
    EXPECT_EQ(this->bgShift(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(this->txtShift(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(this->clicks, 1);
    // A press released off the button brings no tap, and the content comes back all the same.
    this->press();
    this->runtime->stage().pointerUp(700, 400);
    EXPECT_EQ(this->bgShift(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(this->clicks, 1);
}

TYPED_TEST(ResizeableButtonTest, DisabledIgnoresPressAndTapAndArmingTwiceStillDispatchesOnce) {
    this->addToStage();
    this->button->setButtonText("Go");
    this->keepArtPlaces();
    this->button->disableButton();
    // The button has to report itself disabled as well as look it, at half alpha.
    EXPECT_TRUE(this->button->disabled());
    EXPECT_DOUBLE_EQ(this->button->bg->alpha, 0.5);
    this->press();
    EXPECT_EQ(this->bgShift(), std::make_pair(0.0, 0.0));
    this->release();
    EXPECT_EQ(this->clicks, 0);
    EXPECT_EQ(this->bgShift(), std::make_pair(0.0, 0.0));

    this->button->enableButton();
    // The second call must not add a second set of listeners, or the one tap below would count two
    // clicks.
    this->button->enableButton();
    EXPECT_DOUBLE_EQ(this->button->bg->alpha, 1);
    this->tapButton();
    EXPECT_EQ(this->clicks, 1);
    EXPECT_EQ(this->bgShift(), std::make_pair(0.0, 0.0));
}

TYPED_TEST(ResizeableButtonTest, DisableOnClickDispatchesOnceAndLeavesItDisabled) {
    this->addToStage();
    this->button->setButtonText("Go");
    this->keepArtPlaces();
    // With this flag the button disables itself in the middle of its own tap. The click must still
    // go out, and the content must still come back from the 5 px press offset although the button
    // is disabled by then.
    this->button->disableButtonOnClick = true;
    this->tapButton();
    EXPECT_EQ(this->clicks, 1);
    EXPECT_TRUE(this->button->disabled());
    EXPECT_DOUBLE_EQ(this->button->bg->alpha, 0.5);
    EXPECT_EQ(this->bgShift(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(this->txtShift(), std::make_pair(0.0, 0.0));
    // A second tap finds the button disabled, so the count stays at 1.
    this->tapButton();
    EXPECT_EQ(this->clicks, 1);
}

TYPED_TEST(ResizeableButtonTest, ArrivingAgainShowsTheLastLabelAtItsWidthAndArmsOnce) {
    // Before any label the art's label and width stay.
    const std::string artLabel = this->button->txt->text();
    const double artWidth = this->button->bg->width();
    this->addToStage();
    EXPECT_EQ(this->button->txt->text(), artLabel);
    EXPECT_DOUBLE_EQ(this->button->bg->width(), artWidth);

    this->button->setButtonText("ab");
    // Taking the button off the stage, spoiling its label and scale and adding it again stands for
    // a new arrival. The button has to restore both from the label it was last given: "ab" at 80
    // px.
    this->runtime->stage().removeChild(this->button.get());
    this->button->txt->setText("something else");  // what the art would show on a fresh arrival
    this->button->bg->scaleX = 1;
    this->addToStage();
    EXPECT_EQ(this->button->txt->text(), "ab");
    EXPECT_DOUBLE_EQ(this->button->bg->width(), 80);
    // The button has now arrived twice. Listeners added on each arrival without care would make
    // this one tap count as 2.
    this->tapButton();
    EXPECT_EQ(this->clicks, 1);
}

}  // namespace
