#include "runtime/Http.h"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#define CURL_DISABLE_TYPECHECK  // its checks are macros over the functions, which are loaded here
#include <curl/curl.h>

#include "runtime/LazyLib.h"

#include "runtime/Runtime.h"

namespace rt {

namespace {

constexpr size_t MAX_WORKERS = 4;
constexpr size_t MAX_BODY = 8u << 20;  // a larger answer is refused, not buffered
constexpr const char* FORM_TYPE = "application/x-www-form-urlencoded";

// The caller's callback and its owner's watch. Only the game thread makes, runs or drops it.
struct Delivery {
    Http::Done done;
    OwnerWatch watch;
};

struct Job {
    HttpRequest req;
    std::shared_ptr<Delivery> delivery;
    Scheduler* scheduler = nullptr;
};

bool lowerPrefix(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool tokenChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    // The length 15 leaves the terminating NUL out of the search, so a NUL byte is refused like
    // other control characters.
    return std::char_traits<char>::find("!#$%&'*+-.^_`|~", 15, static_cast<char>(c)) != nullptr;
}

// A header name must be a token and its value free of line breaks, or it could forge headers.
bool validHeader(const std::pair<std::string, std::string>& h) {
    if (h.first.empty()) return false;
    for (unsigned char c : h.first)
        if (!tokenChar(c)) return false;
    for (unsigned char c : h.second)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// With equal lengths a prefix match is a full match. As in lowerPrefix, b must be in lower case.
bool sameName(const std::string& a, const char* b) {
    return a.size() == std::char_traits<char>::length(b) && lowerPrefix(a, b);
}

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    // Checked before the append, so the body never grows past 8388608 bytes; an answer of exactly
    // that size still fits. Any return other than n makes libcurl stop.
    if (body->size() + n > MAX_BODY) return 0;  // ends the transfer with a write error
    body->append(data, n);
    return n;
}

// libcurl calls this during a transfer; a nonzero result ends it with CURLE_ABORTED_BY_CALLBACK,
// which perform reports as a cancellation.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// libcurl, loaded at the first request.
struct CurlApi {
    // decltype takes just the type from the curl header, so these pointers follow its signatures
    // without linking to the library.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The library, set up once; nullptr when it cannot be loaded.
const CurlApi* curlApi() {
    static CurlApi api;
    static bool ok =
        lazyBindAll("libcurl.so.4",
                    {lazyEntry(api.global_init, "curl_global_init"), lazyEntry(api.easy_init, "curl_easy_init"),
                     lazyEntry(api.easy_setopt, "curl_easy_setopt"), lazyEntry(api.easy_perform, "curl_easy_perform"),
                     lazyEntry(api.easy_getinfo, "curl_easy_getinfo"),
                     lazyEntry(api.easy_strerror, "curl_easy_strerror"),
                     lazyEntry(api.easy_cleanup, "curl_easy_cleanup"), lazyEntry(api.slist_append, "curl_slist_append"),
                     lazyEntry(api.slist_free_all, "curl_slist_free_all")}) &&
        api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok ? &api : nullptr;
}

}  // namespace

struct Http::Impl {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<Job> queue;
    std::vector<std::thread> workers;
    // Workers waiting for a job, guarded by mutex; post compares it with the queue length to
    // decide whether to start a thread.
    size_t idle = 0;
    bool stopping = false;
    // Atomic because checkCancel reads it in the middle of a transfer, without the mutex.
    std::atomic<bool> cancel{false};

    void workerLoop();
    HttpResponse perform(const HttpRequest& req);
};

void Http::Impl::workerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ++idle;
            // The condition is tested before sleeping too, so a job queued before this worker got
            // here is not missed.
            cv.wait(lock, [&] { return stopping || !queue.empty(); });
            --idle;
            // Stopping alone does not end the loop: queued jobs are still taken first, so their
            // callbacks get an answer.
            if (queue.empty()) return;  // stopping, nothing left
            job = std::move(queue.front());
            queue.pop_front();
        }
        HttpResponse resp;
        // After a cancel the remaining jobs are answered at once, without touching the network.
        if (cancel.load()) resp.error = "cancelled: the program is shutting down";
        else resp = perform(job.req);
        // Hand the callback over to the game thread without keeping a reference here.
        job.scheduler->postFromThread([d = std::move(job.delivery), resp = std::move(resp)] {
            if (d->watch.alive() && d->done) d->done(resp);
        });
        // Balances the beginWork in post, after the answer has been handed over.
        job.scheduler->endWork();
    }
}

