/*
 * Keeps the text table of one language and answers lookups by id from it. Start-up is a chain of
 * callbacks: init requests the language list, onListLoaded settles which language to use and
 * requests its file, and onTable stores the table, sets ready and runs the ready callback.
 * changeLanguage joins the same chain at the file request. The table, the store and the callback
 * share one State, and ready decides whether lookups may read the table.
 */
#include "localisation/Localise.h"

#include <memory>

#include "comms/LocallyStoredData.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "screens/GenericPopup.h"

namespace {
const char* USER_LANG = "user_lang";
const char* FALLBACK_LANG = "en";

struct State {
    TextTable table;
    std::unique_ptr<LocallyStoredData> store;
    std::function<void()> readyCallBack;
    rt::OwnerWatch readyOwner;
};
State& state() {
    static State s;
    return s;
}

Debug& localiseDebug() {
    static Debug d("Localise", false);
    return d;
}

// Created on first use, and again after resetForTests has dropped it.
LocallyStoredData& store() {
    auto& s = state();
    if (!s.store) s.store = std::make_unique<LocallyStoredData>("test");
    return *s.store;
}

// The table and ready are set before the callback runs, so the callback can already look up texts
// in the new language.
void onTable(const TextTable* table) {
    if (!table) return;
    state().table = *table;
    Localise::ready = true;
    localiseDebug().show("language '" + Localise::user_lang + "' ready");
    auto& s = state();
    if (s.readyCallBack && s.readyOwner.alive()) {
        // Runs a copy, because the callback may itself call setReadyCallBack and replace the
        // stored function while it is running.
        auto cb = s.readyCallBack;
        cb();
    }
}

void onLoadFailed(int, const std::string&) { GenericPopup::oneGenericPopUpPlease(Localise::LOAD_FAILED); }

void listenForTables() {
    LocalisationHelper::loadCallBack = onTable;
    LocalisationHelper::loadFailCallBack = onLoadFailed;
}

// Order of choice: the stored language, the device language already in user_lang, then "en". With
// "xx" stored but not listed and a listed device language "de", the result is "de".
void onListLoaded() {
    nlohmann::json stored = store().read(LocallyStoredData::KEY_VALUE, USER_LANG);
    if (stored.is_string() && !stored.get<std::string>().empty()) {
        std::string id = stored.get<std::string>();
        if (LocalisationHelper::isListed(id)) Localise::user_lang = id;
        else rt::log("Localise: the stored language '" + id + "' is not supported; using the device language");
    }
    if (!LocalisationHelper::isListed(Localise::user_lang)) {
        rt::log("Localise: the language '" + Localise::user_lang + "' is not supported; using '" + FALLBACK_LANG + "'");
        Localise::user_lang = FALLBACK_LANG;
    }
    listenForTables();
    LocalisationHelper::loadLanguage(Localise::user_lang);
}
}  // namespace

std::string Localise::user_lang;
bool Localise::ready = false;

void Localise::init(std::function<void()> readyCallback) {
    setReadyCallBack(std::move(readyCallback));
    // Must be set before the list is requested, since onListLoaded takes user_lang as the default
    // when no usable choice is stored.
    user_lang = rt::Runtime::get().platform().device->language();
    store();
    // Art texts that name a text id show that text of the language loaded.
    rt::Runtime::get().art().textLookup = [](const std::string& id) {
        // Without the test on ready, art would show the NOT_INITIALISED text that findText returns
        // before a table is there.
        return ready ? findText(id).value_or("") : std::string();
    };
    LocalisationHelper::loadLanguageList(onListLoaded);
}

std::optional<std::string> Localise::findText(const std::string& id) {
    if (!ready) return std::string(NOT_INITIALISED);
    auto& t = state().table;
    auto it = t.find(id);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

std::string Localise::getText(const std::string& id) { return findText(id).value_or(""); }

void Localise::changeLanguage(const std::string& id) {
    if (!LocalisationHelper::isListed(id)) {
        rt::log("Localise: cannot change to '" + id + "': not one of the supported languages");
        GenericPopup::oneGenericPopUpPlease(LOAD_FAILED);
        return;
    }
    // The old table stays in State but is no longer read: lookups answer NOT_INITIALISED until
    // onTable puts the new one in place.
    ready = false;
    store().write(USER_LANG, id, LocallyStoredData::KEY_VALUE);
    user_lang = id;
    listenForTables();
    LocalisationHelper::loadLanguage(id);
}

void Localise::setReadyCallBack(std::function<void()> fn, const rt::Object* owner) {
    state().readyCallBack = std::move(fn);
    state().readyOwner = rt::OwnerWatch(owner);
}

void Localise::resetForTests() {
    auto& s = state();
    s.table.clear();
    s.store.reset();
    s.readyCallBack = nullptr;
    s.readyOwner = rt::OwnerWatch();
    user_lang.clear();
    ready = false;
    LocalisationHelper::resetForTests();
}
