#pragma once
#include <string>
#include <vector>

namespace rt {
class Loader;
}

// Reads a table of the pick scenes (levels/pick.json) in place of the shipped one; returns
// its problems.
std::vector<std::string> loadPickTable(const std::string& text, const std::string& source);
std::vector<std::string> loadPickTable(const rt::Loader& loader);
