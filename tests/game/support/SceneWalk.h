#pragma once
// The level ids of the shipped episodes, and walks of a scene's display tree as a player sees it.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "levels/EpisodeInfo.h"
#include "runtime/DisplayObject.h"

namespace scene_walk {

inline std::vector<std::string> episodeLevelIds() {
    std::ifstream in(std::string(CATGAME_DATA_DIR) + "/episodes.xml", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EpisodesFile f = parseEpisodesXml(s.str());
    std::vector<std::string> ids;
    for (const auto& e : f.episodes)
        for (const auto& l : e.levels) ids.push_back(l.id);
    return ids;
}

// Drawn: it and every parent visible and not wholly transparent.
inline bool shown(const rt::DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible || !(o->alpha > 0)) return false;
    return true;
}

// Every shown object under `o` (itself included) for which `pick` holds, in depth order.
inline void collect(rt::DisplayObject* o, const std::function<bool(rt::DisplayObject&)>& pick,
                    std::vector<rt::DisplayObject*>& out) {
    if (!o || !o->visible || !(o->alpha > 0)) return;
    if (pick(*o)) out.push_back(o);
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(o))
        for (auto& ch : c->children()) collect(ch.get(), pick, out);
}

}  // namespace scene_walk
