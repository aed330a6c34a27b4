/*
 * Looks up launch texts with fallbacks for platform and package type, and expands braced keys in a
 * single left-to-right pass, so braces inside an inserted value are not expanded again.
 */
#include "launch/framework/bootstrap/environment.h"

namespace Corvane::Assets {

std::string Environment::Platform() const {
    auto it = find(kPlatform);
    return it == end() ? std::string("Android") : it->second;
}

std::string Environment::PackageType() const {
    auto it = find(kPackageType);
    return it == end() ? std::string("release") : it->second;
}

std::string Environment::ParseText(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('{', pos);
        if (open == std::string_view::npos) break;
        // The first opening brace counts: with only b = x set, "{a{b}" looks up "a{b" and stays as
        // written, while "p{b}" gives "px".
        std::size_t close = text.find_first_of("}\n", open + 1);
        if (close == std::string_view::npos) break;
        if (text[close] == '\n') {
            // No key crosses a line: look for the next brace from here.
            out.append(text.substr(pos, close - pos));
            // The newline itself is left for a later step, which copies it with the text that
            // follows.
            pos = close;
            continue;
        }
        out.append(text.substr(pos, open - pos));
        std::string_view key = text.substr(open + 1, close - open - 1);
        auto it = find(key);
        if (it != end())
            out.append(it->second);
        else
            out.append(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace Corvane::Assets
