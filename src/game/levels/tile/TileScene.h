#pragma once
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

// What makes one tile puzzle differ from the others: its tiles' targets, the start draw's
// upper end, its timeline at the win and its log lines.
struct TileRow {
    // The upper end of the start draw: a fixed number, or from alpha1's frame count.
    enum class Upper { FIXED, ALPHA1_FRAMES, ALPHA1_FRAMES_LESS_ONE };

    std::string id;
    int number = 0;            // the number in "Spell <n> Loaded" (0: no logger)
    std::vector<int> targets;  // one per tile alpha1, alpha2...
    Upper upper = Upper::FIXED;
    int R = 0;
    bool toFrame2 = false;  // the timeline goes to its frame 2 at the win
    bool stopFrame1 = true;
    bool stopFrame2 = false;
    bool logDraws = false;     // every drawn number
    bool logClicks = false;    // "clickkkkk <tile>" and "----level complete----"
    bool plainClicks = false;  // "clickkkkk <tile>" to the plain debug output
    bool logCheck = false;     // "retirnung true" when check() finds the target

    int tiles() const { return static_cast<int>(targets.size()); }
};

// A level scene of three or four tiles; a tap moves a tile one frame on, never back. The
// level is won when every tile shows its target frame.
class TileScene : public LevelScene {
public:
    static constexpr std::int64_t MEOW_DELAY_MS = 600;
    // A start draw that keeps meeting the target gives up after this many draws (faulty art).
    static constexpr int MAX_DRAWS = 1000;

    TileScene(const std::string& symbol, const TileRow& row);

    const TileRow& row() const { return row_; }
    bool check();

protected:
    void init() override;

private:
    // The tile alpha<i+1> of the frame shown (looked up each time: the art owns the tiles).
    rt::MovieClip* tile(int i) const { return child<rt::MovieClip>("alpha" + std::to_string(i + 1)); }
    int upper() const;
    int getRandomFrame(int R);
    void randomlyArrangeFrames();
    void attachEventListener();
    void handleClick(rt::MouseEvent& e);
    void removeAllListener();
    void changeLevel();
    void removeAllDisplayObjects() { clearNow(); }
    void log(const std::string& line) { debug().show(line); }

    const TileRow row_;
};

// The tile puzzles, one TileScene class per row of data/levels/tile.json.
extern SceneTable<TileRow> tileScenes;
