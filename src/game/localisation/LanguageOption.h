#pragma once
#include <string>

// One entry of supported-languages.json.
struct LanguageOption {
    std::string name;  // as shown on its button
    std::string id;    // the stem of lang/<id>.json
};
