#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/SaveFolder.h"
#include "runtime/SaveLock.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const std::string RECORD = R"({"key_value":"{\"hints\":7}"})";

std::string writeMode(const TempDir& tmp, const std::string& rel, const std::string& text, fs::perms mode) {
    std::string path = tmp.write(rel, text);
    fs::permissions(path, mode);
    return path;
}

const fs::perms OWNER = fs::perms::owner_read | fs::perms::owner_write;
const fs::perms SHARED = OWNER | fs::perms::group_read | fs::perms::others_read;

// An earlier save folder with a record in it, a new one beside it, and the installed data.
struct MoveFolders {
    TempDir tmp;
    std::string data = tmp / "data", old = tmp / "old", save = tmp / "new";
    MoveFolders() {
        fs::create_directories(data);
        writeMode(tmp, "old/zqv2.json", RECORD, OWNER);
    }
};

TEST(SaveFolder, Overlaps) {
    TempDir tmp;
    fs::create_directories(tmp / "share/catgame/lang");
    fs::create_directory_symlink(tmp / "share/catgame", tmp / "link");
    const struct {
        std::string a, b;
        bool overlap;
    } cases[] = {
        {tmp / "share/catgame", tmp / "share/catgame", true},
        {tmp / "share/catgame/", tmp / "share/catgame", true},
        {tmp / "share/catgame/lang", tmp / "share/catgame", true},  // inside
        {tmp / "share", tmp / "share/catgame", true},               // around
        {tmp / "link", tmp / "share/catgame", true},                // the same through a link
        {tmp / "share/catgame/../catgame", tmp / "share/catgame", true},
        {tmp / "share/catgame-save", tmp / "share/catgame", false},  // a longer name beside it
        {tmp / "state/catgame", tmp / "share/catgame", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::foldersOverlap(c.a, c.b), c.overlap) << c.a << " ~ " << c.b;
        EXPECT_EQ(rt::foldersOverlap(c.b, c.a), c.overlap) << c.b << " ~ " << c.a;
    }
}

TEST(SaveFolder, DefaultsFollowTheBaseFolders) {
    const struct {
        const char* state;
        const char* data;
        std::string save, earlier;
    } cases[] = {
        {nullptr, nullptr, "/home/p/.local/state/catgame", "/home/p/.local/share/catgame"},
        {"/xs", "/xd", "/xs/catgame", "/xd/catgame"},
        {"relative", "", "/home/p/.local/state/catgame", "/home/p/.local/share/catgame"},  // not absolute: unset
    };
    setenv("HOME", "/home/p", 1);
    for (const auto& c : cases) {
        if (c.state) setenv("XDG_STATE_HOME", c.state, 1);
        else unsetenv("XDG_STATE_HOME");
        if (c.data) setenv("XDG_DATA_HOME", c.data, 1);
        else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(rt::defaultSaveDir(), c.save);
        EXPECT_EQ(rt::earlierSaveDir(), c.earlier);
    }
}

// Installed into ~/.local, an earlier version kept its records in the data folder itself: they
// move, every data file stays, even one shaped like a record.
TEST(SaveFolder, RecordsLeaveTheInstalledDataAndTheDataStays) {
    TempDir tmp;
    std::string data = tmp / "share/catgame", save = tmp / "state/catgame";
    writeMode(tmp, "share/catgame/supported-languages.json", R"({"language":{"langs":[]}})", SHARED);
    writeMode(tmp, "share/catgame/episodes.xml", "<episodes/>", SHARED);
    writeMode(tmp, "share/catgame/lang/en.json", R"({"strings":{}})", SHARED);
    writeMode(tmp, "share/catgame/flat.json", R"({"a":"b"})", SHARED);  // installed, record-shaped
    writeMode(tmp, "share/catgame/zqv2.json", RECORD, OWNER);
    writeMode(tmp, "share/catgame/test.json", R"({})", OWNER);
    writeMode(tmp, "share/catgame/test.json.corrupt-2", "not json", OWNER);
    writeMode(tmp, "share/catgame/.lock", "", SHARED);
    rt::SaveLock mine;
    ASSERT_EQ(mine.acquire(save), rt::SaveLock::Result::HELD);

    auto adopted = rt::adoptRecords(data, save, data);
    EXPECT_EQ(adopted.moved, 3);
    EXPECT_EQ(adopted.problem, "");
    EXPECT_EQ(TempDir::read(save + "/zqv2.json"), RECORD);
    EXPECT_EQ(TempDir::read(save + "/test.json.corrupt-2"), "not json");
    EXPECT_TRUE(fs::exists(save + "/test.json"));
    for (const char* f : {"zqv2.json", "test.json", "test.json.corrupt-2", ".lock"})
        EXPECT_FALSE(fs::exists(data + "/" + f)) << f;
    for (const char* f : {"supported-languages.json", "episodes.xml", "lang/en.json", "flat.json"})
        EXPECT_TRUE(fs::exists(data + "/" + f)) << f;
    EXPECT_FALSE(fs::exists(save + "/.adopting"));
    // Once moved, a later start has nothing to take.
    EXPECT_EQ(rt::adoptRecords(data, save, data).moved, 0);
}

