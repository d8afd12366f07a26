#include "runtime/ArtContract.h"

#include "runtime/Log.h"

namespace rt {

void reportMissingChild(const DisplayObject& owner, const std::string& path, bool wrongType) {
    log("faulty art: '" + owner.className() + "' " +
        (wrongType ? "has a child of another kind at '" : "has no child '") + path + "'");
}

}  // namespace rt
