#include "runtime/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/Http.h"
#include "runtime/Log.h"

namespace rt {

namespace {

// A non-null envVar does two jobs: it names the variable to read and marks the setting as secret.
// Giving a variable to an ordinary setting would therefore also register its value with the log as
// a secret.
struct Known {
    const char* name;
    const char* defaultValue;
    const char* envVar;  // secrets only
};

constexpr const char* PLACEHOLDER_STORE_ID = "com.example.catgame";

const Known KNOWN[] = {
    {"analytics_base_url", "", nullptr},
    {"analytics_api_key", "", "CATGAME_ANALYTICS_KEY"},
    {"ads_app_key", "", "CATGAME_ADS_APP_KEY"},
    {"store_app_id", PLACEHOLDER_STORE_ID, nullptr},
    {"store_web_url", "", nullptr},  // empty: built from store_app_id
    {"privacy_policy_url", "https://example.com/privacy", nullptr},
    {"maker_web_url", "https://example.com", nullptr},
    {"sharing_base_url", "", nullptr},
    {"social_app_id", "", nullptr},
    {"social_page_url", "", nullptr},
    {"achievement_all_episodes_id", "achievement_all_episodes_placeholder", nullptr},
    {"app_version", CATGAME_VERSION, nullptr},
};

const Known* find(const std::string& name) {
    for (const auto& k : KNOWN)
        if (name == k.name) return &k;
    return nullptr;
}

bool isAddress(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, "_url") == 0; }

}  // namespace

Settings::Settings() {
    for (const auto& k : KNOWN) values_[k.name] = k.defaultValue;
}

const std::vector<std::string>& Settings::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto& k : KNOWN) v.emplace_back(k.name);
        return v;
    }();
    return all;
}

bool Settings::isSecret(const std::string& name) const {
    const Known* k = find(name);
    return k && k->envVar;
}

std::string Settings::get(const std::string& name) const {
    if (name == "store_web_url") {
        auto it = values_.find(name);
        if (it != values_.end() && !it->second.empty()) return it->second;
        // An explicit address wins; otherwise it is built at each call, so a later change of
        // store_app_id shows up here at once.
        return "https://store.example.com/apps/details?id=" + Http::urlEncode(get("store_app_id"));
    }
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

// Stores any name and value unchecked; the checks on names and addresses are made in loadText().
void Settings::set(const std::string& name, const std::string& value) {
    if (isSecret(name)) Log::get().addSecret(value);
    values_[name] = value;
}

std::vector<std::string> Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {"settings file '" + path + "' cannot be read: " + std::strerror(errno)};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {"settings file '" + path + "' cannot be read"};
    auto problems = loadText(text.str());
    for (auto& p : problems) p = "settings file '" + path + "': " + p;
    return problems;
}

// Entries are judged one by one: a bad one adds a problem and is skipped, while the good ones
// around it still take effect. A text that does not parse, or is not an object, changes nothing.
std::vector<std::string> Settings::loadText(const std::string& json) {
    std::vector<std::string> problems;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text, which may hold a secret: give the place only.
        return {"not valid JSON (near byte " + std::to_string(e.byte) + ")"};
    }
    if (!doc.is_object()) return {"not a JSON object"};
    // Secrets first, so that nothing logged while the rest is read can show them.
    for (auto& [name, value] : doc.items())
        if (isSecret(name) && value.is_string()) Log::get().addSecret(value.get<std::string>());
    for (auto& [name, value] : doc.items()) {
        if (!find(name)) {
            problems.push_back("unknown setting '" + name + "'");
            continue;
        }
        if (!value.is_string()) {
            problems.push_back("setting '" + name + "' must be a text");
            continue;
        }
        std::string text = value.get<std::string>();
        // An empty text is accepted for an address; for store_web_url it brings back the built
        // one.
        if (isAddress(name) && !text.empty() && !Http::allowedUrl(text)) {
            problems.push_back("setting '" + name + "' must be an http or https address");
            continue;
        }
        set(name, text);
    }
    return problems;
}

void Settings::applyEnvironment() {
    for (const auto& k : KNOWN) {
        if (!k.envVar) continue;
        // An unset variable leaves the earlier value alone, but one that is set and empty replaces
        // it.
        if (const char* v = std::getenv(k.envVar)) set(k.name, v);
    }
}

}  // namespace rt
