/*
 * Encodes a picture as JPEG, posts it and turns the reply into an image id or a failure. saveImage
 * puts the callbacks in one shared slot and raises the upload number; each way an upload can end
 * leads to finish, where an empty id means failure. The request's callback carries only its
 * number, so an answer whose number is no longer the latest is ignored.
 */
#include "aux/SaveImageToServer.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "runtime/Http.h"
#include "runtime/Jpeg.h"
#include "runtime/Runtime.h"
#include "utils/debug/Debug.h"

namespace {

const Debug& debug() {
    static const Debug d("SaveImageToServer", true);
    return d;
}

// Compared with the "status" field inside the JSON reply; the HTTP status is checked separately,
// before the body is read.
constexpr long STORED = 200;

// The callbacks of the latest call, and its number: answers of older calls are dropped.
struct Latest {
    SaveImageToServer::Success success;
    SaveImageToServer::Failure failure;
    unsigned long upload = 0;
};
Latest& latest() {
    static Latest l;
    return l;
}

// A number, or a text holding one, taken as a whole number.
std::optional<long long> wholeNumber(const nlohmann::json& v) {
    double d;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        d = std::strtod(s.c_str(), &end);
        // The whole text must be used up: "200" gives 200, while "200 OK" stops at the space and
        // gives no number.
        if (end != s.c_str() + s.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // strtod also accepts "inf" and "nan", and converting a value outside the range of long long
    // is undefined, so both are ruled out before the cast. Fractions are cut off: 200.9 becomes
    // 200.
    if (!std::isfinite(d) || std::fabs(d) > 1e15) return std::nullopt;
    return static_cast<long long>(std::trunc(d));
}

void finish(unsigned long upload, const std::string& imgID) {
    Latest& l = latest();
    if (upload != l.upload) return;  // a later upload took over
    // The callbacks may start another upload: take them out first.
    auto success = std::move(l.success);
    auto failure = std::move(l.failure);
    // Emptied before a callback runs: clearing later would wipe the callbacks of an upload started
    // from inside it. A second finish with the same number then finds nothing to call.
    l.success = nullptr;
    l.failure = nullptr;
    if (!imgID.empty()) {
        if (success) success(imgID);
    } else if (failure) {
        failure();
    }
}

}  // namespace

std::string SaveImageToServer::LINK() { return rt::setting("sharing_base_url"); }

bool SaveImageToServer::validImageId(const std::string& id) {
    // The length counts bytes: 64 pass, 65 do not.
    if (id.empty() || id.size() > MAX_ID_LENGTH) return false;
    for (unsigned char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string SaveImageToServer::imageIdOf(const std::string& reply) {
    // With false as the last argument a malformed reply gives a discarded value instead of an
    // exception.
    nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        debug().show("the reply is not JSON");
        return "";
    }
    auto status = j.contains("status") ? wholeNumber(j["status"]) : std::nullopt;
    if (!status || *status != STORED) {
        debug().show("the server did not store the image");
        return "";
    }
    // The type is tested before get, which would throw on an id that is not a string. A reply of
    // {"status":"200","imgID":"ab_1"} passes every test and gives "ab_1".
    if (!j.contains("imgID") || !j["imgID"].is_string() || !validImageId(j["imgID"].get<std::string>())) {
        debug().show("the reply carries no usable image id");
        return "";
    }
    return j["imgID"].get<std::string>();
}

void SaveImageToServer::saveImage(const rt::BitmapData& bitmapD, Success successCallBack, Failure failCallBack) {
    Latest& l = latest();
    l.success = std::move(successCallBack);
    l.failure = std::move(failCallBack);
    unsigned long upload = ++l.upload;

    const std::string base = LINK();
    if (base.empty()) {
        debug().show("no sharing server address is set: nothing is uploaded");
        // The failure callback runs here before saveImage returns, so callers must be ready for it
        // at once.
        finish(upload, "");
        return;
    }
    std::string why;
    std::string jpeg = rt::encodeJpeg(bitmapD, JPEG_QUALITY, &why);
    if (jpeg.empty()) {
        debug().show("the picture cannot be encoded: " + why);
        finish(upload, "");
        return;
    }
    rt::HttpRequest req;
    req.url = base + "/Save";
    req.headers = {{"Content-type", "application/octet-stream"}};
    req.rawBody = std::move(jpeg);
    rt::Runtime::get().http().post(req, [upload](const rt::HttpResponse& resp) {
        if (upload != latest().upload) return;
        if (!resp.ok()) {
            debug().show(resp.completed ? "the upload failed with HTTP status " + std::to_string(resp.status)
                                        : "the upload failed: " + resp.error);
            finish(upload, "");
            return;
        }
        finish(upload, imageIdOf(resp.body));
    });
}

void SaveImageToServer::resetForTests() {
    Latest& l = latest();
    l.success = nullptr;
    l.failure = nullptr;
    // Raised, not set back to 0: after a reset to 0 the next upload could get the number of a
    // request still under way and take its answer.
    ++l.upload;
}
