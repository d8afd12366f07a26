#include "runtime/ArtContract.h"

#include "runtime/Log.h"

namespace rt {

void reportMissingChild(const DisplayObject& owner, const std::string& path, bool wrongType) {
    std::string where;
    if (auto* clip = dynamic_cast<const MovieClip*>(&owner))
        where = " on frame " + std::to_string(clip->currentFrame());
    log("faulty art: '" + owner.className() + "' " +
        (wrongType ? "has a child of another kind at '" : "has no child '") + path + "'" + where);
}

}  // namespace rt
