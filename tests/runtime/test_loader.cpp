#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/Runtime.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

class LoaderTest : public testsupport::RuntimeTest {
protected:
    rt::RuntimeOptions options() override {
        tmp.write("data/episodes.xml", "<episodes/>");
        tmp.write("data/lang/en.json", "{\"1\":\"One\"}");
        tmp.write("outside.txt", "private");
        fs::create_symlink(tmp / "outside.txt", tmp / "data/link-out");
        fs::create_symlink(tmp / "data/lang", tmp / "data/lang-link");
        auto o = testsupport::testOptions();
        o.dataDir = tmp / "data";
        return o;
    }

    struct Outcome {
        bool done = false;
        std::string content;
        int code = 0;
        std::string message;
    };
    // The callbacks share ownership of the outcome, so it stays valid whichever of test and
    // request ends first. Both set done, so success shows as code still being 0.
    std::shared_ptr<Outcome> load(const std::string& path, const rt::Object* owner = nullptr) {
        auto out = std::make_shared<Outcome>();
        rt().loader().load(
            path,
            [out](const std::string& c) {
                out->done = true;
                out->content = c;
            },
            [out](int code, const std::string& m) {
                out->done = true;
                out->code = code;
                out->message = m;
            },
            owner);
        return out;
    }

    TempDir tmp;
};

TEST_F(LoaderTest, FilesArriveOnALaterTurnInRequestOrder) {
    std::vector<std::string> order;
    // The tag is captured by value because note has returned, and its parameter is gone, by the
    // time the loader calls back.
    auto note = [&](std::string tag) { return [&order, tag](const std::string&) { order.push_back(tag); }; };
    rt().loader().load("lang/en.json", note("lang"), nullptr);
    rt().loader().load("episodes.xml", note("episodes"), nullptr);
    rt().loader().load("lang-link/en.json", note("through a link inside"), nullptr);
    EXPECT_TRUE(order.empty());
    rt().advance(0);
    EXPECT_EQ(order, (std::vector<std::string>{"lang", "episodes", "through a link inside"}));

    auto a = load("episodes.xml");
    EXPECT_FALSE(a->done);
    rt().advance(0);
    EXPECT_EQ(a->content, "<episodes/>");
}

TEST_F(LoaderTest, PathsThatLeaveTheDataFolderAreRefusedWith2032) {
    const std::vector<std::string> refused = {"../outside.txt",    "lang/../../outside.txt",
                                              tmp / "outside.txt", "/etc/passwd",
                                              "link-out",          "",
                                              "lang//en.json",     "./episodes.xml",
                                              "lang\\en.json"};
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(rt().loader().resolve(path), "");
        auto out = load(path);
        EXPECT_FALSE(out->done);  // even a refusal comes on a later turn
        rt().advance(0);
        EXPECT_TRUE(out->done);
        EXPECT_EQ(out->code, 2032);
        EXPECT_NE(out->message.find("refused"), std::string::npos) << out->message;
        EXPECT_EQ(out->content, "");
    }
    std::string content, error;
    EXPECT_FALSE(rt().loader().readNow("link-out", content, &error));
    EXPECT_EQ(content, "");
}

TEST_F(LoaderTest, AMissingFileFailsAndADeadOwnerHearsNothing) {
    auto missing = load("lang/xx.json");
    rt().advance(0);
    EXPECT_EQ(missing->code, 2032);
    EXPECT_NE(missing->message.find("lang/xx.json"), std::string::npos);

    auto owner = std::make_shared<rt::EventDispatcher>();
    auto gone = load("episodes.xml", owner.get());
    // The owner dies between the request and the turn that would answer it. Either callback would
    // set done, so its staying false shows that neither ran.
    owner.reset();
    rt().advance(0);
    EXPECT_FALSE(gone->done);
}

TEST_F(LoaderTest, URLLoaderAnnouncesCompleteOrIoError) {
    auto loader = std::make_shared<rt::URLLoader>();
    std::vector<std::string> seen;
    loader->addEventListener(rt::Event::COMPLETE, loader.get(), &seen,
                             [&](rt::Event&) { seen.push_back("complete:" + loader->data); });
    loader->addEventListener(rt::Event::IO_ERROR, loader.get(), &loader, [&](rt::Event& e) {
        seen.push_back("ioError:" + std::to_string(loader->errorCode) + ":" +
                       (e.as<rt::DataEvent>() ? "data" : "plain"));
    });
    loader->load("lang/en.json");
    loader->load("../outside.txt");
    EXPECT_TRUE(seen.empty());
    rt().advance(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete:{\"1\":\"One\"}", "ioError:2032:data"}));
}

}  // namespace
