#pragma once
#include <string>

#include <pugixml.hpp>

// Parses an XML text and finds its root element; on failure `error` says why (with the
// file's name) and the result is an empty node.
pugi::xml_node parseXmlRoot(pugi::xml_document& doc, const std::string& text, const char* fileName,
                            const char* rootName, std::string& error);
