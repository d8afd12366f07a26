// The screenshot upload against a real HTTP server on loopback.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "aux/SaveImageToServer.h"
#include "game/support/ServicesFixture.h"
#include "runtime/Display.h"
#include "runtime/Jpeg.h"
#include "runtime/Render.h"
#include "support/LoopbackServer.h"

namespace svc_test {
namespace {

constexpr rt::Color PAINT = 0x3366CC;

struct Outcome {
    std::vector<std::string> ids;
    int failures = 0;
    int calls() const { return static_cast<int>(ids.size()) + failures; }
};

class UploadTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SaveImageToServer::resetForTests();
        runtime->settings().set("sharing_base_url", server.baseUrl());
    }
    void TearDown() override {
        server.stop();
        SaveImageToServer::resetForTests();
        ServicesTest::TearDown();
    }
    // The stage as the shell captures it when the taps run out: painted all over.
    std::shared_ptr<rt::BitmapData> capture(int w = 800, int h = 480) {
        auto paint = std::make_shared<rt::Sprite>();
        paint->graphics().beginFill(PAINT);
        paint->graphics().drawRect(0, 0, 800, 480);
        paint->graphics().endFill();
        runtime->stage().addChild(paint);
        auto shot = std::make_shared<rt::BitmapData>(w, h);
        shot->draw(runtime->stage());
        return shot;
    }
    void upload(Outcome& o, const rt::BitmapData& picture) {
        SaveImageToServer::saveImage(
            picture, [&o](const std::string& id) { o.ids.push_back(id); }, [&o] { ++o.failures; });
    }
    // Uploads and waits for the end; then lets everything in flight end, so that a second
    // callback would show.
    Outcome uploadAndWait(const rt::BitmapData& picture) {
        Outcome o;
        upload(o, picture);
        EXPECT_TRUE(waitUntil([&] { return o.calls() > 0; }));
        settle();
        return o;
    }

    testsupport::LoopbackServer server;
};

TEST_F(UploadTest, PostsTheStageAsAJpegWithTheOneHeader) {
    server.script({200, R"({"status":200,"imgID":"k3-x_9"})"});
    Outcome o = uploadAndWait(*capture());
    EXPECT_EQ(o.ids, std::vector<std::string>{"k3-x_9"});
    EXPECT_EQ(o.failures, 0);

    ASSERT_EQ(server.requestCount(), 1u);
    auto req = server.requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/Save");
    EXPECT_EQ(req.header("Content-type"), "application/octet-stream");
    for (const auto& name : req.headerNames()) {
        // Besides what HTTP itself needs, the one header of the upload.
        static const std::vector<std::string> transport = {"host", "user-agent", "accept", "content-length"};
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "content-type") continue;
        EXPECT_NE(std::find(transport.begin(), transport.end(), lower), transport.end()) << name;
    }
    auto decoded = rt::decodeJpeg(req.body);
    ASSERT_NE(decoded, nullptr) << "the body is not a JPEG";
    EXPECT_EQ(decoded->width(), 800);
    EXPECT_EQ(decoded->height(), 480);
    // Quality 30 keeps a flat colour close.
    rt::Color c = decoded->pixel(400, 240);
    auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
    EXPECT_TRUE(near((c >> 16) & 0xFF, 0x33) && near((c >> 8) & 0xFF, 0x66) && near(c & 0xFF, 0xCC)) << std::hex << c;
}

TEST_F(UploadTest, RepliesDecideBetweenSuccessAndFailure) {
    struct Case {
        const char* what;
        int httpStatus;
        std::string reply;
        std::string id;  // empty: the failure callback
    };
    const std::vector<Case> cases = {
        {"status as a number", 200, R"({"status":200,"imgID":"abc"})", "abc"},
        {"status as a text", 200, R"({"status":"200","imgID":"abc"})", "abc"},
        {"status 500", 200, R"({"status":500,"imgID":"abc"})", ""},
        {"status text that is no number", 200, R"({"status":"200 OK","imgID":"abc"})", ""},
        {"no status", 200, R"({"imgID":"abc"})", ""},
        {"HTTP error", 500, R"({"status":200,"imgID":"abc"})", ""},
        {"empty reply", 200, "", ""},
        {"not JSON", 200, "<html>stored</html>", ""},
        {"no image id", 200, R"({"status":200})", ""},
        {"image id that is no text", 200, R"({"status":200,"imgID":42})", ""},
        {"image id with a path", 200, R"({"status":200,"imgID":"../admin"})", ""},
        {"image id with a query", 200, R"({"status":200,"imgID":"a&f=b"})", ""},
        {"empty image id", 200, R"({"status":200,"imgID":""})", ""},
        {"overlong image id", 200, R"({"status":200,"imgID":")" + std::string(65, 'a') + R"("})", ""},
    };
    auto shot = capture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.script({c.httpStatus, c.reply});
        Outcome o = uploadAndWait(*shot);
        EXPECT_EQ(o.calls(), 1);
        if (c.id.empty()) EXPECT_EQ(o.failures, 1);
        else EXPECT_EQ(o.ids, std::vector<std::string>{c.id});
    }
    EXPECT_EQ(server.requestCount(), cases.size());
}

TEST_F(UploadTest, UnreachableOrUnsetServerFails) {
    auto shot = capture();
    runtime->settings().set("sharing_base_url",
                            "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::closedPort()));
    Outcome refused = uploadAndWait(*shot);
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(refused.calls(), 1);

    runtime->settings().set("sharing_base_url", "");
    rt::Log::get().clear();
    Outcome unset;
    upload(unset, *shot);
    EXPECT_EQ(unset.failures, 1) << "fails at once";
    EXPECT_TRUE(rt::Log::get().contains("SaveImageToServer: no sharing server address is set"));
    settle();
    EXPECT_EQ(unset.calls(), 1);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UploadTest, ASecondUploadTakesOverTheCallbacks) {
    // Told apart by their size: the first is the whole stage, the second a quarter of it.
    for (bool firstAnswersLast : {true, false}) {
        SCOPED_TRACE(firstAnswersLast ? "the first answers last" : "the first answers first");
        server.setHandler([firstAnswersLast](const testsupport::RecordedRequest& r) {
            auto picture = rt::decodeJpeg(r.body);
            bool first = picture && picture->width() == 800;
            testsupport::ScriptedResponse answer{200, first ? R"({"status":200,"imgID":"first"})"
                                                            : R"({"status":200,"imgID":"second"})"};
            answer.delayMs = first == firstAnswersLast ? 300 : 0;
            return answer;
        });
        Outcome one, two;
        upload(one, *capture(800, 480));
        upload(two, *capture(400, 240));
        ASSERT_TRUE(waitUntil([&] { return two.calls() > 0; }));
        ASSERT_TRUE(server.waitForRequests(2));
        settle();
        EXPECT_EQ(one.calls(), 0);
        EXPECT_EQ(two.ids, std::vector<std::string>{"second"});
        EXPECT_EQ(two.failures, 0);
        server.clearRequests();
    }
}

}  // namespace
}  // namespace svc_test
