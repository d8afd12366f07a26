#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One analytics request in the form in which it is queued and sent again.
class OfflineDataLog {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;  // name, value, in order

    static constexpr const char* NO_VALUE = "NA";
    static constexpr const char* AUTHORIZATION = "Authorization";

    // Copies the fields (an empty value becomes "NA") and the headers in order.
    OfflineDataLog(const Fields& headers, const Fields& fields, const std::string& url);

    std::string url;  // the request path; entries stored by older versions hold a whole address
    Fields variables;
    Fields requestHeaders;

    // The stored JSON text; the Authorization header's value is always written empty.
    std::string toStoredText() const;
    // A record from a stored text; nullopt when the text is not a readable record.
    static std::optional<OfflineDataLog> fromStoredText(const std::string& text);

private:
    void portURLVariables(const Fields& fields);
    void addRequestHeaders(const Fields& headers);
};
