/*
 * On construction adds a content loader and hands it the game state's level, which must therefore
 * be set beforehand.
 */
#include "screens/GameScreen.h"

#include "comms/GameSingleton.h"
#include "display/ContentLoader.h"
#include "runtime/Runtime.h"

GameScreen::GameScreen() {
    setClassName("GameScreen");
    contentLoader = add(rt::make<ContentLoader>());
    contentLoader->loadObject(GameSingleton::getInstance()->level);
}

RT_REGISTER_CLASS(GameScreen);
