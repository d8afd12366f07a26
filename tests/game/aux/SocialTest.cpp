// The social network helper on the simulated extension, and the share, invite and like
// handlers of the game-over and home screens that use it.
#include <memory>
#include <string>
#include <vector>

#include "aux/FBHelper.h"
#include "aux/SaveImageToServer.h"
#include "game/support/CoreFixture.h"
#include "runtime/Jpeg.h"
#include "runtime/Platform.h"
#include "screens/GameOver.h"
#include "screens/GenericPopup.h"
#include "screens/HomeScreen.h"
#include "support/LoopbackServer.h"

namespace core_test {
namespace {

// Drives the social helper against a simulated network and checks what goes out and which boxes
// the player then sees. The network records each request in shares, actions or likeButtons, while
// its answers take effect as advance() moves the simulated clock. A test therefore acts, advances,
// and then compares the popups found on the stage. The second fixture puts a loopback server in
// front of the same path, so that a share first waits for a real upload. Both fixtures start the
// app before they change settings or screens.
constexpr const char* SHARING = "https://share.example.org:8080";

class SocialTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startApp();
        runtime->settings().set("sharing_base_url", SHARING);
        runtime->settings().set("maker_web_url", "https://maker.example.org");
        runtime->settings().set("social_page_url", "https://social.example.org/cats");
        FBHelper::init();
    }
    // The helpers are reached through static members, and state kept that way outlives a fixture
    // object. Both are reset while the runtime still exists, so that a share left pending by one
    // test is not there for the next.
    void TearDown() override {
        FBHelper::resetForTests();
        SaveImageToServer::resetForTests();
        CoreTest::TearDown();
    }
    rt::SimulatedSocialNetwork& net() { return *runtime->platform().social; }

    // Looks only at direct children of the stage, and both type and name must match. The pointers
    // are borrowed from the stage, so fetch them again after anything that may open or close a
    // box.
    std::vector<GenericPopup*> popups() const {
        std::vector<GenericPopup*> out;
        for (auto& c : runtime->stage().children())
            if (auto* p = dynamic_cast<GenericPopup*>(c.get()); p && p->name == GenericPopup::NAME) out.push_back(p);
        return out;
    }
    // The texts of the boxes up, "title|text", oldest first.
    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (auto* p : popups()) out.push_back(p->title_txt->text() + "|" + p->data_txt->text());
        return out;
    }
    static std::string alert(const char* id) { return "Alert|" + Localise::getText(id); }
    // popups() returns its own list of pointers, so a box that leaves the stage when its button is
    // tapped does not disturb the loop.
    void closeAlerts() {
        for (auto* p : popups()) tapOn(p->ok_btn);
    }
};

// A login that fails keeps the share waiting. With error, error, done there are no shares and one
// pending activity after the first two logins, then one share and nothing pending after the third.
TEST_F(SocialTest, AShareWhileLoggedOutWaitsForASuccessfulLogin) {
    // The answers of the logins asked for, in turn, before the share goes out.
    const std::vector<std::vector<std::string>> cases = {{"done"}, {"cancelled", "done"}, {"error", "error", "done"}};
    for (const auto& answers : cases) {
        SCOPED_TRACE(answers.front());
        net().loggedIn = false;
        net().shares.clear();
        net().actions.clear();
        // Sharing while logged out starts the first login itself, which is why the loop calls
        // login() only from its second round on.
        FBHelper::shareImage("cat-7");
        for (size_t i = 0; i < answers.size(); ++i) {
            if (i > 0) FBHelper::login();  // the player tries again
            // The login is already under way here, but its answer is read only when time moves, so
            // setting it now still decides this login.
            net().setAnswers(answers[i]);
            advance(10);
            bool last = i + 1 == answers.size();
            EXPECT_EQ(net().shares.size(), last ? 1u : 0u) << "after login " << i;
            EXPECT_EQ(FBHelper::hasPendingActivity(), !last);
        }
        // The actions were cleared at the top of the case, so the first entry is the login request
        // made by shareImage itself.
        EXPECT_EQ(net().actions.front(), std::string("publish ") + FBHelper::PUBLISH_PERMISSION);
        ASSERT_EQ(net().shares.size(), 1u);
        const auto& share = net().shares[0];
        EXPECT_EQ(share.title, Localise::getText("226"));
        EXPECT_EQ(share.description, FBHelper::SHARE_DESCRIPTION);
        EXPECT_EQ(share.imageUrl, "cat-7");
        EXPECT_EQ(share.contentUrl, std::string(SHARING) + "/Share?f=cat-7");
        advance(10);
        EXPECT_EQ(alerts(), std::vector<std::string>{alert("228")});
        closeAlerts();
        // Logged in now: a share goes out at once, without a login.
        FBHelper::shareImage("again");
        EXPECT_EQ(net().shares.size(), 2u);
        advance(10);
        closeAlerts();
    }
}

