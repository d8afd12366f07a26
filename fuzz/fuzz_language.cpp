// supported-languages.json and lang/<id>.json: the parsers must take any text, and a listed
// id is always safe to put into a path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "localisation/LocalisationHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto list = LocalisationHelper::parseLanguageList(text)) {
        for (auto& l : *list)
            if (l.id.empty() || l.id.find('/') != std::string::npos || l.id.find('.') != std::string::npos)
                __builtin_trap();
    }
    if (auto table = LocalisationHelper::parseLanguageFile(text)) (void)table->size();
    return 0;
}
