#pragma once
// The analytics server for the tests, on the shared loopback server: it records every
// request with its form in wire order and answers by rules (status, hold, sleep).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/LoopbackServer.h"

namespace svc_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Received {
    std::string path;
    std::string contentType;
    std::string authorization;
    std::string body;
    Fields fields;  // the form, in wire order

    // Returns the first field of that name; "<absent>" tells a missing field from one sent empty.
    std::string field(const std::string& name) const {
        for (const auto& [n, v] : fields)
            if (n == name) return v;
        return "<absent>";
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& f : fields) out.push_back(f.first);
        return out;
    }
};

struct Reply {
    enum Kind { STATUS, HOLD, SLEEP } kind = STATUS;
    int status = 200;
    int sleepMs = 0;
    static Reply ok() { return {}; }
    static Reply status_(int s) { return {STATUS, s, 0}; }
    static Reply hold() { return {HOLD, 200, 0}; }  // until release()
    static Reply sleep(int ms) { return {SLEEP, 200, ms}; }
};

// Undoes form encoding: "a+b%21" becomes "a b!". An escape cut short at the end, such as "%4",
// fails the length test and is copied as it stands.
inline std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded & or = stays inside its value. "a=1&b" gives (a, 1) and
// (b, empty); a trailing & adds one pair of empty strings, and an empty body gives no pairs.
inline Fields parseForm(const std::string& body) {
    Fields out;
    size_t pos = 0;
    while (pos <= body.size() && !body.empty()) {
        size_t amp = body.find('&', pos);
        std::string pair = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        size_t eq = pair.find('=');
        if (eq == std::string::npos) out.emplace_back(percentDecode(pair), "");
        else out.emplace_back(percentDecode(pair.substr(0, eq)), percentDecode(pair.substr(eq + 1)));
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return out;
}

class AnalyticsServer {
public:
    AnalyticsServer() {
        server_.setHandler([this](const testsupport::RecordedRequest& req) { return handle(req); });
    }
    // server_ is declared before the mutex and the condition variable and so is destroyed after
    // them; it has to be stopped first, because its handler uses both.
    ~AnalyticsServer() { stop(); }

    // The flag is set before the server is stopped, or a held handler could sit out its 20-second
    // wait. The lock is given up in between, since waking handlers need it.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server_.stop();
    }

    int port() const { return server_.port(); }
    std::string base() const { return server_.baseUrl(); }

    // The first rule that matches a request gives its reply (a once-rule is then used up);
    // without one the reply is 200.
    using Match = std::function<bool(const Received&)>;
    void on(Match match, Reply reply, bool once = true) {
        std::lock_guard<std::mutex> lock(mutex_);
        rules_.push_back({std::move(match), reply, once});
    }
    static Match sessionStart() {
        return [](const Received& r) { return r.path == "/zef/analyticsapi/1.0/sessionstart"; };
    }
    static Match event(const std::string& name) {
        return [name](const Received& r) { return r.field("event_name") == name; };
    }
    static Match any() {
        return [](const Received&) { return true; };
    }
    // Lets the oldest held request answer.
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A count rather than a flag: each release lets one ticket through, and one given
            // before any request is held lets the first hold pass at once.
            ++released_;
        }
        cv_.notify_all();
    }

    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_.size();
    }
    int held() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return holding_;
    }
    std::vector<Received> sessions() const {
        std::vector<Received> out;
        for (auto& r : received())
            if (r.path == "/zef/analyticsapi/1.0/sessionstart") out.push_back(r);
        return out;
    }
    // Events of that name, in arrival order.
    std::vector<Received> events(const std::string& name) const {
        std::vector<Received> out;
        for (auto& r : received())
            if (r.field("event_name") == name) out.push_back(r);
        return out;
    }

private:
    testsupport::ScriptedResponse handle(const testsupport::RecordedRequest& req) {
        Received r;
        r.path = req.path;
        r.contentType = req.header("Content-Type");
        r.authorization = req.header("Authorization");
        r.body = req.body;
        r.fields = parseForm(req.body);
        Reply reply;
        int ticket = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(r);
            if (req.method != "POST" ||
                (r.path != "/zef/analyticsapi/1.0/sessionstart" && r.path != "/zef/analyticsapi/1.0/events")) {
                reply = Reply::status_(404);
            } else {
                for (auto it = rules_.begin(); it != rules_.end(); ++it) {
                    if (!it->match(r)) continue;
                    reply = it->reply;
                    if (it->once) rules_.erase(it);
                    break;
                }
            }
            if (reply.kind == Reply::HOLD) ticket = ++holdTickets_;
        }
        testsupport::ScriptedResponse out;
        out.status = reply.status;
        out.body = "a reply nobody reads";
        if (reply.kind == Reply::HOLD) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++holding_;
            cv_.wait_for(lock, std::chrono::seconds(20), [&] { return released_ >= ticket || stopping_; });
            --holding_;
        } else if (reply.kind == Reply::SLEEP) {
            out.delayMs = reply.sleepMs;
        }
        return out;
    }

    struct Rule {
        Match match;
        Reply reply;
        bool once;
    };
    testsupport::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Rule> rules_;
    std::vector<Received> received_;
    int holdTickets_ = 0;
    int released_ = 0;
    int holding_ = 0;
    bool stopping_ = false;
};

// A plain-text listener that answers whatever arrives with a plain HTTP reply and hangs up:
// a TLS handshake against it fails at once, as against a server with a bad certificate.
class PlainListener {
public:
    PlainListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Port 0 in the zeroed address lets the system pick a free port; getsockname() then
        // reports which one.
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c < 0) continue;
                char buf[2048];
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 1000) > 0) (void)::recv(c, buf, sizeof buf, 0);
                const char reply[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                (void)::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    ~PlainListener() {
        // The order matters: the thread uses fd_ until it has been joined, so the socket is closed
        // last.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A loopback port with nothing listening on it.
inline int closedPort() { return testsupport::LoopbackServer::closedPort(); }

}  // namespace svc_test
