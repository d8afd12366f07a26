#pragma once
// A real HTTP/1.1 server on 127.0.0.1 for tests. Every request is recorded as it arrived
// (method, path, headers in wire order, body) and answered by a script: per request a
// status, a body and a real-time delay. Each connection is served on its own thread, so a
// delayed answer does not hold back the next request.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
    std::string method;
    std::string path;                                          // with the query, as sent
    std::vector<std::pair<std::string, std::string>> headers;  // in the order received
    std::string body;

    // The first header of that name (case-insensitive); empty when there is none.
    std::string header(const std::string& name) const;
    // The names of the headers, in order.
    std::vector<std::string> headerNames() const;
};

struct ScriptedResponse {
    int status = 200;
    std::string body;
    std::int64_t delayMs = 0;  // real time waited before answering (cut short when the server stops)
    std::string contentType = "text/plain";
};

class LoopbackServer {
public:
    LoopbackServer();  // listens at once on a free port
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

    // Answers, in order, for the next requests; once they are used up, the default answers.
    void script(ScriptedResponse r);
    void setDefault(ScriptedResponse r);
    // When set, decides every answer (the script and the default are not used).
    void setHandler(std::function<ScriptedResponse(const RecordedRequest&)> handler);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    // Waits in real time until at least n requests have arrived.
    bool waitForRequests(size_t n, std::int64_t timeoutMs = 5000) const;
    void clearRequests();

    void stop();

    // A loopback port on which nothing listens (a connection there is refused).
    static int closedPort();

private:
    void acceptLoop();
    void serve(int fd);
    ScriptedResponse answerFor(const RecordedRequest& req);

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
    std::deque<ScriptedResponse> script_;
    ScriptedResponse default_;
    std::function<ScriptedResponse(const RecordedRequest&)> handler_;
    std::thread acceptThread_;
    std::vector<std::thread> connections_;
};

}  // namespace testsupport
