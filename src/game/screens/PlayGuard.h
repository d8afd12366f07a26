#pragma once

// Whether the level on screen is still being played, so that a delayed "begin the game"
// (after a pause, a video or an alert) may run: the screen is a level, not the end of an
// episode, and neither the taps-finished popup nor the hint shop is up.
bool levelStillPlayed();
