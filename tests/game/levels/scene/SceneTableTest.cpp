// A family's rows read from a table: absent fields keep their defaults, the first bad or
// unknown field (nested rows included) names the row, and a sound row beside it stays.
#include <gtest/gtest.h>

#include "levels/scene/SceneTable.h"

namespace {

struct Part {
    std::string name;
    int at = 0;
};
// The defaults of targets and flag differ from an empty list and false, so the test can tell a
// field that kept its default from one that was wiped.
struct Row {
    enum class Kind { A, B };
    std::string id;
    Kind kind = Kind::A;
    std::vector<int> targets = {1};
    std::vector<Part> parts;
    bool flag = true;
};

SceneTable<Row> makeTable() {
    return SceneTable<Row>({.file = "levels/test-rows.json",
                            .read =
                                [](RowFields& f, Row& r) {
                                    f.pick("kind", r.kind, {{"a", Row::Kind::A}, {"b", Row::Kind::B}});
                                    f.wholes("targets", r.targets);
                                    f.flag("flag", r.flag);
                                    f.each("parts", [&](RowFields& p) {
                                        Part part;
                                        p.text("name", part.name);
                                        p.whole("at", part.at, 0, 9);
                                        r.parts.push_back(part);
                                    });
                                    if (r.targets.empty()) f.fail("has no target");
                                },
                            .make = [](const Row&) { return std::shared_ptr<rt::DisplayObject>(); },
                            .hasClass = [](const Row&) { return false; }},
                           SceneTable<Row>::Reads::ON_CALL);
}

TEST(SceneTable, ReadsRowsWithDefaultsAndNamesTheFirstFault) {
    const std::string sound = R"({"id": "S", "kind": "b", "parts": [{"name": "p", "at": 3}]})";
    struct Case {
        std::string row, problem;
    };
    // The row with both 'targts' and empty targets shows that one fault is reported per row, the
    // unknown field here. In the repeated 'S' the later row is dropped: kind stays B, where the
    // repeat would have given A.
    const std::vector<Case> cases = {
        {R"({"id": "X", "kind": "c"})", "row 'X' has a bad 'kind'"},
        {R"({"id": "X", "targets": [1, "2"]})", "row 'X' has a bad 'targets'"},
        {R"({"id": "X", "targets": []})", "row 'X' has no target"},
        {R"({"id": "X", "targts": [], "targets": []})", "row 'X' has an unknown field 'targts'"},
        {R"({"id": "X", "parts": [{"name": "p", "at": 10}]})", "row 'X' parts 1 has a bad 'at'"},
        {R"({"id": "X", "parts": [{"name": "p"}, {"nme": "q"}]})", "row 'X' parts 2 has an unknown field 'nme'"},
        {R"({"id": "X", "parts": [3]})", "row 'X' parts 1 is not an object"},
        {R"({"id": "S"})", "row 'S' is there twice"},
        {R"({"id": ""})", "a row has no id"},
    };
    // One table serves all cases. Each load replaces the rows of the one before, so the count
    // stays at 1.
    auto table = makeTable();
    for (const auto& c : cases) {
        auto problems = table.load(R"({"scenes": [)" + sound + ", " + c.row + "]}", "t.json");
        ASSERT_EQ(problems.size(), 1u) << c.row;
        EXPECT_EQ(problems[0], "t.json: " + c.problem + "; the row is left out");
        ASSERT_EQ(table.rows().size(), 1u) << c.row;
        const Row& s = table.rows()[0];
        EXPECT_EQ(s.kind, Row::Kind::B);
        EXPECT_EQ(s.targets, std::vector<int>{1});
        EXPECT_TRUE(s.flag);
        ASSERT_EQ(s.parts.size(), 1u);
        EXPECT_EQ(s.parts[0].at, 3);
    }
    // Text of the wrong shape gives a problem without a row, and the sound row of the last case is
    // gone too.
    EXPECT_EQ(table.load("[]", "t.json").front(), "t.json: not a scene table (an object with a \"scenes\" array)");
    EXPECT_TRUE(table.rows().empty());
}

}  // namespace
