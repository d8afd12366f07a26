// The grid scenes: one row each in data/levels/grid.json, each registered as a class of its
// level id.
#include "levels/grid/GridScene.h"
#include "levels/scene/SceneTable.h"

namespace {

using F = GridRow::Figure;
using Find = GridRow::Find;
using Draw = GridRow::Draw;

// Whether the figure can end the scene that way: baskets by their own find, the breaking
// figures by breaking, pyramids by one of theirs.
bool fits(F figure, Find find) {
    switch (figure) {
    case F::BASKET: return find == Find::BASKET;
    case F::CAT_BREAKING:
    case F::FENGSHUI: return find == Find::BREAK;
    case F::PYRAMID: return find == Find::PYRAMID_INSIDE || find == Find::PYRAMID_LATER;
    }
    return false;
}

void readRow(RowFields& f, GridRow& r) {
    f.pick(
        "figure", r.figure,
        {{"basket", F::BASKET}, {"cat-breaking", F::CAT_BREAKING}, {"fengshui", F::FENGSHUI}, {"pyramid", F::PYRAMID}});
    f.pick("find", r.find,
           {{"basket", Find::BASKET},
            {"break", Find::BREAK},
            {"pyramid-inside", Find::PYRAMID_INSIDE},
            {"pyramid-later", Find::PYRAMID_LATER}});
    f.whole("rows", r.rows, 1);
    f.whole("columns", r.columns, 1);
    f.pick("draw", r.draw, {{"within", Draw::WITHIN}, {"range", Draw::RANGE}});
    f.number("x0", r.x0);
    f.number("gapX", r.gapX);
    f.number("y0", r.y0);
    f.number("yPerH", r.yPerH);
    f.number("gapY", r.gapY);
    f.flag("centreInScene", r.centreInScene);
    f.text("debugTag", r.debugTag);
    f.flag("logDraw", r.logDraw);
    for (const char* key : {"figure", "find", "rows", "columns"})
        if (!f.has(key)) return f.fail(std::string("has no '") + key + "'");
    if (!fits(r.figure, r.find)) f.fail("names a find that its figure cannot give");
}

}  // namespace

SceneTable<GridRow> gridScenes({.file = "levels/grid.json", .read = readRow, .make = [](const GridRow& r) {
                                    return std::make_shared<GridScene>(r.id, r);
                                }});
