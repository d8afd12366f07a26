#pragma once
#include <functional>
#include <optional>
#include <string>

#include "localisation/LocalisationHelper.h"
#include "runtime/Object.h"

// Text lookup by id in the loaded language, and the choice of language (store "test",
// key "user_lang").
class Localise {
public:
    static constexpr const char* NOT_INITIALISED = "Localisation not initialised";
    static constexpr const char* LOAD_FAILED = "Unable to load language file";

    static std::string user_lang;  // the language in use
    static bool ready;             // a table is loaded

    // Starts localisation: the list, then the stored (or device) language.
    static void init(std::function<void()> readyCallback = {});
    // The text of the id; "Localisation not initialised" while not ready; empty for an id
    // the language lacks (findText tells the two apart).
    static std::string getText(const std::string& id);
    static std::optional<std::string> findText(const std::string& id);
    // Stores the choice and loads lang/<id>.json; an id outside the list changes nothing.
    static void changeLanguage(const std::string& id);

    // Called whenever a table has been loaded; dropped once its owner is gone.
    static void setReadyCallBack(std::function<void()> fn, const rt::Object* owner = nullptr);

    static void resetForTests();
};
