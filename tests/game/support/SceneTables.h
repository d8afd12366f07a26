#pragma once
// The scene families' tables in tests: a data folder with one more row, and broken rows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Registry.h"
#include "support/TempDir.h"

namespace scene_tables {

// Fills `dir` with a copy of the shipped data folder whose levels/<family>.json has one more row,
// and writes an art file of the test's own (the row's symbol) beside the shipped ones.
inline void copyDataWithRow(testsupport::TempDir& dir, const std::string& family, const nlohmann::json& row,
                            const std::string& artFile, const std::string& art) {
    std::filesystem::copy(CATGAME_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    const std::string file = "levels/" + family + ".json";
    auto table = nlohmann::json::parse(testsupport::TempDir::read(dir / file));
    table["scenes"].push_back(row);
    dir.write(file, table.dump(1));
    dir.write("art/" + artFile, art);
}

// Broken rows of a family's table, each read beside one sound row: the problem names the file
// and the row, the broken row makes no class and the sound one stays a class.
struct BrokenRow {
    std::string row;      // a row of id "X1"
    std::string problem;  // what its problem says
};

using LoadTable = std::function<std::vector<std::string>(const std::string& text, const std::string& source)>;

inline void expectEachNamed(const LoadTable& load, const std::string& soundRow, const std::string& soundId,
                            const std::vector<BrokenRow>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto problems = load(R"({"scenes": [)" + soundRow + ", " + c.row + "]}", "t.json");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind("t.json: row 'X1' ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("the row is left out"), std::string::npos) << problems[0];
        EXPECT_FALSE(rt::ClassRegistry::get().find("X1"));
        EXPECT_TRUE(rt::ClassRegistry::get().find(soundId));
    }
}

}  // namespace scene_tables
