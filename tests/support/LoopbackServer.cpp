#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// Limits the wait for each piece of data, not for a whole request. It is also how long one silent
// connection can hold up stop(), which joins its thread.
constexpr int IO_TIMEOUT_MS = 5000;
// 16 * 1048576 = 16777216 bytes, checked after each chunk is added, so a buffer may pass it by
// less than one chunk.
constexpr size_t MAX_REQUEST = 16u << 20;

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast through unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t");
    // A text of blanks alone gives npos for both ends and must be caught before the subtraction.
    // For a blank, x and a blank, a = b = 1 and the length is 1.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads more bytes into buf; false on end, error or a quiet peer.
bool readMore(int fd, std::string& buf) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, IO_TIMEOUT_MS) <= 0) return false;
    char chunk[8192];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buf.append(chunk, static_cast<size_t>(n));
    return buf.size() <= MAX_REQUEST;
}

void sendAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        // MSG_NOSIGNAL turns a client that has hung up into an error here; otherwise SIGPIPE could
        // end the test process. A send may take only part of the text, so the loop goes on from
        // done.
        ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Expects the head without its closing blank line. For "GET /a?b HTTP/1.1" the spaces are at 3 and
// 8, so the path is the 4 characters from 4 on, query included.
bool parseHead(const std::string& head, RecordedRequest& req) {
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    size_t s1 = first.find(' ');
    // Without a first space, s1 + 1 wraps round to 0 and the search merely starts over; the check
    // below then refuses the line.
    size_t s2 = first.find(' ', s1 + 1);
    if (s1 == std::string::npos || s2 == std::string::npos) return false;
    req.method = first.substr(0, s1);
    req.path = first.substr(s1 + 1, s2 - s1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        // The last header has no line end, because the caller cut the head at the blank line.
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        size_t colon = line.find(':');
        // Splits at the first colon only, so a value such as host:port stays whole. Order, case
        // and repeated names are kept as sent; lines without a colon are skipped.
        if (colon != std::string::npos) req.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
        pos = end + 2;
    }
    return true;
}

std::string reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

}  // namespace

// Header names compare without regard to case, and the first match wins. A missing header and an
// empty one both give an empty text.
std::string RecordedRequest::header(const std::string& name) const {
    std::string want = lower(name);
    for (const auto& [n, v] : headers)
        if (lower(n) == want) return v;
    return std::string();
}

std::vector<std::string> RecordedRequest::headerNames() const {
    std::vector<std::string> out;
    for (const auto& h : headers) out.push_back(h.first);
    return out;
}

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("LoopbackServer: socket failed");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so test runs side by side do not collide;
    // getsockname then tells which one it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("LoopbackServer: cannot listen on loopback");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe2(wakeFds_, O_CLOEXEC) != 0) throw std::runtime_error("LoopbackServer: pipe failed");
    // Started last, because the loop polls both the listening socket and the wake pipe as soon as
    // it runs.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() { stop(); }

// May be called more than once: the destructor calls it again after an explicit stop, and the flag
// makes that return at once.
void LoopbackServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    cv_.notify_all();
    char b = 1;
    (void)::write(wakeFds_[1], &b, 1);
    // Joined before the connection list is taken, so no new thread can be added to the list
    // afterwards.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> conns;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock but joined without it: the connection threads need the same
        // mutex to finish, so joining while holding it would deadlock.
        conns.swap(connections_);
    }
    for (auto& t : conns) t.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Answers are used in the order given, once each; after the last one the default applies. A
// handler, while set, takes the place of both.
void LoopbackServer::script(ScriptedResponse r) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back(std::move(r));
}

void LoopbackServer::setDefault(ScriptedResponse r) {
    std::lock_guard<std::mutex> lock(mutex_);
    default_ = std::move(r);
}

void LoopbackServer::setHandler(std::function<ScriptedResponse(const RecordedRequest&)> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy made under the lock, so a test can read it while connections go on recording.
std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t LoopbackServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

// Returns at once if enough requests are already recorded, and false if the time runs out first.
bool LoopbackServer::waitForRequests(size_t n, std::int64_t timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= n; });
}

void LoopbackServer::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

int LoopbackServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        ADD_FAILURE() << "closedPort: no port to bind";
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound, never listened, now free: connections are refused
    return ntohs(addr.sin_port);
}

void LoopbackServer::acceptLoop() {
    while (true) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) continue;
        // Looked at before the listening socket, so a stop wins over a connection that is waiting
        // at the same moment.
        if (p[1].revents) return;
        if (!(p[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // The flag is checked and the thread added under one lock, so stop() either finds this
        // connection in the list or the connection is dropped here.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

ScriptedResponse LoopbackServer::answerFor(const RecordedRequest& req) {
    std::function<ScriptedResponse(const RecordedRequest&)> handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handler = handler_;
        if (!handler) {
            if (script_.empty()) return default_;
            ScriptedResponse r = std::move(script_.front());
            script_.pop_front();
            return r;
        }
    }
    // Called on a copy and without the lock, so a handler may itself call requests() or script()
    // on this server.
    return handler(req);
}

void LoopbackServer::serve(int fd) {
    std::string buf;
    size_t headEnd;
    while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore(fd, buf)) {
            ::close(fd);
            return;
        }
    }
    RecordedRequest req;
    if (!parseHead(buf.substr(0, headEnd), req)) {
        ::close(fd);
        return;
    }
    size_t want = 0;
    std::string length = req.header("Content-Length");
    if (!length.empty()) want = std::strtoul(length.c_str(), nullptr, 10);
    std::string body = buf.substr(headEnd + 4);
    if (lower(req.header("Expect")) == "100-continue" && body.size() < want)
        sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    while (body.size() < want && readMore(fd, body)) {
    }
    req.body = body.substr(0, want);

    ScriptedResponse r = answerFor(req);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(req);
    }
    cv_.notify_all();
    if (r.delayMs > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, std::chrono::milliseconds(r.delayMs), [&] { return stopping_; });
    }
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n" +
                      "Content-Type: " + r.contentType + "\r\n" + "Content-Length: " + std::to_string(r.body.size()) +
                      "\r\n" + "Connection: close\r\n\r\n" + r.body;
    sendAll(fd, out);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace testsupport
