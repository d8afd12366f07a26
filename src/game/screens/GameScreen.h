#pragma once
#include "runtime/Display.h"

class ContentLoader;

// The screen every level is played in: its own screen host shows the game state's level
// (a level scene, or the episode-complete or end screen).
class GameScreen : public rt::Sprite {
public:
    GameScreen();
    ContentLoader* contentLoader = nullptr;
};
