#pragma once
// The parts of a URI that the route tags its requests with.
#include <optional>
#include <string>
#include <string_view>

namespace Logic::Http {

struct HttpUri {
    std::string Scheme;     // lower case
    std::string Host;       // empty for URIs without an authority
    std::string LocalPath;  // the path, percent-decoded; "/" when a hierarchical URI has none
};

// None for text that is not an absolute URI: no scheme, blanks or control characters, a bad
// host or port, or an http(s) URI without a host.
std::optional<HttpUri> ParseHttpUri(std::string_view uri);

}  // namespace Logic::Http
