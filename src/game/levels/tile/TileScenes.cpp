// The twelve tile puzzles: one row each, each registered as a class of its level id.
#include "levels/scene/SceneRows.h"
#include "levels/tile/TileScene.h"

namespace {

using U = TileRow::Upper;

const std::vector<TileRow>& rows() {
    static const std::vector<TileRow> table = {
        {.id = "Level2", .targets = {1, 2, 3}, .R = 4, .toFrame2 = true, .stopFrame2 = true},
        {.id = "Spell2", .number = 2, .targets = {2, 2, 2}, .R = 4, .logDraws = true, .plainClicks = true},
        {.id = "Spell3", .number = 3, .targets = {2, 2, 2}, .R = 4, .logDraws = true},
        {.id = "Spell4", .number = 4, .targets = {3, 3, 3}, .R = 3, .logDraws = true, .plainClicks = true},
        {.id = "Spell5", .number = 5, .targets = {1, 2, 3, 4}, .R = 4, .toFrame2 = true, .logClicks = true},
        {.id = "Spell6", .number = 6, .targets = {2, 2, 2}, .upper = U::ALPHA1_FRAMES, .logClicks = true},
        {.id = "Spell7", .number = 7, .targets = {2, 2, 2}, .R = 3, .logClicks = true},
        {.id = "Spell8", .number = 8, .targets = {3, 3, 3}, .R = 3, .logDraws = true, .plainClicks = true},
        {.id = "Spell9", .targets = {3, 3, 3}, .R = 4},
        {.id = "Spell10", .number = 10, .targets = {1, 2, 3}, .upper = U::ALPHA1_FRAMES_LESS_ONE, .toFrame2 = true,
         .stopFrame2 = true, .logDraws = true, .plainClicks = true},
        {.id = "Spell11", .number = 11, .targets = {1, 2, 3, 4}, .R = 4, .toFrame2 = true, .stopFrame2 = true,
         .logClicks = true},
        {.id = "Spell12", .number = 12, .targets = {1, 3, 2}, .R = 3, .toFrame2 = true, .stopFrame1 = false,
         .logClicks = true, .logCheck = true},
    };
    return table;
}

rt::ArtNeeds needsOf(const char* id) {
    rt::ArtNeeds needs;
    const TileRow* row = tileRowOf(id);
    if (!row) return needs;
    needs.minFrames = row->toFrame2 ? 2 : 1;
    for (int i = 1; i <= row->tiles(); ++i) {
        needs.children.push_back({"alpha" + std::to_string(i), 1});
        if (row->toFrame2) needs.children.push_back({"alpha" + std::to_string(i), 2});
    }
    return needs;
}

}  // namespace

const TileRow* tileRowOf(const std::string& levelId) { return findSceneRow(rows(), levelId); }

const std::vector<std::string>& tileSceneIds() {
    static const std::vector<std::string> ids = sceneRowIds(rows());
    return ids;
}

namespace {
const bool registered [[maybe_unused]] = registerSceneRows(
    rows(), [](const TileRow& r) { return r.id; }, [](const TileRow& r) { return std::make_shared<TileScene>(r.id, r); },
    [](const TileRow& r) { return needsOf(r.id); });
}  // namespace
