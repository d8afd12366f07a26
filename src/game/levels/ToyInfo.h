#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One toy of toys.xml and its state.
struct ToyInfo {
    static constexpr const char* LOCKED = "locked";
    static constexpr const char* AVAILABLE = "available";
    static constexpr const char* UNLOCKED = "unlocked";

    std::string episode_id;    // 1-based episode number, as text
    std::string gift_box;      // instance name of its gift box on the home screen
    std::string instance;      // instance name of the toy on the home shelf
    std::string lockedTextID;  // two text ids joined by "_"
    std::string status = LOCKED;

    nlohmann::json toJson() const;
};

// toys.xml, parsed. On a parse error `toys` is empty and `error` says why.
struct ToysFile {
    std::vector<ToyInfo> toys;
    std::string error;
    bool ok() const { return error.empty(); }
};

ToysFile parseToysXml(const std::string& text);
