#pragma once
// A copy of the shipped data folder with one more row in a scene table and one more art file,
// and the class that row makes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "runtime/Runtime.h"
#include "support/TempDir.h"

namespace testsupport {

// The options with their data folder in `dir`: a copy of the shipped one with the row and the art.
inline rt::RuntimeOptions withDataCopy(rt::RuntimeOptions options, const TempDir& dir, const std::string& table,
                                       const nlohmann::json& row, const std::string& artFile, const std::string& art) {
    std::filesystem::copy(CATGAME_DATA_DIR, dir.path(), std::filesystem::copy_options::recursive);
    auto doc = nlohmann::json::parse(TempDir::read(dir / table));
    doc["scenes"].push_back(row);
    dir.write(table, doc.dump(1));
    dir.write(artFile, art);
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

}  // namespace testsupport
