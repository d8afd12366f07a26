/*
 * Turns the episode XML into plain records, resolving tile and level class names through the
 * registry on the way. Unknown names are kept with a null class, so a later step can report them
 * by name.
 */
#include "levels/EpisodeInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "utils/XmlFile.h"

namespace {
// A whole number in decimal text, nothing else.
std::optional<int> wholeNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    // "12 " gives 12, while "12a" and "12.5" stop early at a character that is no blank and give
    // none. The int limits matter where long is wider than int.
    if (end == text || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}
}  // namespace

EpisodesFile parseEpisodesXml(const std::string& text) {
    EpisodesFile out;
    pugi::xml_document doc;
    pugi::xml_node root = parseXmlRoot(doc, text, "episodes.xml", "episodes", out.error);
    if (!root) return out;
    auto& registry = rt::ClassRegistry::get();
    for (pugi::xml_node ep : root.children("episode")) {
        EpisodeInfo info;
        info.iconName = ep.attribute("icon").as_string();
        info.icon = info.iconName.empty() ? nullptr : registry.find(info.iconName);
        if (pugi::xml_attribute taps = ep.attribute("taps")) info.taps = wholeNumber(taps.value());
        info.name = ep.attribute("name").as_string();
        info.langid = ep.attribute("langid").as_string();
        info.locked = true;
        // Only attributes present are stored, so a missing key differs from an empty value.
        for (const char* key : {"cat", "dog", "duration", "interval"})
            if (pugi::xml_attribute a = ep.attribute(key)) info.miniGame[key] = a.value();
        for (pugi::xml_node lv : ep.children("level")) {
            LevelInfo level;
            level.id = lv.attribute("id").as_string();
            level.level_class = level.id.empty() ? nullptr : registry.find(level.id);
            if (pugi::xml_attribute hint = lv.attribute("hintText")) level.hintText = std::string(hint.value());
            info.levels.push_back(std::move(level));
        }
        out.episodes.push_back(std::move(info));
    }
    return out;
}
