/*
 * Turns the first-run config text into name and value pairs.
 */
#include "comms/GameSingletonConfig.h"

#include "utils/XmlFile.h"

FirstRunFile parseFirstRunXml(const std::string& text) {
    FirstRunFile out;
    pugi::xml_document doc;
    pugi::xml_node root = parseXmlRoot(doc, text, "first-run.xml", "config", out.error);
    // A parse failure returns no entries, with the reason in `error`.
    if (!root) return out;
    for (pugi::xml_node con : root.children("con"))
        out.entries.push_back({con.attribute("name").as_string(), con.attribute("value").as_string()});
    return out;
}