// Blocks the calling worker until the transfer ends. A failure is reported in the response's error
// text, with completed left false.
HttpResponse Http::Impl::perform(const HttpRequest& req) {
    HttpResponse resp;
    const CurlApi* loaded = curlApi();
    if (!loaded) {
        resp.error = "cannot start a request: libcurl cannot be loaded";
        return resp;
    }
    const CurlApi& api = *loaded;
    CURL* h = api.easy_init();
    if (!h) {
        resp.error = "cannot start a request";
        return resp;
    }
    // libcurl does not copy POSTFIELDS, so this string must live until easy_perform returns.
    const std::string body = req.rawBody.empty() ? formEncode(req.fields) : req.rawBody;
    bool hasType = false;
    // A Content-Type among the caller's headers, in any letter case, suppresses the default one,
    // so that two are not sent.
    for (const auto& hd : req.headers) hasType = hasType || sameName(hd.first, "content-type");
    curl_slist* headers = nullptr;
    auto addHeader = [&](const std::string& name, const std::string& value) {
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers = api.slist_append(headers, line.c_str());
    };
    if (!hasType) addHeader("Content-Type", req.contentType.empty() ? FORM_TYPE : req.contentType);
    for (const auto& hd : req.headers) addHeader(hd.first, hd.second);
    // A name with nothing after the colon removes libcurl's own header. Without this a larger body
    // could be held back while waiting for a "100 Continue".
    headers = api.slist_append(headers, "Expect:");

    char errbuf[CURL_ERROR_SIZE] = {0};
    // Zero would mean no time limit to libcurl, so zero and negative values become 15 seconds.
    long timeout = req.timeoutMs > 0 ? req.timeoutMs : 15000;
    api.easy_setopt(h, CURLOPT_URL, req.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    // Newer curl headers take names, older ones a bit mask; both limit the handle to the schemes
    // that allowedUrl accepts.
    api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    api.easy_setopt(h, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // A redirect is not followed: a 302 comes back as a completed answer whose ok() is false.
    api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(h, CURLOPT_POST, 1L);
    api.easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    // The explicit size lets a raw body contain NUL bytes; otherwise libcurl would measure it with
    // strlen.
    api.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    api.easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    api.easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
    api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    api.easy_setopt(h, CURLOPT_WRITEFUNCTION, collectBody);
    api.easy_setopt(h, CURLOPT_WRITEDATA, &resp.body);
    // Progress reporting is off by default, and checkCancel would then not be called.
    api.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, checkCancel);
    api.easy_setopt(h, CURLOPT_XFERINFODATA, &cancel);
    api.easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    api.easy_setopt(h, CURLOPT_USERAGENT, "catgame/" CATGAME_VERSION);

    CURLcode rc = api.easy_perform(h);
    // CURLE_OK says only that an answer arrived: a 404 also ends here, with completed true and
    // status 404.
    if (rc == CURLE_OK) {
        resp.completed = true;
        api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &resp.status);
    } else {
        // Part of the body may have arrived before the failure; it is dropped so that callers
        // don't take it for an answer.
        resp.body.clear();
        if (rc == CURLE_WRITE_ERROR) resp.error = "the answer is too large";
        else if (rc == CURLE_ABORTED_BY_CALLBACK) resp.error = "cancelled: the program is shutting down";
        else resp.error = errbuf[0] ? errbuf : api.easy_strerror(rc);
        switch (rc) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_UNSUPPORTED_PROTOCOL: resp.securityError = true; break;
        default: break;
        }
    }
    // The handle refers to this list without copying it, so it is freed only after the transfer.
    api.slist_free_all(headers);
    api.easy_cleanup(h);
    return resp;
}

Http::Http() : impl_(new Impl) {}

Http::~Http() {
    // The workers use impl_, so they must be joined before it is deleted.
    waitAll();
    delete impl_;
}

void Http::post(const HttpRequest& req, Done done, const Object* owner) {
    // The request is recorded before the checks, so refused ones count too. With 256 kept, the
    // oldest makes room for the new one.
    if (sent_.size() >= SENT_KEPT) sent_.erase(sent_.begin());
    sent_.push_back(req);
    Scheduler& sched = Runtime::get().scheduler();
    auto delivery = std::make_shared<Delivery>();
    delivery->done = std::move(done);
    delivery->watch = OwnerWatch(owner);

    std::string refusal;
    // The address is checked first and the first fault found is the one reported; only a bad
    // address sets securityError.
    bool badScheme = !allowedUrl(req.url);
    if (badScheme) refusal = "refused: only http and https addresses are used";
    for (const auto& hd : req.headers)
        if (refusal.empty() && !validHeader(hd)) refusal = "refused: the header '" + hd.first + "' is malformed";
    if (!refusal.empty()) {
        log("Http: " + refusal);
        HttpResponse resp;
        resp.error = refusal;
        resp.securityError = badScheme;
        sched.post([delivery, resp] {
            if (delivery->watch.alive() && delivery->done) delivery->done(resp);
        });
        return;
    }

    // Must come before the job is queued, or a quick worker could call endWork first.
    sched.beginWork();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->queue.push_back(Job{req, std::move(delivery), &sched});
    // A thread is added only when waiting workers cannot cover the queue: with one idle and one
    // job queued none is started, with two queued a second worker is, up to four.
    if (impl_->idle < impl_->queue.size() && impl_->workers.size() < MAX_WORKERS)
        impl_->workers.emplace_back([this] { impl_->workerLoop(); });
    impl_->cv.notify_one();
}

void Http::waitAll() {
    // Requests still queued or running end now and report a failure on the game thread.
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        impl_->cancel = true;
        // The threads are taken out under the lock but joined without it, because each worker
        // needs the mutex to finish. A running transfer ends at its next checkCancel.
        workers.swap(impl_->workers);
    }
    impl_->cv.notify_all();
    for (auto& t : workers) t.join();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // With the flags cleared and the worker list empty, a later post can start fresh threads.
    impl_->stopping = false;
    impl_->cancel = false;
    impl_->idle = 0;
}

std::string Http::urlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Bytes are read as unsigned so that the shift below gives an index from 0 to 15. A space
    // (0x20) becomes "%20", not "+", and UTF-8 text is encoded byte by byte.
    for (unsigned char c : s) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Http::formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value leave "=" in out, so the separator is right for each later
        // field: (a, 1), (b, x y) gives "a=1&b=x%20y".
        if (!out.empty()) out += '&';
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    return out;
}

bool Http::allowedUrl(const std::string& url) {
    size_t rest;
    if (lowerPrefix(url, "https://")) rest = 8;
    else if (lowerPrefix(url, "http://")) rest = 7;
    else return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;  // no blanks or control characters anywhere
    size_t hostEnd = url.find_first_of("/?#", rest);
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > rest;
}

}  // namespace rt
