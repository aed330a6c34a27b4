#include "net/http/http_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Logic::Http::ParseHttpUri;

struct UriCase {
    std::string uri;
    std::optional<std::vector<std::string>> parts;  // scheme, host, path
};

TEST(HttpUriTest, AbsoluteUrisGiveSchemeHostAndDecodedPath) {
    const std::vector<UriCase> cases = {
        {"https://cdn.example.com:8443/a%20b/c.json?x=1#y", {{"https", "cdn.example.com", "/a b/c.json"}}},
        {"HTTP://user@Host.example", {{"http", "Host.example", "/"}}},
        {"http://[::1]:80/x", {{"http", "[::1]", "/x"}}},
        {"jar:file:///data/app.apk!/a", {{"jar", "", "file:///data/app.apk!/a"}}},
        {"http:///nohost", std::nullopt},
        {"http://h:99999/", std::nullopt},
        {"no scheme", std::nullopt},
        // A web address always has an authority: one slash is no host.
        {"http:/x/@/host", std::nullopt},
        {"https:host/path", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseHttpUri(c.uri);
        ASSERT_EQ(parsed.has_value(), c.parts.has_value()) << c.uri;
        if (!parsed) continue;
        EXPECT_EQ((std::vector<std::string>{parsed->Scheme, parsed->Host, parsed->LocalPath}), *c.parts)
            << c.uri;
    }
}

}  // namespace
