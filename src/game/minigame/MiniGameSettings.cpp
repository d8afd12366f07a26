/*
 * Turns a JSON record into settings for a rain that is sure to end, or into the default ones.
 * check reads the four values through numberOf, fills the settings and returns the first reason to
 * refuse them. readMiniGameSettings uses the filled settings only when there is no such reason.
 */
#include "minigame/MiniGameSettings.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "analytics/ZefAnalytics.h"
#include "runtime/Log.h"

namespace {

// A finite number, or a decimal text that is one and nothing else.
std::optional<double> numberOf(const nlohmann::json& v) {
    // Stays NAN for a boolean, null, array or object, so the finite test below refuses those
    // types.
    double n = NAN;
    if (v.is_number()) {
        n = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        n = std::strtod(s.c_str(), &end);
        // "12" is used up to its end and passes; "12px" stops at the "p" and is refused. "inf"
        // gets through here but fails the finite test.
        if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
    }
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

std::string describe(const MiniGameSettings& s) {
    return std::to_string(s.cat) + " cats, " + std::to_string(s.dog) + " dogs, " +
           ZefAnalytics::numberText(s.duration) + " s to fall, " + ZefAnalytics::numberText(s.interval) + " s apart";
}

// Empty when the settings are sound, else what is wrong with them.
std::string check(const nlohmann::json& data, MiniGameSettings& out) {
    if (!data.is_object()) return "there is no next episode";
    auto count = [&](const char* key, int& to) -> std::string {
        if (!data.contains(key)) return std::string("\"") + key + "\" is missing";
        auto n = numberOf(data[key]);
        // Refuses 2.5, -1 and 501 alike. The range is tested before the cast, so the value fits an
        // int.
        if (!n || *n != std::floor(*n) || *n < 0 || *n > MiniGameSettings::MAX_FACES)
            return std::string("\"") + key + "\" is not a whole number from 0 to " +
                   std::to_string(MiniGameSettings::MAX_FACES);
        to = static_cast<int>(*n);
        return "";
    };
    auto seconds = [&](const char* key, double& to) -> std::string {
        if (!data.contains(key)) return std::string("\"") + key + "\" is missing";
        auto n = numberOf(data[key]);
        if (!n || *n < 0 || *n > MiniGameSettings::MAX_SECONDS)
            return std::string("\"") + key + "\" is not a number of seconds from 0 to " +
                   ZefAnalytics::numberText(MiniGameSettings::MAX_SECONDS);
        to = *n;
        return "";
    };
    // All four readers run before the loop starts, as the list is built first; the loop then
    // reports the first failure in this order.
    for (std::string why : {count("cat", out.cat), count("dog", out.dog), seconds("duration", out.duration),
                            seconds("interval", out.interval)})
        if (!why.empty()) return why;
    // Each count may be 0 alone, but not both: the round ends when the last face lands, so one
    // without faces would never reach its result.
    if (out.cat + out.dog < 1) return "no face would fall";
    return "";
}

}  // namespace

MiniGameSettings readMiniGameSettings(const nlohmann::json& data) {
    MiniGameSettings s;
    std::string why = check(data, s);
    if (why.empty()) return s;
    // The values that did pass are dropped too, so settings are never a mix of given and default
    // ones.
    MiniGameSettings d = MiniGameSettings::fallback();
    rt::log("CatNDogRain: minigame settings unusable (" + why + "); using the default: " + describe(d));
    return d;
}
