#pragma once
#include <memory>
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

// What makes one grid scene differ from the others: its figure, its layout and its draw.
struct GridRow {
    enum class Figure { BASKET, CAT_BREAKING, FENGSHUI, PYRAMID };
    enum class Draw { WITHIN, RANGE };  // randomNumWithin, or randomRange of a new RandomNumber
    // PYRAMID_INSIDE: the cat inside the opened pyramid must be tapped; PYRAMID_LATER: the
    // find follows a second after the pyramid opens.
    enum class Find { BASKET, BREAK, PYRAMID_INSIDE, PYRAMID_LATER };

    std::string id;
    Figure figure = Figure::BASKET;
    Find find = Find::BASKET;
    int rows = 1, columns = 1;
    Draw draw = Draw::WITHIN;
    double x0 = 0, gapX = 10;             // x = x0 + (w + gapX) * c
    double y0 = 0, yPerH = 0, gapY = 10;  // y = y0 + yPerH * h + (h + gapY) * r
    bool centreInScene = false;           // y = (scene height - h) * 0.5
    std::string debugTag;                 // a logger switched on (empty: none)
    bool logDraw = false;                 // logs "ranNumber: " and the draw

    int count() const { return rows * columns; }
};

// A level scene that builds a row or a grid of identical figures, one of which (drawn at
// random at the set-up) holds the cat.
class GridScene : public LevelScene {
public:
    static constexpr std::int64_t LATER_MS = 1000;

    GridScene(const std::string& symbol, const GridRow& row);

    const GridRow& row() const { return row_; }
    int figureCounter() const { return figureCounter_; }
    int drawnNumber() const { return drawn_; }
    // The figures in the order they were built (empty once cleared).
    const std::vector<rt::MovieClip*>& figures() const { return figures_; }

protected:
    void init() override;
    void onCleared() override {
        figures_.clear();
        catPyramid_ = nullptr;
    }

private:
    std::shared_ptr<rt::MovieClip> makeFigure(bool holdsCat) const;
    bool holdsCat(const rt::MovieClip* fig) const;
    void setPlayed(rt::MovieClip* fig) const;
    bool played(const rt::MovieClip* fig) const;
    // A figure without the cat goes to its frame 2 (broken or empty); false for the cat's.
    bool emptyShown(rt::MovieClip* fig) const;

    void onFigureTap(rt::MouseEvent& e);
    void tapBasket(rt::MovieClip* fig);
    void tapBreaking(rt::MovieClip* fig);
    void tapPyramid(rt::MovieClip* fig);
    void breakTheRest();
    void catClicked(rt::Event& e);
    void completeLater();
    void disarmFigures();

    const GridRow row_;
    int figureCounter_ = 0;
    int drawn_ = 0;
    std::vector<rt::MovieClip*> figures_;
    rt::MovieClip* catPyramid_ = nullptr;
    rt::TimerId pending_ = 0;
};

// The grid scenes, one GridScene class per row of data/levels/grid.json.
extern SceneTable<GridRow> gridScenes;
