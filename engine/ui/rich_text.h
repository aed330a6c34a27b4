#pragma once
// Rich-text markup of labels: <b>, <i>, <color=#RRGGBB[AA] or a colour name> and <size=N>, each
// closed by its </tag>. A tag that is unknown, malformed or closes nothing open stays as text; an
// open tag runs to its closing tag or to the end of the text.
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
};

// The characters of `text` once its tags are applied; with `richText` false, every character as is.
std::vector<RichChar> ParseRichText(std::string_view text, bool richText = true);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
std::optional<std::uint32_t> ParseRichTextColor(std::string_view value);

}  // namespace engine::ui
