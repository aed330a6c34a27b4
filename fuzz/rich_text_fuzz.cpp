// Feeds arbitrary text to the rich-text markup of labels. Tags are taken out and style the
// characters between them; every other character stays, in order. Decoding always gives code
// points that encode and decode back to themselves. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/rich_text.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::ui;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::u32string decoded = DecodeUtf8(text);
    Check(decoded.size() <= text.size());
    for (char32_t c : decoded) Check(c <= 0x10ffff && (c < 0xd800 || c > 0xdfff));
    Check(DecodeUtf8(EncodeUtf8(decoded)) == decoded);

    // Without markup every character is there as it is, unstyled.
    const auto plain = ParseRichText(text, false);
    Check(plain.size() == decoded.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        Check(plain[i].character == decoded[i]);
        Check(!plain[i].bold && !plain[i].italic && !plain[i].color && !plain[i].size);
    }

    // With markup the characters (inline sprites aside) are a subsequence of the text's and sizes
    // are positive; a text without '<' has no markup.
    const auto rich = ParseRichText(text, true);
    std::size_t at = 0;
    for (const auto& rc : rich) {
        if (rc.size) Check(*rc.size > 0);
        if (rc.sprite) {
            Check(rc.character == kSpriteCharacter && (rc.spriteIndex >= 0 || !rc.spriteName.empty()));
            continue;
        }
        while (at < decoded.size() && decoded[at] != rc.character) ++at;
        Check(at < decoded.size());
        ++at;
    }
    Check(rich.size() <= decoded.size());
    if (decoded.find(U'<') == std::u32string::npos) Check(rich.size() == decoded.size());

    std::u32string stripped;
    for (const auto& rc : rich)
        if (!rc.sprite) stripped.push_back(rc.character);
    Check(StripRichText(text) == EncodeUtf8(stripped));

    if (auto color = ParseRichTextColor(text)) Check(text.front() == '#' || text.size() <= 9);
    return 0;
}
