/*
 * Tests the game state for live play, checking that one exists before reading it.
 */
#include "screens/PlayGuard.h"

#include "comms/GameSingleton.h"

bool levelStillPlayed() {
    auto* gs = GameSingleton::instance;
    if (!gs || !isClassNamed(gs->currentScreen, "GameScreen") || gs->levelIsEndScreen) return false;
    return !gs->taps_finish_popup_visible && !gs->hintStoreOpen;
}
