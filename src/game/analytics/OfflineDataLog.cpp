#include "analytics/OfflineDataLog.h"

#include <nlohmann/json.hpp>

OfflineDataLog::OfflineDataLog(const Fields& headers, const Fields& fields, const std::string& url) : url(url) {
    portURLVariables(fields);
    addRequestHeaders(headers);
}

void OfflineDataLog::portURLVariables(const Fields& fields) {
    variables.clear();
    variables.reserve(fields.size());
    for (const auto& [name, value] : fields) variables.emplace_back(name, value.empty() ? NO_VALUE : value);
}

void OfflineDataLog::addRequestHeaders(const Fields& headers) { requestHeaders.assign(headers.begin(), headers.end()); }

std::string OfflineDataLog::toStoredText() const {
    nlohmann::ordered_json vars = nlohmann::ordered_json::object();
    // A repeated name keeps its first place but takes the last value, as an object holds each key
    // once.
    for (const auto& [name, value] : variables) vars[name] = value;
    nlohmann::ordered_json hdrs = nlohmann::ordered_json::array();
    // Headers are a list of pairs, so repeats and order survive. The key is blanked to keep it out
    // of storage; ZefAnalytics supplies the current one on a replay.
    for (const auto& [name, value] : requestHeaders)
        hdrs.push_back({{"name", name}, {"value", name == AUTHORIZATION ? std::string() : value}});
    nlohmann::ordered_json rec = nlohmann::ordered_json::object();
    rec["url"] = url;
    rec["variables"] = std::move(vars);
    rec["requestHeaders"] = std::move(hdrs);
    return rec.dump();
}

std::optional<OfflineDataLog> OfflineDataLog::fromStoredText(const std::string& text) {
    // With exceptions off, bad text yields a discarded value instead of a throw.
    auto rec = nlohmann::ordered_json::parse(text, nullptr, false);
    if (rec.is_discarded() || !rec.is_object()) return std::nullopt;
    auto url = rec.find("url");
    auto vars = rec.find("variables");
    auto hdrs = rec.find("requestHeaders");
    if (url == rec.end() || !url->is_string() || vars == rec.end() || !vars->is_object() || hdrs == rec.end() ||
        !hdrs->is_array())
        return std::nullopt;
    Fields fields;
    for (auto it = vars->begin(); it != vars->end(); ++it) {
        if (it->is_string()) fields.emplace_back(it.key(), it->get<std::string>());
        else if (it->is_null()) fields.emplace_back(it.key(), "");
        else return std::nullopt;
    }
    Fields headers;
    for (const auto& h : *hdrs) {
        if (!h.is_object()) return std::nullopt;
        auto n = h.find("name");
        auto v = h.find("value");
        if (n == h.end() || !n->is_string() || v == h.end() || !v->is_string()) return std::nullopt;
        headers.emplace_back(n->get<std::string>(), v->get<std::string>());
    }
    return OfflineDataLog(headers, fields, url->get<std::string>());
}
