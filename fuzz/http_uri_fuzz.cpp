// Feeds arbitrary text to the URI reader that tags HTTP requests. A URI it takes has a lower-case
// scheme of URI characters that the text begins with (in any case), a host of host characters
// (never empty for http and https), and, with an authority, a path that begins with "/"; a query
// or fragment never changes what it reads. Anything else, or a crash, is a fault.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/http/http_uri.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

bool Same(const std::optional<Logic::Http::HttpUri>& a, const std::optional<Logic::Http::HttpUri>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->Scheme == b->Scheme && a->Host == b->Host && a->LocalPath == b->LocalPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto uri = Logic::Http::ParseHttpUri(text);
    if (uri) {
        for (char c : text) Check(static_cast<unsigned char>(c) > 0x20 && c != 0x7f);
        Check(!uri->Scheme.empty() && std::isalpha(static_cast<unsigned char>(uri->Scheme[0])));
        Check(text.size() > uri->Scheme.size() && text[uri->Scheme.size()] == ':');
        for (std::size_t i = 0; i < uri->Scheme.size(); ++i) {
            const char c = uri->Scheme[i];
            Check(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
            Check(!std::isupper(static_cast<unsigned char>(c)));
            Check(std::tolower(static_cast<unsigned char>(text[i])) == c);
        }
        if (uri->Scheme == "http" || uri->Scheme == "https") Check(!uri->Host.empty());
        const std::string_view rest = std::string_view(text).substr(uri->Scheme.size() + 1);
        if (rest.starts_with("//")) Check(uri->LocalPath.starts_with('/'));
        Check(uri->LocalPath.size() <= text.size());
        Check(uri->Host.size() <= text.size());
    }
    Check(Same(Logic::Http::ParseHttpUri(text + "?q=1#f"), uri));
    return 0;
}
