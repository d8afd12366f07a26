/*
 * Loads XML text into the caller's document and returns the named root element, with failures put
 * into words in `error`.
 */
#include "utils/XmlFile.h"

pugi::xml_node parseXmlRoot(pugi::xml_document& doc, const std::string& text, const char* fileName,
                            const char* rootName, std::string& error) {
    pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!res) {
        error = std::string(fileName) + ": " + res.description() + " at offset " + std::to_string(res.offset);
        return {};
    }
    // The node is only a handle into doc, so doc must outlive it.
    pugi::xml_node root = doc.child(rootName);
    if (!root) error = std::string(fileName) + ": no <" + rootName + "> root element";
    return root;
}
