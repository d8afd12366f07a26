#include <gtest/gtest.h>

#include <chrono>

#include "runtime/Runtime.h"
#include "support/LoopbackServer.h"
#include "support/RuntimeFixture.h"

using testsupport::LoopbackServer;

namespace {

class HttpTest : public testsupport::RuntimeTest {
protected:
    // called tells an answer that never came from one that came and reports a failure.
    struct Result {
        bool called = false;
        rt::HttpResponse resp;
    };
    // The callback shares ownership of the result, so an answer may still be written after the
    // caller has dropped its pointer. When an owner is given, its death before the answer drops
    // the callback.
    std::shared_ptr<Result> post(rt::HttpRequest req, const rt::Object* owner = nullptr) {
        auto out = std::make_shared<Result>();
        rt().http().post(
            req,
            [out](const rt::HttpResponse& r) {
                out->called = true;
                out->resp = r;
            },
            owner);
        return out;
    }
    rt::HttpRequest to(const std::string& path, long timeoutMs = 5000) {
        rt::HttpRequest req;
        req.url = server.baseUrl() + path;
        req.timeoutMs = timeoutMs;
        return req;
    }
    LoopbackServer server;
};

TEST_F(HttpTest, APostCarriesTheExactFormAndHeadersInOrder) {
    server.script({200, "stored", 0});
    auto req = to("/zef/analyticsapi/1.0/events?v=1");
    req.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                   {"Authorization", "key=ABC123"},
                   {"X-Empty", ""}};
    // Covers a space, the form's own separators inside a value, an empty value and UTF-8 text. A
    // space becomes %20 and not a plus, the slash is encoded and the tilde is kept.
    req.fields = {{"event_name", "Level Start"}, {"param1", "3&4=5+6"}, {"param2", ""}, {"city", "S\xc3\xa3o Paulo/~"}};
    auto out = post(req);
    EXPECT_FALSE(out->called);  // never inside the call
    rt().scheduler().settle();
    ASSERT_TRUE(out->called);
    EXPECT_TRUE(out->resp.completed);
    EXPECT_TRUE(out->resp.ok());
    EXPECT_EQ(out->resp.status, 200);
    EXPECT_EQ(out->resp.body, "stored");

    ASSERT_EQ(server.requestCount(), 1u);
    auto got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/zef/analyticsapi/1.0/events?v=1");
    EXPECT_EQ(got.body, "event_name=Level%20Start&param1=3%264%3D5%2B6&param2=&city=S%C3%A3o%20Paulo%2F~");
    std::vector<std::string> ours;
    // The client may add headers of its own, so only the three set here are compared, in the order
    // they arrived.
    for (const auto& name : got.headerNames())
        if (name == "Content-Type" || name == "Authorization" || name == "X-Empty") ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type", "Authorization", "X-Empty"}));
    EXPECT_EQ(got.header("Authorization"), "key=ABC123");
    EXPECT_EQ(got.header("Content-Length"), std::to_string(got.body.size()));
    // An Expect header would have the client wait for the server's go-ahead before it sends the
    // body.
    EXPECT_EQ(got.header("Expect"), "");
}

TEST_F(HttpTest, ARawBodyGetsItsOwnContentType) {
    auto req = to("/Save");
    // The length is given because the third byte is zero; without it the string would end after
    // two bytes.
    req.rawBody = std::string("\xff\xd8\x00jpeg", 7);
    req.contentType = "application/octet-stream";
    auto out = post(req);
    rt().scheduler().settle();
    ASSERT_TRUE(out->resp.ok());
    auto got = server.requests().at(0);
    EXPECT_EQ(got.body, req.rawBody);
    EXPECT_EQ(got.header("Content-Type"), "application/octet-stream");
}

TEST_F(HttpTest, AnErrorStatusIsACompletedExchangeThatIsNotOk) {
    server.script({503, "busy", 0});
    auto out = post(to("/events"));
    rt().scheduler().settle();
    ASSERT_TRUE(out->called);
    // The server did answer, so only ok() tells this from a success; status and body stay
    // readable.
    EXPECT_TRUE(out->resp.completed);
    EXPECT_EQ(out->resp.status, 503);
    EXPECT_EQ(out->resp.body, "busy");
    EXPECT_FALSE(out->resp.ok());
}

