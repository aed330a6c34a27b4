/*
 * Cuts a script address into a name and a Dictionary of its pairs in one pass over views of `url`,
 * copying text only for what is stored.
 */
#include "modules/strategy/strategy.h"

#include <optional>

#include "core/text.h"

namespace ZurStrategy {

void Strategy::ParseURL(std::string_view url, std::string& name, Logic::Object& data) {
    Logic::Dictionary pairs;
    const std::size_t question = url.find('?');
    name = std::string(url.substr(0, question));
    if (question != std::string_view::npos) {
        std::string_view rest = url.substr(question + 1);
        while (true) {
            const std::size_t amp = rest.find('&');
            std::string_view piece = rest.substr(0, amp);
            // "a=1&&b=2" gives two pairs; a piece such as "=x" is not empty and is stored under
            // the key "".
            if (!piece.empty()) {
                const std::size_t equals = piece.find('=');
                std::string key(piece.substr(0, equals));
                std::string value;
                if (equals != std::string_view::npos) {
                    std::string_view second = piece.substr(equals + 1);
                    // The cut comes before the decoding: "k=a=b" gives "a", while "k=a%3Db" gives
                    // "a=b".
                    value = core::UrlDecode(second.substr(0, second.find('=')));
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
