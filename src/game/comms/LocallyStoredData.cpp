#include "comms/LocallyStoredData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "runtime/Log.h"
#include "runtime/Runtime.h"

namespace {
using nlohmann::json;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// JSON text that never throws on bad UTF-8 inside a value.
std::string toText(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

rt::LocalRecord& recordNamed(const std::string& name) { return rt::Runtime::get().storage().record(name); }
}  // namespace

std::optional<json> LocallyStoredData::parseMap(const std::string& text, std::string* error) {
    // With exceptions switched off, bad text comes back as a discarded value instead of throwing.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    // Text such as "[1]" is valid JSON but cannot hold keys, so it is refused too.
    if (!parsed.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

LocallyStoredData::LocallyStoredData(const std::string& storeName)
    : name_(storeName.empty() ? "lsd" : storeName), _debug("LSD", false) {
    loadMaps();
}

void LocallyStoredData::loadField(const char* field, json& into) {
    auto& rec = recordNamed(name_);
    auto it = rec.data.find(field);
    if (it == rec.data.end()) return;
    std::string why;
    if (auto parsed = parseMap(it->second, &why)) {
        into = std::move(*parsed);
        return;
    }
    // A damaged field: keep its text beside it so that a later write cannot lose it, and
    // go on with the map as it was.
    std::string aside = std::string(field) + ".broken";
    auto kept = rec.data.find(aside);
    if (kept == rec.data.end() || kept->second != it->second) {
        rec.data[aside] = it->second;
        rt::log("LSD: ERROR: field '" + std::string(field) + "' of record '" + name_ + "' is " + why + "; kept as '" +
                aside + "', the store goes on without it");
        rec.flush();
    }
}

void LocallyStoredData::loadMaps() {
    loadField(KEY_VALUE, keyValue_);
    loadField(COMPLEX_ARR, complex_);
}

void LocallyStoredData::write(const std::string& key, const json& value, const std::string& kind) {
    if (key.empty()) {
        std::string line = "ERROR: Invalid key '" + key + "'";
        _debug.show(line);
        rt::log("LSD: " + line);
        return;
    }
    std::string k = lower(kind);
    if (k == KEY_VALUE) {
        // The whole map is written back below, so it must first take in keys that another store
        // object added to this record; otherwise they would be lost.
        loadMaps();
        keyValue_[key] = value;
        _debug.show("added ['" + key + "'] = " + toText(value));
        auto& rec = recordNamed(name_);
        rec.data[KEY_VALUE] = toText(keyValue_);
        if (!rec.flush()) rt::log("LSD: ERROR: record '" + name_ + "' could not be written");
    } else if (k == COMPLEX_ARR) {
        loadMaps();
        complex_[key] = value;
        recordNamed(name_).data[COMPLEX_ARR] = toText(complex_);
    }
}

json LocallyStoredData::read(const std::string& kind, const std::string& key) {
    if (key.empty()) return nullptr;
    std::string k = lower(kind);
    const json* map = nullptr;
    if (k == KEY_VALUE) map = &keyValue_;
    else if (k == COMPLEX_ARR) map = &complex_;
    else return nullptr;
    // Loading assigns into the same member objects, so the pointer chosen above stays valid.
    loadMaps();
    auto it = map->find(key);
    if (it == map->end()) return nullptr;
    _debug.show("key(" + key + ") value = " + toText(*it));
    return *it;
}

void LocallyStoredData::eraseAllData() {
    auto& rec = recordNamed(name_);
    rec.data.erase(KEY_VALUE);
    rec.data.erase(COMPLEX_ARR);
    // The maps must be emptied as well: loading leaves a map untouched when its field is absent,
    // so old keys would otherwise return with the next write.
    keyValue_ = json::object();
    complex_ = json::object();
}

double storedNumber(const json& v, double fallback) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Infinity and NaN give the fallback, so the result is finite whenever the fallback is.
        return std::isfinite(d) ? d : fallback;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        size_t b = s.find_first_not_of(" \t\r\n");
        // Blank text such as "  " counts as 0, while empty text gives the fallback.
        if (b == std::string::npos) return s.empty() ? fallback : 0;
        char* end = nullptr;
        double d = std::strtod(s.c_str() + b, &end);
        if (end == s.c_str() + b) return fallback;
        while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
        // Only whitespace may follow the number: "12 " gives 12, "12px" the fallback.
        if (*end != '\0' || !std::isfinite(d)) return fallback;
        return d;
    }
    return fallback;
}
