#pragma once
#include <string>

// Links the game to the social network: login with the permission to publish, a link share
// of a screenshot page, an app invite and a like button for the game's page. Static only.
class FBHelper {
public:
    static constexpr const char* SHARE_DESCRIPTION = "I love this game! Please help me find a cat on this level.";
    static constexpr const char* LIKE_BUTTON_NAME = "myLikeBtn";
    static constexpr const char* PUBLISH_PERMISSION = "publish_actions";

    // Nothing sets it: a like button goes again as soon as it is made.
    static bool FBLikeButtonNeeded;

    static void init();
    static void login();
    static void shareImage(const std::string& imageID);
    static void inviteUser();
    static void createLikeButton(int posX, int posY, const std::string& pageURL);
    static void removeLikeButton();

    // The action waiting for a login, if any.
    static bool hasPendingActivity();
    static void resetForTests();
};