// Only one activity can wait for the login: the second share replaces the first and is not queued
// behind it. The longer advance afterwards shows that the first does not follow late.
TEST_F(SocialTest, TwoSharesWhileLoggedOutShareOnlyTheSecond) {
    FBHelper::shareImage("first");
    FBHelper::shareImage("second");
    advance(10);
    ASSERT_EQ(net().shares.size(), 1u);
    EXPECT_EQ(net().shares[0].imageUrl, "second");
    advance(100);
    EXPECT_EQ(net().shares.size(), 1u);
    EXPECT_FALSE(FBHelper::hasPendingActivity());
}

// Without encoding, the "&f=x" inside the id would read as a second query parameter. Space becomes
// %20, & becomes %26 and = becomes %3D.
TEST_F(SocialTest, TheShareAddressEncodesTheId) {
    net().loggedIn = true;
    FBHelper::shareImage("a b&f=x");
    ASSERT_EQ(net().shares.size(), 1u);
    EXPECT_EQ(net().shares[0].contentUrl, std::string(SHARING) + "/Share?f=a%20b%26f%3Dx");
}

TEST_F(SocialTest, EachResultHasItsAlert) {
    net().loggedIn = true;
    struct Case {
        const char* answer;
        std::vector<std::string> share, invite;
    };
    const std::vector<Case> cases = {
        {"done", {alert("228")}, {alert("240")}},
        {"cancelled", {alert("239")}, {alert("241")}},
        {"error", {}, {alert("241")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        net().setAnswers(c.answer);
        FBHelper::shareImage("cat");
        advance(10);
        EXPECT_EQ(alerts(), c.share);
        closeAlerts();
        FBHelper::inviteUser();
        advance(10);
        EXPECT_EQ(alerts(), c.invite);
        closeAlerts();
    }
    EXPECT_EQ(net().actions.back(),
              "invite https://share.example.org:8080/Share?f=default "
              "https://maker.example.org/PLMQ-title.png");
}

TEST_F(SocialTest, TheHomeScreenInvitesAfterItsBoxIsClosed) {
    auto* home = dynamic_cast<HomeScreen*>(screen());
    ASSERT_NE(home, nullptr);
    home->onInviteClicked();
    EXPECT_EQ(alerts(), std::vector<std::string>{"Free Hint|Get a free hint upon inviting a friend"});
    advance(100);
    EXPECT_TRUE(net().actions.empty()) << "nothing until the box is closed";
    closeAlerts();
    // The invite goes out within the tap that closes the box, as no time is advanced in between.
    // Only its answer needs the advance below.
    ASSERT_EQ(net().actions.size(), 1u);
    EXPECT_EQ(net().actions[0].rfind("invite ", 0), 0u);
    advance(10);
    EXPECT_EQ(alerts(), std::vector<std::string>{alert("240")});
}

TEST_F(SocialTest, TheLikeButtonGoesAsSoonAsItIsMade) {
    auto* home = dynamic_cast<HomeScreen*>(screen());
    ASSERT_NE(home, nullptr);
    home->addLikeButton();
    ASSERT_EQ(net().likeButtons.size(), 1u);
    // Keeps its own handle, because the network's list is already empty when the removal and the
    // position are checked.
    auto button = net().likeButtons[0];
    EXPECT_EQ(button->name, FBHelper::LIKE_BUTTON_NAME);
    EXPECT_EQ(button->pageUrl, "https://social.example.org/cats");
    EXPECT_EQ(button->style, "box_count");
    EXPECT_EQ(button->linkType, "page");
    EXPECT_EQ(button->stage, &runtime->stage());
    advance(10);
    EXPECT_TRUE(button->removed);
    EXPECT_TRUE(net().likeButtons.empty());
    EXPECT_EQ(button->x, HomeScreen::LIKE_X);
    EXPECT_EQ(button->y, HomeScreen::LIKE_Y);

    // Were it wanted, it would stay until it is tapped.
    FBHelper::FBLikeButtonNeeded = true;
    // The address passed in has no effect; the page comes from the social_page_url setting, as the
    // check below shows.
    FBHelper::createLikeButton(5, 6, "ignored");
    advance(10);
    ASSERT_EQ(net().likeButtons.size(), 1u);
    button = net().likeButtons[0];
    EXPECT_FALSE(button->removed);
    EXPECT_EQ(button->pageUrl, "https://social.example.org/cats");
    net().clickLikeButton(*button);
    EXPECT_TRUE(button->removed);

    net().setAnswers("error");
    // Clears earlier lines so that the message found below can only come from this button. A
    // failed like button is logged and opens no box.
    rt::Log::get().clear();
    FBHelper::createLikeButton(5, 6, "");
    advance(10);
    EXPECT_TRUE(logHas("FBHelper: like button:"));
    EXPECT_TRUE(alerts().empty());
}

// The game-over screen's share, with the upload against a real server.
class GameOverShareTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The base SetUp has already run FBHelper::init() with another address. The share is
        // expected to carry this one, so the setting has to be read at the time of sharing.
        runtime->settings().set("sharing_base_url", server.baseUrl());
        game().setScreenShotData(std::make_shared<rt::BitmapData>(800, 480, 0xFF224466));
        game().changeScreenTo("GameOver");
        over = dynamic_cast<GameOver*>(screen());
        net().loggedIn = true;
    }
    // The server stops first, so that it no longer answers while the game is being torn down.
    void TearDown() override {
        server.stop();
        SocialTest::TearDown();
    }
    bool busy() const { return shell()->getChildByName("loaderAnim") != nullptr; }
    // The server works in real time and the game on a simulated clock. This blocks until the
    // request has arrived, then alternates settling and advancing for 20 rounds, 200 ms of game
    // time, so that the answer and its follow-ups are handled. A failed ASSERT leaves only this
    // helper, not the calling test.
    void waitForAnswer() {
        ASSERT_TRUE(server.waitForRequests(1));
        for (int i = 0; i < 20; ++i) {
            runtime->scheduler().settle();
            advance(10);
        }
    }
    testsupport::LoopbackServer server;
    GameOver* over = nullptr;
};

