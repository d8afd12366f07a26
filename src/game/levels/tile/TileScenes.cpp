// The tile puzzles: one row each in data/levels/tile.json, each registered as a class of its
// level id.
#include <algorithm>

#include "levels/scene/SceneTable.h"
#include "levels/tile/TileScene.h"

namespace {

using U = TileRow::Upper;

void readRow(RowFields& f, TileRow& r) {
    f.whole("number", r.number, 0);
    f.wholes("targets", r.targets);
    f.pick("upper", r.upper,
           {{"fixed", U::FIXED},
            {"alpha1-frames", U::ALPHA1_FRAMES},
            {"alpha1-frames-less-one", U::ALPHA1_FRAMES_LESS_ONE}});
    f.whole("R", r.R);
    f.flag("toFrame2", r.toFrame2);
    f.flag("stopFrame1", r.stopFrame1);
    f.flag("stopFrame2", r.stopFrame2);
    f.flag("logDraws", r.logDraws);
    f.flag("logClicks", r.logClicks);
    f.flag("plainClicks", r.plainClicks);
    f.flag("logCheck", r.logCheck);
    if (r.targets.empty()) f.fail("has no tile");
    else if (*std::min_element(r.targets.begin(), r.targets.end()) < 1) f.fail("has a target frame below 1");
    else if (r.upper == U::FIXED && r.R < 1) f.fail("draws its start from 1 to an 'R' below 1");
}

rt::ArtNeeds needsOf(const TileRow& row) {
    rt::ArtNeeds needs;
    needs.minFrames = row.toFrame2 ? 2 : 1;
    // A row that goes to frame 2 at the win needs its tiles on both frames: three targets then
    // give six entries, alpha1 to alpha3 on frame 1 and on frame 2.
    for (int i = 1; i <= row.tiles(); ++i) {
        needs.children.push_back({"alpha" + std::to_string(i), 1});
        if (row.toFrame2) needs.children.push_back({"alpha" + std::to_string(i), 2});
    }
    return needs;
}

}  // namespace

SceneTable<TileRow> tileScenes({.file = "levels/tile.json",
                                .read = readRow,
                                .make = [](const TileRow& r) { return std::make_shared<TileScene>(r.id, r); },
                                .needs = needsOf});
