/*
 * Keeps one sprite as a holder and swaps its single child, either a registered class or an art
 * symbol. Class loads answer through the return value, while loadFile answers with an event.
 */
#include "display/ContentLoader.h"

#include "runtime/Log.h"
#include "runtime/Runtime.h"

ContentLoader::ContentLoader() : _debug("ContentLoader", false) {
    contentHolder = add(rt::make<rt::Sprite>());
    contentHolder->name = "contentHolder";
}

rt::DisplayObject* ContentLoader::content() const {
    return contentHolder->numChildren() > 0 ? contentHolder->getChildAt(0) : nullptr;
}

rt::DisplayObject* ContentLoader::loadObject(rt::ClassId class_name) {
    // Emptying the holder before the new screen is created means the old one has left by the time
    // the new constructor runs, and a failed create shows nothing.
    contentHolder->removeChildren();
    if (!class_name) {
        rt::log("ContentLoader: no class to show");
        return nullptr;
    }
    auto screen = rt::ClassRegistry::get().create(class_name);
    if (!screen) return nullptr;
    return contentHolder->addChild(std::move(screen));
}

rt::DisplayObject* ContentLoader::loadObject(const std::string& className) {
    rt::ClassId id = rt::ClassRegistry::get().find(className);
    if (!id) {
        contentHolder->removeChildren();
        rt::log("ContentLoader: the class '" + className + "' is not registered");
        return nullptr;
    }
    return loadObject(id);
}

void ContentLoader::loadFile(const std::string& filePath) {
    auto& art = rt::Runtime::get().art();
    // Checked before the holder is touched, so a bad name keeps the present content, unlike a
    // failed loadObject.
    if (filePath.empty() || !art.has(filePath)) {
        rt::log("ContentLoader: ERROR: wrong file path or file name (" + filePath + ")");
        dispatchEvent(IO_ERROR);
        return;
    }
    contentHolder->removeChildren();
    contentHolder->addChild(rt::make<rt::MovieClip>(filePath));
    dispatchEvent(CONTENT_LOADED);
}
