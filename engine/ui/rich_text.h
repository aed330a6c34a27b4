#pragma once
// Rich-text markup of labels: <b>, <i>, <color=#RRGGBB[AA] or a colour name> and <size=N>, each
// closed by its </tag>, and the inline sprites <sprite=N>, <sprite index=N> and <sprite name=X>
// (a sprite of the label's sprite sheet, by index or name). An open tag runs to its closing tag or
// to the end of the text. Something shaped like a tag that is unknown, malformed or closes nothing
// open is markup the label cannot apply: it is left out of the characters and reported; a '<'
// that does not start a tag ("1 < 2 > 0") is text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// UTF-8 to code points; a malformed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// One visible character of a marked-up text with the style it is drawn in.
struct RichChar {
    char32_t character = 0;
    bool bold = false;
    bool italic = false;
    std::optional<std::uint32_t> color;  // 0xRRGGBBAA
    std::optional<int> size;
    // An inline sprite in place of a character (`character` is U+FFFC): by index, or by name
    // when `spriteName` is not empty.
    bool sprite = false;
    int spriteIndex = -1;
    std::string spriteName;
};

// The character an inline sprite stands in.
inline constexpr char32_t kSpriteCharacter = U'\uFFFC';

// The characters of `text` once its tags are applied; with `richText` false, every character as is.
// The tags left out because they could not be applied go to `dropped` (as written, "<u>").
std::vector<RichChar> ParseRichText(std::string_view text, bool richText = true,
                                    std::vector<std::string>* dropped = nullptr);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
std::optional<std::uint32_t> ParseRichTextColor(std::string_view value);

}  // namespace engine::ui
