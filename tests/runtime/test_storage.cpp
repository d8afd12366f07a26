#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Log.h"
#include "runtime/Storage.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Log::get().clear(); }
    std::string saveDir() const { return tmp / "save"; }
    std::string recordFile(const std::string& name) const { return saveDir() + "/" + name + ".json"; }
    // Counts lines, not occurrences: each comparison adds 0 or 1, so an expected 1 means the event
    // was reported once and no more.
    int logLinesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : rt::Log::get().lines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    // A directory iterator gives entries in no defined order, so the names are sorted before they
    // are compared with a list. It throws if the folder is missing, so callers need the folder to
    // exist.
    std::vector<std::string> filesIn(const std::string& dir) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    TempDir tmp;
};

unsigned modeOf(const std::string& path) {
    // Zeroed first, so a path that cannot be examined gives mode 0 and fails the comparison with
    // 0700 or 0600.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(StorageTest, RecordsSurviveAReopenInOwnerOnlyFiles) {
    {
        rt::Storage s(saveDir());
        auto& r = s.record("zqv2");
        // One name gives one object within a Storage, so a value set through one call of record()
        // is flushed through another.
        EXPECT_EQ(&r, &s.record("zqv2"));
        // The value is itself JSON text. It must come back byte for byte: the escape for the
        // accented letter stays six characters and is not decoded.
        r.data["key_value"] = "{\"hints\":3,\"name\":\"Mia \\u00e9\"}";
        // An empty text is a stored value, unlike a missing key, for which at() below would throw.
        r.data["complex_arr"] = "";
        ASSERT_TRUE(r.flush());
    }
    EXPECT_EQ(modeOf(saveDir()), 0700u);
    EXPECT_EQ(modeOf(recordFile("zqv2")), 0600u);
    EXPECT_EQ(filesIn(saveDir()), std::vector<std::string>{"zqv2.json"});  // no temporary file left

    rt::Storage again(saveDir());
    auto& r = again.record("zqv2");
    EXPECT_EQ(r.data.at("key_value"), "{\"hints\":3,\"name\":\"Mia \\u00e9\"}");
    EXPECT_EQ(r.data.at("complex_arr"), "");
    EXPECT_TRUE(again.record("never-written").data.empty());
}

TEST_F(StorageTest, AStrayTemporaryFileOfACrashedWriteIsRemovedAtStartAndChangesNothing) {
    {
        rt::Storage s(saveDir());
        s.record("test").data["user_lang"] = "de";
        ASSERT_TRUE(s.record("test").flush());
    }
    // A crash after the temporary file was half written, before the rename.
    tmp.write("save/test.json.tmp-Ab12Cd", "{\"user_lang\":\"f");
    // A write still running in another process holds a lock on its temporary file.
    const std::string live = tmp.write("save/test.json.tmp-Live01", "{\"user_lang\":\"e");
    // A flock belongs to the open file description, not to the process, so it conflicts with a
    // lock tried through another open of this file, just as another process's lock would.
    int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    tmp.write("save/other.txt", "not ours");

    // Construction alone does the cleaning. The unlocked temporary file goes; the locked one and
    // the file with a foreign name stay.
    rt::Storage s(saveDir());
    EXPECT_EQ(filesIn(saveDir()), (std::vector<std::string>{"other.txt", "test.json", "test.json.tmp-Live01"}));
    EXPECT_EQ(logLinesWith("removed 'test.json.tmp-Ab12Cd', left by an interrupted record write"), 1);
    ::close(held);
    auto& r = s.record("test");
    EXPECT_EQ(r.data.at("user_lang"), "de");
    r.data["user_lang"] = "fr";
    ASSERT_TRUE(r.flush());
    // The lock went with close(held), so by this start nothing protects the Live01 file and the
    // listing below no longer has it.
    rt::Storage third(saveDir());
    EXPECT_EQ(third.record("test").data.at("user_lang"), "fr");
    EXPECT_EQ(filesIn(saveDir()), (std::vector<std::string>{"other.txt", "test.json"}));
    EXPECT_EQ(logLinesWith("corrupt"), 0);
}

TEST_F(StorageTest, BytesThatAreNotUtf8AreReplacedAndTheOriginalIsKept) {
    // A stray byte, a cut sequence, an overlong form and a surrogate, each in one text.
    const std::string original =
        "{\"key_value\":\"{\\\"name\\\":\\\"Mia \xff\\\"}\",\"user_lang\":\"d\xc3\","
        "\"a\xc0\xaf"
        "b\":\"\xed\xa0\x80\",\"ok\":\"\xc3\xa9\xf0\x9f\x90\x88\"}";
    tmp.write("save/zqv2.json", original);
    const std::string bad = "\xef\xbf\xbd";
    {
        rt::Storage s(saveDir());
        auto& r = s.record("zqv2");
        EXPECT_EQ(r.data.at("key_value"), "{\"name\":\"Mia " + bad + "\"}");
        EXPECT_EQ(r.data.at("user_lang"), "d" + bad);
        EXPECT_EQ(r.data.at("a" + bad + bad + "b"), bad + bad + bad);
        EXPECT_EQ(r.data.at("ok"), "\xc3\xa9\xf0\x9f\x90\x88") << "good text is untouched";
        EXPECT_EQ(TempDir::read(recordFile("zqv2") + ".corrupt-1"), original);
        EXPECT_EQ(logLinesWith("not UTF-8; read with them replaced, the original kept as 'zqv2.json.corrupt-1'"), 1);
    }
    rt::Storage again(saveDir());
    EXPECT_EQ(again.record("zqv2").data.at("user_lang"), "d" + bad);
    EXPECT_EQ(logLinesWith("not UTF-8"), 1) << "the repaired record was written at once";
    EXPECT_EQ(filesIn(saveDir()), (std::vector<std::string>{"zqv2.json", "zqv2.json.corrupt-1"}));
    EXPECT_EQ(TempDir::read(recordFile("zqv2") + ".corrupt-1"), original);
}

