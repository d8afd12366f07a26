#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Object.h"

namespace rt {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // in order
    std::vector<std::pair<std::string, std::string>> fields;   // URL-encoded form body, in order
    std::string rawBody;                                       // used instead of fields when set
    std::string contentType;                                   // default application/x-www-form-urlencoded
    long timeoutMs = 15000;
};

struct HttpResponse {
    bool completed = false;  // an answer arrived (any status)
    long status = 0;
    std::string body;
    std::string error;           // transport error text when !completed
    bool securityError = false;  // the TLS handshake or the certificate check failed, or a refused scheme
    bool ok() const { return completed && status >= 200 && status < 300; }
};

// URL-encoded form POSTs, run off the game thread; the answer comes back on it.
class Http {
public:
    Http();
    ~Http();
    using Done = std::function<void(const HttpResponse&)>;
    void post(const HttpRequest& req, Done done, const Object* owner = nullptr);
    static std::string urlEncode(const std::string& s);
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
    // Only http and https.
    static bool allowedUrl(const std::string& url);
    void waitAll();  // joins every worker (shutdown)

    // The requests posted, oldest first (the last SENT_KEPT of them), refused ones included.
    const std::vector<HttpRequest>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    static constexpr size_t SENT_KEPT = 256;

private:
    std::vector<HttpRequest> sent_;
    struct Impl;
    Impl* impl_;
};

}  // namespace rt
