#pragma once
#include <string>

#include <nlohmann/json.hpp>

// The settings of one rain of the bonus minigame.
struct MiniGameSettings {
    int cat = 0;          // cat faces that fall
    int dog = 0;          // dog faces that fall
    double duration = 0;  // seconds each face takes to fall
    double interval = 0;  // seconds between the starts of two faces in a row

    // Used whenever the given settings cannot make a rain that ends.
    static MiniGameSettings fallback() { return {10, 5, 4.0, 0.75}; }
    static constexpr int MAX_FACES = 500;      // of each kind
    static constexpr double MAX_SECONDS = 60;  // for duration and interval
};

// Reads the record that the game state gives (numbers, or numbers in decimal text, under
// "cat", "dog", "duration" and "interval"). Counts must be whole numbers from 0 to MAX_FACES
// with at least one face, the times numbers from 0 to MAX_SECONDS. Anything else (false
// after the last episode, a missing or bad value) gives the fallback and a log line.
MiniGameSettings readMiniGameSettings(const nlohmann::json& data);