TEST_F(GameOverShareTest, UploadsTheScreenshotThenSharesItsPage) {
    ASSERT_NE(over, nullptr);
    // The imgID of the answer becomes the id of the shared page, so img42 ends up as
    // /Share?f=img42.
    server.script({200, R"({"status":"200","imgID":"img42"})"});
    over->shareScreenShot();
    EXPECT_TRUE(busy());
    advance(99);
    EXPECT_EQ(server.requestCount(), 0u) << "the upload starts 100 ms later";
    advance(1);
    waitForAnswer();
    EXPECT_FALSE(busy());
    ASSERT_EQ(net().shares.size(), 1u);
    EXPECT_EQ(net().shares[0].contentUrl, server.baseUrl() + "/Share?f=img42");
    auto picture = rt::decodeJpeg(server.requests()[0].body);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 800);
    EXPECT_EQ(alerts(), std::vector<std::string>{alert("228")});
}

// A server error must still take the loader away, and it must end in the upload's own alert
// without any share going out.
TEST_F(GameOverShareTest, AFailedUploadSaysSo) {
    ASSERT_NE(over, nullptr);
    server.script({500, "down"});
    over->shareScreenShot();
    advance(100);
    waitForAnswer();
    EXPECT_FALSE(busy());
    EXPECT_TRUE(net().shares.empty());
    EXPECT_EQ(alerts(), std::vector<std::string>{alert("227")});
}

}  // namespace
}  // namespace core_test
