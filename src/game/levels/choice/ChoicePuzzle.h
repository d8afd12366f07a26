#pragma once
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

// The choice puzzles: the right move in a small puzzle on the scene's timeline reveals the
// cat, whose tap is the find. Four mechanisms, one class each; a level id is a row.

// Piece (CatPuzzle01, CatPuzzle02): a tap on puzzlePiece plays the timeline from frame 2 to
// its rest; catBtn is live from frame 1 and reports "catClicked" on the puzzle.
class PiecePuzzle : public LevelScene {
public:
    PiecePuzzle(const std::string& symbol, int restFrame);

    void handlePiece(rt::MouseEvent& e);
    void handleBtn(rt::MouseEvent& e);
    void handleCat(rt::Event& e);

private:
    int restFrame_;
};

// Rope (CatPuzzle03): the first tap anywhere releases the rope (frame 2); the cat-button clip
// movie2 reports the cat; the find clears the scene at once.
class RopePuzzle : public LevelScene {
public:
    explicit RopePuzzle(const std::string& symbol);

    void ropeClicked(rt::MouseEvent& e);
    void ropeCut(rt::Event& e);
    void handleCat(rt::Event& e);
};

// True/false (CatPuzzle04, CatPuzzle05, CatPuzzle07 to CatPuzzle11): falseBtn shows the
// failure clip movFrame2 on frame 2, whose "reset" brings back frame 1; trueBtn shows frame 3
// and the cat. CatPuzzle04's cat is a cat-button clip and its find goes straight on to the
// next level.
class TrueFalsePuzzle : public LevelScene {
public:
    enum class Kind {
        PLAIN,     // the puzzle arms catBtn of movFrame3; the find is meow, then catFound
        CAT_CLIP,  // movFrame3 reports "catClicked"; the find is meow, then loadNextLevel
    };
    TrueFalsePuzzle(const std::string& symbol, Kind kind);

    void addBtnListeners();
    void handleFalse(rt::MouseEvent& e);
    void handleTrue(rt::MouseEvent& e);
    void handleReset(rt::Event& e);
    void handleCat(rt::Event& e);

private:
    void showFrame1();
    void showFrame2();
    void showFrame3();
    void removeBtnListeners();
    void disarmCat();
    Kind kind_;
};

// Ball then box (CatPuzzle06): the box opens on the cat only after the cart was moved with
// ballBtn; a box tapped too early plays its wrong animation and closes again by itself.
class BallBoxPuzzle : public LevelScene {
public:
    explicit BallBoxPuzzle(const std::string& symbol);

    bool cartMoved = false;

    void addBtnListeners();
    void moveCart(rt::MouseEvent& e);
    void handleBox(rt::MouseEvent& e);
    void handleCat(rt::MouseEvent& e);
};

namespace rt {
class Loader;
}

// The puzzles, one row each of levels/choice.json.
struct ChoicePuzzleRow {
    enum class Mechanism { PIECE, ROPE, TRUE_FALSE, CAT_CLIP, BALL_BOX };
    std::string id;
    Mechanism mechanism = Mechanism::TRUE_FALSE;
    int restFrame = 0;  // the piece puzzles' rest after the piece's animation
};
extern SceneTable<ChoicePuzzleRow> choicePuzzles;
