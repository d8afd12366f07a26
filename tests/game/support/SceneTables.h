#pragma once
// The scene families' tables in tests: a data folder with one more row, and broken rows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "game/support/CoreFixture.h"
#include "runtime/Registry.h"
#include "runtime/Runtime.h"
#include "support/TempDir.h"

namespace scene_test {

// The options with their data folder in `dir`: a copy of the shipped one whose
// levels/<family>.json has one more row, and an art file of the test's own (the row's symbol)
// beside the shipped ones.
inline rt::RuntimeOptions copyDataWithRow(rt::RuntimeOptions options, testsupport::TempDir& dir,
                                          const std::string& family, const nlohmann::json& row,
                                          const std::string& artFile, const std::string& art) {
    core_test::copyDataDir(dir);
    const std::string file = "levels/" + family + ".json";
    auto table = nlohmann::json::parse(testsupport::TempDir::read(dir / file));
    table["scenes"].push_back(row);
    dir.write(file, table.dump(1));
    dir.write("art/" + artFile, art);
    options.dataDir = dir.path();
    return options;
}

// The class of a new row, which the runtime's art gives all it needs (`children` named
// children); fails the test when there is none.
inline rt::ClassId expectRowClass(rt::Runtime& r, const std::string& id, size_t children) {
    EXPECT_TRUE(r.artProblems().empty()) << r.artProblems().front();
    rt::ClassId cls = rt::ClassRegistry::get().find(id);
    EXPECT_TRUE(cls) << id;
    if (!cls) return cls;
    EXPECT_EQ(cls->needs.children.size(), children);
    EXPECT_TRUE(r.art().validate(id, cls->needs).empty());
    return cls;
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

}  // namespace scene_test
