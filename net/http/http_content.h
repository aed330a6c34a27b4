#pragma once
// Payloads of the HTTP route that describe a request body or a whole request. Box them with
// Object::Make<HttpContent>(...) or Object::Make<HttpRequestMessage>(...).
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Logic::Http {

// A request body: raw bytes with their media type.
struct HttpContent {
    std::string Bytes;
    // The Content-Type header value; empty sends none.
    std::string MediaType;

    // Text sent as UTF-8.
    static HttpContent Text(std::string text, const std::string& mediaType = "text/plain") {
        return HttpContent{std::move(text), mediaType + "; charset=utf-8"};
    }
    // Whether the body reads as text (logs show it as such).
    bool IsText() const;
};

// A request sent as it is: the route URI only picks the route.
struct HttpRequestMessage {
    std::string Method = "GET";
    std::string Uri;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::optional<HttpContent> Content;
};

}  // namespace Logic::Http
