#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "localisation/LanguageOption.h"
#include "utils/debug/Debug.h"

using TextTable = std::map<std::string, std::string>;

// Loads the language list and the language files.
class LocalisationHelper {
public:
    static std::vector<LanguageOption> languageList;  // empty until the list has loaded
    static bool languageListLoaded;

    // The one function called when a load completes: with nullptr for the list, with the
    // table for a language file. A failed language load calls loadFailCallBack instead.
    static std::function<void(const TextTable*)> loadCallBack;
    static std::function<void(int code, const std::string& message)> loadFailCallBack;

    // Loads supported-languages.json, fills languageList, then calls the callback.
    static void loadLanguageList(std::function<void()> callback);
    // Loads lang/<id>.json when the id is one of the list's; an empty id loads nothing.
    static void loadLanguage(const std::string& id);
    static bool isListed(const std::string& id);

    // Pure parsers (text in, result out); nothing on a malformed text, with the reason.
    static std::optional<std::vector<LanguageOption>> parseLanguageList(const std::string& text,
                                                                        std::string* error = nullptr);
    static std::optional<TextTable> parseLanguageFile(const std::string& text, std::string* error = nullptr);

    static void resetForTests();
};
