// The twelve grid scenes: one row each, each registered as a class of its level id.
#include "levels/grid/GridScene.h"
#include "levels/scene/SceneRows.h"

namespace {

using F = GridRow::Figure;
using Find = GridRow::Find;
using Draw = GridRow::Draw;

const std::vector<GridRow>& rows() {
    static const std::vector<GridRow> table = {
        {.id = "Level11", .figure = F::BASKET, .find = Find::BASKET, .rows = 1, .columns = 3, .x0 = 160, .gapX = 45,
         .centreInScene = true},
        {.id = "Level12", .figure = F::BASKET, .find = Find::BASKET, .rows = 2, .columns = 3, .x0 = 150, .gapX = 45,
         .y0 = 120, .gapY = 53},
        {.id = "Level5", .figure = F::BASKET, .find = Find::BASKET, .rows = 3, .columns = 4, .draw = Draw::RANGE,
         .x0 = 58, .gapX = 45, .y0 = 62, .gapY = 53},
        {.id = "Level18", .figure = F::CAT_BREAKING, .find = Find::BREAK, .rows = 3, .columns = 5, .x0 = 70,
         .debugTag = "level18", .logDraw = true},
        {.id = "Level35", .figure = F::CAT_BREAKING, .find = Find::BREAK, .rows = 1, .columns = 5, .x0 = 70, .y0 = 10,
         .yPerH = 1},
        {.id = "Level36", .figure = F::CAT_BREAKING, .find = Find::BREAK, .rows = 2, .columns = 5, .x0 = 70, .y0 = 70},
        {.id = "Level47", .figure = F::FENGSHUI, .find = Find::BREAK, .rows = 2, .columns = 5, .x0 = 170, .y0 = 150},
        {.id = "Level48", .figure = F::FENGSHUI, .find = Find::BREAK, .rows = 3, .columns = 6, .x0 = 120, .y0 = 100},
        {.id = "Level49", .figure = F::FENGSHUI, .find = Find::BREAK, .rows = 1, .columns = 6, .x0 = 120, .y0 = 10,
         .yPerH = 1},
        {.id = "Level55", .figure = F::PYRAMID, .find = Find::PYRAMID_INSIDE, .rows = 3, .columns = 5, .x0 = 50,
         .y0 = 50, .debugTag = "pyramid_level"},
        {.id = "Level56", .figure = F::PYRAMID, .find = Find::PYRAMID_LATER, .rows = 2, .columns = 4, .x0 = 100,
         .y0 = 100},
        {.id = "Level57", .figure = F::PYRAMID, .find = Find::PYRAMID_LATER, .rows = 1, .columns = 4, .x0 = 100,
         .y0 = 30, .yPerH = 1},
    };
    return table;
}

}  // namespace

const GridRow* gridRowOf(const std::string& levelId) { return findSceneRow(rows(), levelId); }

const std::vector<std::string>& gridSceneIds() {
    static const std::vector<std::string> ids = sceneRowIds(rows());
    return ids;
}

namespace {
const bool registered [[maybe_unused]] = registerSceneRows(
    rows(), [](const GridRow& r) { return r.id; }, [](const GridRow& r) { return std::make_shared<GridScene>(r.id, r); },
    [](const GridRow&) { return rt::ArtNeeds{}; });
}  // namespace