TEST_F(StorageTest, ARecordOverTheSizeLimitIsNeitherWrittenNorRead) {
    rt::Storage s(saveDir());
    auto& r = s.record("zqv2");
    r.data["key_value"] = "old";
    ASSERT_TRUE(r.flush());
    // The value alone has exactly MAX_BYTES characters, so the key, quotes and braces around it
    // push the file over the limit.
    r.data["key_value"] = std::string(rt::LocalRecord::MAX_BYTES, 'x');
    EXPECT_FALSE(r.flush());
    EXPECT_EQ(logLinesWith("over the limit of 4194304; the previous record is kept"), 1);
    // r still holds the oversized text in memory; only a new Storage shows what the file has.
    rt::Storage again(saveDir());
    EXPECT_EQ(again.record("zqv2").data.at("key_value"), "old");
}

TEST_F(StorageTest, AWriteThatFailsHalfwayKeepsTheOldRecord) {
    rt::Storage s(saveDir());
    auto& r = s.record("zqv2");
    r.data["key_value"] = "old";
    ASSERT_TRUE(r.flush());
    const std::string before = TempDir::read(recordFile("zqv2"));

    // The file-size limit makes the write of the new temporary file fail part way through.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that flush can report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. At 4096 bytes
    // the file can be begun, but a value of 100000 characters cannot be finished.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    r.data["key_value"] = std::string(100000, 'x');
    // The result is kept and checked only after the limit and the signal handler are restored,
    // because both apply to the whole process, test output included.
    bool ok = r.flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(ok);
    EXPECT_EQ(logLinesWith("record 'zqv2' not written"), 1);
    EXPECT_EQ(TempDir::read(recordFile("zqv2")), before);
    EXPECT_EQ(filesIn(saveDir()), std::vector<std::string>{"zqv2.json"});
    rt::Storage again(saveDir());
    EXPECT_EQ(again.record("zqv2").data.at("key_value"), "old");
}

TEST_F(StorageTest, AnUnreadableRecordIsSetAsideReportedOnceAndStartsEmpty) {
    // Each content is paired with a fragment of the log line it must cause. The third is valid
    // JSON and an object, but its value is a number where a text is required.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"{\"key_value\": \"unterminated", "not valid JSON"},
        {"[\"a\", \"b\"]", "not a JSON object"},
        {"{\"hints\": 3}", "not a text"},
        {"", "not valid JSON"},
        {"{\"k\":\"" + std::string(rt::LocalRecord::MAX_BYTES, 'x') + "\"}", "over the limit of 4194304"},
    };
    for (const auto& [content, why] : bad) {
        SCOPED_TRACE(why + ": " + content);
        // A new folder for each case keeps the numbering apart: corrupt-1 is already taken, so the
        // bad file must become corrupt-2.
        TempDir dir;
        const std::string save = dir / "save";
        dir.write("save/zqv2.json", content);
        dir.write("save/zqv2.json.corrupt-1", "an earlier one");
        rt::Log::get().clear();

        rt::Storage s(save);
        auto& r = s.record("zqv2");
        EXPECT_TRUE(r.data.empty());
        EXPECT_EQ(TempDir::read(save + "/zqv2.json.corrupt-1"), "an earlier one");  // never overwritten
        EXPECT_EQ(TempDir::read(save + "/zqv2.json.corrupt-2"), content);
        EXPECT_FALSE(fs::exists(save + "/zqv2.json"));
        EXPECT_EQ(logLinesWith("record 'zqv2'"), 1);
        EXPECT_EQ(logLinesWith(why), 1);

        // The bad file has been moved away, so a reload finds no file, succeeds and leaves the
        // count of log lines at 1.
        EXPECT_TRUE(r.reload());  // nothing more to report
        r.data["key_value"] = "{}";
        ASSERT_TRUE(r.flush());
        EXPECT_TRUE(r.reload());
        EXPECT_EQ(r.data.at("key_value"), "{}");
        EXPECT_EQ(logLinesWith("record 'zqv2'"), 1);
    }
}

TEST_F(StorageTest, NamesThatCouldLeaveTheFolderGiveInMemoryRecords) {
    const std::vector<std::string> refused = {"",
                                              ".hidden",
                                              "..",
                                              "../escape",
                                              "a/b",
                                              "/abs",
                                              "a\\b",
                                              "sp ace",
                                              "t\xc3\xa9st",
                                              std::string("nul\0x", 5),
                                              std::string(101, 'a')};
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rt::Storage::validName(name));
    }
    for (const std::string& name : std::vector<std::string>{"zqv2", "test", "lsd", "a.b-c_D9", std::string(100, 'a')}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(rt::Storage::validName(name));
    }

    rt::Storage s(saveDir());
    auto& r = s.record("../escape");
    r.data["k"] = "v";
    EXPECT_FALSE(r.flush());
    EXPECT_EQ(s.record("../escape").data.at("k"), "v");  // still the same in-memory record
    EXPECT_FALSE(fs::exists(tmp / "escape.json"));
    EXPECT_TRUE(filesIn(saveDir()).empty());
    EXPECT_EQ(logLinesWith("invalid record name"), 1);
}

}  // namespace
