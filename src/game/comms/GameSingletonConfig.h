#pragma once
#include <string>
#include <vector>

// first-run.xml, parsed: the name and value of every `con` element, in file order.
struct ConfigEntry {
    std::string name;
    std::string value;
};

struct FirstRunFile {
    std::vector<ConfigEntry> entries;
    std::string error;
    bool ok() const { return error.empty(); }
};

FirstRunFile parseFirstRunXml(const std::string& text);
