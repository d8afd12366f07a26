#pragma once
#include <map>
#include <string>
#include <vector>

namespace rt {

// The build's settings: defaults, then a JSON settings file, then the environment for secrets.
class Settings {
public:
    Settings();
    // Returns the problems found, each naming its setting; a setting left out or refused keeps its
    // default (the program refuses to start with a file that has problems).
    std::vector<std::string> loadFile(const std::string& path);
    std::vector<std::string> loadText(const std::string& json);
    void applyEnvironment();

    std::string get(const std::string& name) const;
    void set(const std::string& name, const std::string& value);
    bool isSecret(const std::string& name) const;
    static const std::vector<std::string>& names();

private:
    std::map<std::string, std::string> values_;
};

}  // namespace rt
