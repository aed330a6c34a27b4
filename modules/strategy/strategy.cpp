#include "modules/strategy/strategy.h"

#include <optional>

namespace ZurStrategy {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::string Strategy::UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) && HexDigit(text[i + 2])) {
            out.push_back(static_cast<char>(*HexDigit(text[i + 1]) * 16 + *HexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void Strategy::ParseURL(std::string_view url, std::string& name, Logic::Object& data) {
    Logic::Dictionary pairs;
    const std::size_t question = url.find('?');
    name = std::string(url.substr(0, question));
    if (question != std::string_view::npos) {
        std::string_view rest = url.substr(question + 1);
        while (true) {
            const std::size_t amp = rest.find('&');
            std::string_view piece = rest.substr(0, amp);
            if (!piece.empty()) {
                const std::size_t equals = piece.find('=');
                std::string key(piece.substr(0, equals));
                std::string value;
                if (equals != std::string_view::npos) {
                    std::string_view second = piece.substr(equals + 1);
                    value = UrlDecode(second.substr(0, second.find('=')));
                }
                pairs.Set(std::move(key), Logic::Object(std::move(value)));
            }
            if (amp == std::string_view::npos) break;
            rest = rest.substr(amp + 1);
        }
    }
    data = Logic::Object(std::move(pairs));
}

}  // namespace ZurStrategy
