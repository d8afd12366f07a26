#pragma once
#include <string>

#include "runtime/Display.h"
#include "runtime/Registry.h"
#include "utils/debug/Debug.h"

// Hosts exactly one screen in its holder and replaces it on loadObject.
class ContentLoader : public rt::MovieClip {
public:
    static constexpr const char* CONTENT_LOADED = "CONTENT_LOADED";
    static constexpr const char* IO_ERROR = "IO_ERROR";

    ContentLoader();

    // Removes every child of the holder, then adds a new instance of the class. An unknown
    // or unregistered class leaves the holder empty (logged).
    rt::DisplayObject* loadObject(rt::ClassId class_name);
    rt::DisplayObject* loadObject(const std::string& className);
    // Shows a symbol of the art library (nothing is loaded from outside the data folder):
    // "CONTENT_LOADED", or "IO_ERROR" for an empty or unknown name.
    void loadFile(const std::string& filePath);

    rt::Sprite* loadedContentReference() const { return contentHolder; }
    // The screen shown now, or nullptr.
    rt::DisplayObject* content() const;

    rt::Sprite* contentHolder = nullptr;

private:
    Debug _debug;
};
