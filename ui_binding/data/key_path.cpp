/*
 * Cuts a dotted text into keys in one pass; the piece after the last dot is added even when it is
 * empty.
 */
#include "ui_binding/data/key_path.h"

namespace Logic::Data {

KeyPath SplitKeys(std::string_view text) {
    KeyPath keys;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            keys.emplace_back(text.substr(start));
            return keys;
        }
        keys.emplace_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

}  // namespace Logic::Data
