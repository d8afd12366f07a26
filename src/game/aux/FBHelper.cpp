/*
 * Starts social actions on one network object and keeps what must outlast a call in a single
 * static state. A share asked for before login is stored there; login() adds its listeners and
 * requests the permission, and the login-done listener takes the share out and runs it again. The
 * like button's position waits in the same state until the button reports that it exists. Share
 * and invite results come back through callbacks, which log them and pick the popup text.
 */
#include "aux/FBHelper.h"

#include <functional>
#include <memory>

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/Http.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/GenericPopup.h"
#include "utils/debug/Debug.h"

bool FBHelper::FBLikeButtonNeeded = false;

namespace {

const Debug& debug() {
    static const Debug d("FBHelper", true);
    return d;
}

struct State {
    std::function<void(const std::string&)> pendingActivity;
    std::string pendingActivityParam;
    std::weak_ptr<rt::SocialLikeButton> likeButton;
    int likePosX = 0;
    int likePosY = 0;
};
State& state() {
    static State s;
    return s;
}

// Tags of the login listeners.
const char LOGIN_TAG = 0;
// Only the address of a tag matters, so both can hold 0: it tells these listeners from the login
// ones, and removal has to pass the same address.
const char LIKE_TAG = 0;

// Dereferenced without a check, so the platform must have its social object in place before a
// method here uses it.
rt::SocialNetwork& social() { return *rt::Runtime::get().platform().social; }

void alert(const char* textId) { GenericPopup::oneGenericPopUpPlease(Localise::getText(textId)); }

// The page of an image on the sharing server; the id is encoded, whatever it holds.
std::string sharePage(const std::string& id) { return rt::setting("sharing_base_url") + "/Share?f=" + id; }

void stopListeningForLogin() {
    for (const char* type :
         {rt::SocialNetwork::LOGIN_DONE, rt::SocialNetwork::LOGIN_CANCELLED, rt::SocialNetwork::LOGIN_ERROR})
        social().removeEventListener(type, nullptr, &LOGIN_TAG);
}

void onLoginDone() {
    debug().show("logged in");
    stopListeningForLogin();
    State& s = state();
    if (!s.pendingActivity) return;
    // Cleared before it runs, so that it runs once.
    auto activity = std::move(s.pendingActivity);
    std::string param = std::move(s.pendingActivityParam);
    // A moved-from function has no defined content, so it is set to null explicitly. This comes
    // before the call because shareImage stores a new pending share if it still finds no login,
    // and clearing afterwards would erase that one.
    s.pendingActivity = nullptr;
    s.pendingActivityParam.clear();
    activity(param);
}

}  // namespace

void FBHelper::init() {
    auto& net = social();
    if (!net.isSupported()) {
        debug().show("the social network is not supported");
        return;
    }
    net.init(rt::setting("social_app_id"));
}

void FBHelper::login() {
    auto& net = social();
    if (net.isLoggedIn()) return;
    net.addEventListener(rt::SocialNetwork::LOGIN_DONE, nullptr, &LOGIN_TAG, [](rt::Event&) { onLoginDone(); });
    net.addEventListener(rt::SocialNetwork::LOGIN_CANCELLED, nullptr, &LOGIN_TAG,
                         [](rt::Event&) { debug().show("login cancelled"); });
    net.addEventListener(rt::SocialNetwork::LOGIN_ERROR, nullptr, &LOGIN_TAG,
                         [](rt::Event&) { debug().show("login failed"); });
    net.requestPublishPermission({PUBLISH_PERMISSION});
}

void FBHelper::shareImage(const std::string& imageID) {
    auto& net = social();
    if (!net.isLoggedIn()) {
        State& s = state();
        // There is one slot: a second share before the login replaces the first. It is filled
        // before login() so that the login-done listener finds it however soon the answer comes.
        s.pendingActivity = &FBHelper::shareImage;
        s.pendingActivityParam = imageID;
        login();
        return;
    }
    rt::SocialNetwork::LinkShare share;
    share.title = Localise::getText("226");
    share.description = SHARE_DESCRIPTION;
    share.imageUrl = imageID;
    share.contentUrl = sharePage(rt::Http::urlEncode(imageID));
    net.shareLink(share, [](const std::string& result) {
        debug().show("share: " + result);
        if (result == "shared") alert("228");
        else if (result == "cancelled") alert("239");
    });
}

void FBHelper::inviteUser() {
    social().appInvite(sharePage("default"), rt::setting("maker_web_url") + "/PLMQ-title.png",
                       [](const std::string& result) {
                           // Only "done" counts as success; a cancelled invite gets the same text
                           // 241 as a failed one.
                           debug().show("invite: " + result);
                           alert(result == "done" ? "240" : "241");
                       });
}

void FBHelper::createLikeButton(int posX, int posY, const std::string&) {
    State& s = state();
    s.likePosX = posX;
    s.likePosY = posY;
    GameSingleton* game = GameSingleton::instance;
    auto button = social().makeLikeButton(rt::setting("social_page_url"), "box_count", "page",
                                          game ? game->stageRef : nullptr);
    if (!button) return;
    button->name = LIKE_BUTTON_NAME;
    s.likeButton = button;
    // The listeners are stored on the button itself, so they capture a plain pointer; a shared one
    // would make the button keep itself alive.
    rt::SocialLikeButton* b = button.get();
    b->addEventListener(rt::SocialLikeButton::CREATED, nullptr, &LIKE_TAG, [b](rt::Event&) {
        if (!FBLikeButtonNeeded) removeLikeButton();
        b->setPosition(state().likePosX, state().likePosY);
    });
    b->addEventListener(rt::SocialLikeButton::CLICKED, nullptr, &LIKE_TAG, [](rt::Event&) { removeLikeButton(); });
    b->addEventListener(rt::SocialLikeButton::FAILED, nullptr, &LIKE_TAG, [](rt::Event& e) {
        auto* d = e.as<rt::DataEvent>();
        debug().show("like button: " + (d ? d->data : std::string("error")));
    });
}

void FBHelper::removeLikeButton() { social().removeAllLikeButtons(); }

bool FBHelper::hasPendingActivity() { return static_cast<bool>(state().pendingActivity); }

// Drops a pending share and the button position, but leaves listeners already added to the
// network.
void FBHelper::resetForTests() {
    state() = State{};
    FBLikeButtonNeeded = false;
}