// A save folder of its own: every record file moves, unreadable ones too; anything else stays,
// and the emptied folder goes.
TEST(SaveFolder, AnEarlierSaveFolderIsEmptiedOfRecords) {
    TempDir tmp;
    std::string data = tmp / "usr/share/catgame", old = tmp / "old", other = tmp / "other", save = tmp / "new";
    fs::create_directories(data);
    writeMode(tmp, "old/zqv2.json", "{broken", SHARED);
    writeMode(tmp, "old/lsd.json", RECORD, OWNER);
    writeMode(tmp, "old/.lock", "", SHARED);
    writeMode(tmp, "other/zqv2.json", RECORD, OWNER);
    writeMode(tmp, "other/notes.txt", "mine", OWNER);

    EXPECT_EQ(rt::adoptRecords(old, save, data).moved, 2);
    EXPECT_EQ(TempDir::read(save + "/zqv2.json"), "{broken");
    EXPECT_FALSE(fs::exists(old));

    std::string save2 = tmp / "new2";
    EXPECT_EQ(rt::adoptRecords(other, save2, data).moved, 1);
    EXPECT_EQ(TempDir::read(other + "/notes.txt"), "mine");
}

TEST(SaveFolder, NothingMovesOverRecordsOrFromAFolderInUse) {
    MoveFolders folders;
    auto& [tmp, data, old, save] = folders;
    writeMode(tmp, "new/test.json", "{}", OWNER);
    EXPECT_EQ(rt::adoptRecords(old, save, data).moved, 0);  // the new folder has records of its own
    EXPECT_TRUE(fs::exists(old + "/zqv2.json"));

    std::string fresh = tmp / "fresh";
    rt::SaveLock running;
    ASSERT_EQ(running.acquire(old), rt::SaveLock::Result::HELD);
    auto adopted = rt::adoptRecords(old, fresh, data);
    EXPECT_TRUE(adopted.busy);
    EXPECT_EQ(adopted.moved, 0);
    EXPECT_TRUE(fs::exists(old + "/zqv2.json"));
}

// A start after a move cut short goes on with it: a record copied already is not kept twice, and
// one that differs from the new folder's stays where it is.
TEST(SaveFolder, ACutShortMoveGoesOn) {
    MoveFolders folders;
    auto& [tmp, data, old, save] = folders;
    writeMode(tmp, "old/test.json", "{}", OWNER);
    writeMode(tmp, "old/lsd.json", R"({"a":"old"})", OWNER);
    writeMode(tmp, "new/zqv2.json", RECORD, OWNER);
    writeMode(tmp, "new/lsd.json", R"({"a":"new"})", OWNER);
    writeMode(tmp, "new/.adopting", old, OWNER);

    auto adopted = rt::adoptRecords(old, save, data);
    EXPECT_EQ(adopted.moved, 2);
    EXPECT_NE(adopted.problem.find("lsd.json"), std::string::npos) << adopted.problem;
    EXPECT_FALSE(fs::exists(old + "/zqv2.json"));
    EXPECT_TRUE(fs::exists(save + "/test.json"));
    EXPECT_EQ(TempDir::read(old + "/lsd.json"), R"({"a":"old"})");
    EXPECT_EQ(TempDir::read(save + "/lsd.json"), R"({"a":"new"})");
    EXPECT_FALSE(fs::exists(save + "/.adopting"));
}

}  // namespace
