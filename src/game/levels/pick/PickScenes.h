#pragma once
#include <string>

#include "levels/scene/SceneTable.h"

// The pick scenes, one class per row of levels/pick.json: a row of numbered clips, one hides
// the cat.
struct PickRow {
    enum class Wrong {
        SPENT,    // the clip stays on frame 2 and answers no more taps
        REOPENS,  // the clip closes again by itself and stays armed
    };
    std::string id;
    std::string stem;
    int count = 0;
    int fixedCat = 0;  // 0: drawn at set-up; else always this clip, shown by its frame 2
    Wrong wrong = Wrong::SPENT;
    bool breakOthers = false;  // the pick sends every clip not yet tapped to frame 2
    bool delayed = false;      // the find runs 1000 ms after the pick
    bool touchInput = true;
    std::string debugTag;  // an enabled debug output, or empty
};
extern SceneTable<PickRow> pickScenes;
