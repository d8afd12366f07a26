#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "utils/debug/Debug.h"

// A persistent key/value store over one named local record of the runtime. The map is
// kept as one JSON text in the record's field "key_value" (and a second map in
// "complex_arr"); every read and write loads the record again, so two store objects over
// one record name never undo each other's keys.
class LocallyStoredData {
public:
    static constexpr const char* KEY_VALUE = "key_value";
    static constexpr const char* COMPLEX_ARR = "complex_arr";

    // An empty name uses the record "lsd".
    explicit LocallyStoredData(const std::string& storeName = "");

    // kind is "key_value" or "complex_arr" (any case). An empty key stores nothing and logs
    // "ERROR: Invalid key '<key>'". A "key_value" write is flushed at once.
    void write(const std::string& key, const nlohmann::json& value, const std::string& kind = KEY_VALUE);
    // The stored value, or null when absent (or the key or kind is invalid).
    nlohmann::json read(const std::string& kind, const std::string& key);
    // Clears both fields of the record, without flushing.
    void eraseAllData();

    const std::string& recordName() const { return name_; }

    // Parses a stored map text: a JSON object, or nothing (with the reason in *error).
    static std::optional<nlohmann::json> parseMap(const std::string& text, std::string* error = nullptr);

private:
    void loadMaps();
    void loadField(const char* field, nlohmann::json& into);

    std::string name_;
    nlohmann::json keyValue_ = nlohmann::json::object();
    nlohmann::json complex_ = nlohmann::json::object();
    Debug _debug;
};

// Reads a stored value the way the game counts it: numbers as they are, numeric texts
// parsed, true as 1; anything else gives the fallback.
double storedNumber(const nlohmann::json& v, double fallback = 0);
