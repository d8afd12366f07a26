#include "localisation/LocalisationHelper.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "runtime/Log.h"
#include "runtime/Runtime.h"

namespace {
using nlohmann::json;
const char* LIST_FILE = "supported-languages.json";

Debug& helperDebug() {
    static Debug d("LocalisationHelper", true);
    return d;
}

// Language ids are short tags of letters, digits and '-' ("en", "zh-CN").
bool wellFormedId(const std::string& id) {
    if (id.empty() || id.size() > 16) return false;
    // The cast matters because isalnum is undefined for negative char values, which bytes outside
    // ASCII can have. "zh_CN" is refused for its underscore, and so is any id with a dot or a
    // slash, since ids end up in a file path.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}
// The list text[outer][inner], or nothing (with the reason) when the text holds none.
std::optional<json> listIn(const std::string& text, const char* outer, const char* inner, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<json> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions switched off, bad input gives a discarded value, which is tested before
    // anything else. The object tests below run from left to right, so doc[outer] is read only
    // when the key is there.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains(outer) || !doc[outer].is_object())
        return fail(std::string("no object '") + outer + "'");
    // A missing inner key yields null here, which fails the array test in the same way as a value
    // of the wrong type.
    json list = doc[outer].value(inner, json());
    if (!list.is_array()) return fail(std::string("no list '") + outer + "." + inner + "'");
    return list;
}
}  // namespace

std::vector<LanguageOption> LocalisationHelper::languageList;
bool LocalisationHelper::languageListLoaded = false;
std::function<void(const TextTable*)> LocalisationHelper::loadCallBack;
std::function<void(int, const std::string&)> LocalisationHelper::loadFailCallBack;

std::optional<std::vector<LanguageOption>> LocalisationHelper::parseLanguageList(const std::string& text,
                                                                                 std::string* error) {
    std::optional<json> langs = listIn(text, "language", "langs", error);
    if (!langs) return std::nullopt;
    std::vector<LanguageOption> list;
    for (const json& e : *langs) {
        if (!e.is_object()) continue;
        const json& name = e.value("name", json());
        const json& id = e.value("id", json());
        if (!name.is_string() || !id.is_string() || !wellFormedId(id.get<std::string>())) continue;
        list.push_back({name.get<std::string>(), id.get<std::string>()});
    }
    return list;
}

std::optional<TextTable> LocalisationHelper::parseLanguageFile(const std::string& text, std::string* error) {
    std::optional<json> strings = listIn(text, "strings", "string", error);
    if (!strings) return std::nullopt;
    TextTable table;
    for (const json& e : *strings) {
        if (!e.is_object()) continue;
        const json& id = e.value("id", json());
        const json& t = e.value("text", json());
        if (!id.is_string() || !t.is_string()) continue;
        // When an id occurs twice, the later text replaces the earlier one.
        table[id.get<std::string>()] = t.get<std::string>();
    }
    return table;
}

bool LocalisationHelper::isListed(const std::string& id) {
    for (const auto& l : languageList)
        if (l.id == id) return true;
    return false;
}

void LocalisationHelper::loadLanguageList(std::function<void()> callback) {
    // Wraps the plain callback to fit the shared signature, and captures it by value because the
    // answer may come after this function has returned. An empty callback is allowed.
    loadCallBack = [callback](const TextTable*) {
        if (callback) callback();
    };
    helperDebug().show("loading language list");
    rt::Runtime::get().loader().load(
        LIST_FILE,
        [](const std::string& content) {
            std::string why;
            auto list = parseLanguageList(content, &why);
            // A list that cannot be read is only logged: the callback is not called, and the
            // previous list and flag stay as they were.
            if (!list) {
                rt::log("LocalisationHelper: 0: " + std::string(LIST_FILE) + " is " + why);
                return;
            }
            languageList = std::move(*list);
            languageListLoaded = true;
            if (loadCallBack) {
                // Calls a copy, because the callback may itself assign loadCallBack, for instance
                // by starting another load, and would then destroy the function that is running.
                // The null argument says that no text table comes with a list.
                auto cb = loadCallBack;
                cb(nullptr);
            }
        },
        [](int code, const std::string& message) {
            rt::log("LocalisationHelper: " + std::to_string(code) + ": " + message);
        });
}

void LocalisationHelper::loadLanguage(const std::string& id) {
    // An empty id is ignored without a log line or either callback.
    if (id.empty()) return;
    // One path for the three ways to fail: an id not in the list, a file that does not parse, and
    // an error from the loader. The callback is copied first, so it may replace loadFailCallBack
    // while it runs.
    auto failed = [](int code, const std::string& message) {
        rt::log("LocalisationHelper: " + std::to_string(code) + ": " + message);
        if (loadFailCallBack) {
            auto cb = loadFailCallBack;
            cb(code, message);
        }
    };
    // Only an id of the list becomes a path.
    if (!isListed(id)) {
        failed(2032, "language '" + id + "' is not one of the supported languages");
        return;
    }
    std::string path = "lang/" + id + ".json";
    rt::Runtime::get().loader().load(
        path,
        [failed, path](const std::string& content) {
            std::string why;
            auto table = parseLanguageFile(content, &why);
            if (!table) {
                failed(0, path + " is " + why);
                return;
            }
            if (loadCallBack) {
                auto cb = loadCallBack;
                // The table is local to this handler, so the pointer is good only during the call;
                // a callback that wants to keep the texts has to copy them.
                cb(&*table);
            }
        },
        failed);
}

void LocalisationHelper::resetForTests() {
    // Statics outlive a single test, so without this a list or callback set by one would carry
    // over into the next.
    languageList.clear();
    languageListLoaded = false;
    loadCallBack = nullptr;
    loadFailCallBack = nullptr;
}
