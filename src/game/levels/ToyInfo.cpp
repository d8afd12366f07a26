/*
 * Reads the toy list from XML into records in file order and turns a single record back into JSON,
 * including its current status.
 */
#include "levels/ToyInfo.h"

#include "utils/XmlFile.h"

nlohmann::json ToyInfo::toJson() const {
    return nlohmann::json{{"episode_id", episode_id},
                          {"gift_box", gift_box},
                          {"instance", instance},
                          {"lockedTextID", lockedTextID},
                          {"status", status}};
}

ToysFile parseToysXml(const std::string& text) {
    ToysFile out;
    pugi::xml_document doc;
    pugi::xml_node root = parseXmlRoot(doc, text, "toys.xml", "toys", out.error);
    if (!root) return out;
    for (pugi::xml_node t : root.children("toy")) {
        // The status keeps its default, locked, as the XML is not asked for one. Missing
        // attributes become empty strings and the toy is still listed.
        ToyInfo toy;
        toy.episode_id = t.attribute("episode_id").as_string();
        toy.gift_box = t.attribute("gift_box").as_string();
        toy.instance = t.attribute("instance").as_string();
        toy.lockedTextID = t.attribute("lockedText").as_string();
        out.toys.push_back(std::move(toy));
    }
    return out;
}