TEST_F(HttpTest, TimeoutAndRefusedConnectionAreTransportFailures) {
    // The server holds its answer for 3000 ms while the request gives up after 300.
    server.script({200, "too late", 3000});
    auto start = std::chrono::steady_clock::now();
    auto slow = post(to("/slow", 300));
    rt::HttpRequest refusedReq;
    // Nothing listens on this port, so the connection fails without reaching the test's server.
    refusedReq.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/events";
    auto refused = post(refusedReq);
    rt().scheduler().settle();
    auto took = std::chrono::steady_clock::now() - start;

    for (auto* r : {slow.get(), refused.get()}) {
        ASSERT_TRUE(r->called);
        EXPECT_FALSE(r->resp.completed);
        EXPECT_FALSE(r->resp.ok());
        EXPECT_FALSE(r->resp.error.empty());
        EXPECT_EQ(r->resp.body, "");
    }
    // Less than the server's delay, which shows that the request's own timeout ended the wait.
    EXPECT_LT(took, std::chrono::milliseconds(2500));
    EXPECT_EQ(server.requestCount(), 1u);  // the slow one did arrive
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreUsedAndNothingIsSentOtherwise) {
    for (const std::string url :
         {"ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)", "gopher://h/", "http://", "http:///path",
          "http://host name/", "http://h/\r\nX: y", "", "127.0.0.1:8080/events"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(rt::Http::allowedUrl(url));
        rt::HttpRequest req;
        req.url = url;
        auto out = post(req);
        EXPECT_FALSE(out->called);
        rt().advance(0);
        ASSERT_TRUE(out->called);
        EXPECT_FALSE(out->resp.completed);
        EXPECT_NE(out->resp.error.find("refused"), std::string::npos);
    }
    for (const std::string url : {"http://127.0.0.1:8080/x", "https://example.com", "HTTPS://Example.com/a?b=c#d"})
        EXPECT_TRUE(rt::Http::allowedUrl(url)) << url;

    // A header that would forge more headers is refused too.
    auto req = to("/events");
    req.headers = {{"Authorization", "key=A\r\nX-Forged: 1"}};
    auto out = post(req);
    rt().advance(0);
    EXPECT_FALSE(out->resp.completed);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpTest, TheAnswerIsDroppedWhenItsOwnerIsGone) {
    auto owner = std::make_shared<rt::EventDispatcher>();
    auto out = post(to("/events"), owner.get());
    // Released after the post but before the loop runs. The request is still sent; only its
    // callback is dropped.
    owner.reset();
    rt().scheduler().settle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(out->called);
}

TEST_F(HttpTest, ShutdownEndsRunningRequestsPromptlyAndReportsThem) {
    // With a 10 second delay here and a 15 second timeout below, no request could end within the 3
    // seconds allowed unless waitAll cuts it short.
    server.setDefault({200, "", 10000});
    std::vector<std::shared_ptr<Result>> outs;
    for (int i = 0; i < 6; ++i) outs.push_back(post(to("/hold/" + std::to_string(i), 15000)));  // more than the pool
    // Waits until four are held by the server, so that the shutdown meets running requests; the
    // other two need not have arrived.
    ASSERT_TRUE(server.waitForRequests(4));
    auto start = std::chrono::steady_clock::now();
    rt().http().waitAll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
    // waitAll ends the requests, and this runs their callbacks. All six must report, including any
    // that never reached the server.
    rt().scheduler().settle();
    for (auto& o : outs) {
        ASSERT_TRUE(o->called);
        EXPECT_FALSE(o->resp.completed);
    }
    // The service works again afterwards.
    server.setDefault({200, "", 0});
    auto again = post(to("/again"));
    rt().scheduler().settle();
    EXPECT_TRUE(again->resp.ok());
}

TEST(HttpEncoding, FormFieldsArePercentEncodedInOrder) {
    EXPECT_EQ(rt::Http::urlEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(rt::Http::urlEncode(" !*'();:@&=+$,/?#[]%"),
              "%20%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%23%5B%5D%25");
    EXPECT_EQ(rt::Http::urlEncode("\xe4\xb8\xad\n"), "%E4%B8%AD%0A");
    EXPECT_EQ(rt::Http::formEncode({{"b", "2"}, {"a", "1"}, {"a", ""}}), "b=2&a=1&a=");
    EXPECT_EQ(rt::Http::formEncode({}), "");
}

}  // namespace
