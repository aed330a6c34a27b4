/*
 * Turns marked-up label text into a flat list of characters that each carry their own style, and
 * converts between UTF-8 and code points. ParseRichText decodes the text and, at a '<', offers the
 * piece up to the next '>' first to the opening parsers, then to the closing one, then to a check
 * of its shape. Accepted style tags change an OpenStyle, which is stamped on the characters
 * emitted after them. StripRichText runs the same parse, so both agree on what counts as a tag.
 * Calls share only constant tables.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::ui {

namespace {

// Counted in code points after the '<' with the '>' included, so at most 63 can stand between the
// brackets.
constexpr std::size_t kMaxTagLength = 64;

enum class TagKind { Bold, Italic, Color, Size, Sprite };

// Only the fields of its kind carry meaning. A sprite has either an index or a name; the other one
// stays at -1 or empty.
struct OpenTag {
    TagKind kind = TagKind::Bold;
    std::optional<std::uint32_t> color;
    int size = 0;
    int spriteIndex = -1;
    std::string spriteName;
};

OpenTag Tag(TagKind kind, std::optional<std::uint32_t> color = {}, int size = 0) {
    OpenTag tag;
    tag.kind = kind;
    tag.color = color;
    tag.size = size;
    return tag;
}

// Values are 0xRRGGBBAA. Keep the names in lower case: the lookup lowers the text's side only, so
// a capital here would never match.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamedColors = {{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // Bytes above 0x7f are negative where char is signed, and std::tolower is undefined for those
    // without the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both ends of a pair. Quotes that differ,
    // as in "red', are left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view Trim(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// "<name ...>" or "</name>": a letter first, then name characters up to the end, a blank or '='.
bool LooksLikeTag(std::string_view inside) {
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    // This is what keeps "1 < 2 > 0" as text: the inside is " 2 ", which starts with a blank.
    if (inside.empty() || !std::isalpha(static_cast<unsigned char>(inside.front()))) return false;
    std::size_t i = 1;
    while (i < inside.size() && IsNameChar(inside[i])) ++i;
    // "u" passes by reaching the end and "font=x" by stopping at '=', while "a,b" stops at the
    // comma and stays text.
    return i == inside.size() || inside[i] == ' ' || inside[i] == '=';
}

std::optional<int> ParseIndex(std::string_view value) {
    int index = -1;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    // The end check refuses trailing characters ("3x"), and a value too large for int comes back
    // as an error. Negative numbers are refused because -1 marks a sprite without an index.
    if (ec != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
    return index;
}

// "sprite=N", "sprite index=N" or "sprite name=X" (blanks around '=' allowed).
std::optional<OpenTag> ParseSprite(std::string_view inside) {
    constexpr std::string_view kSprite = "sprite";
    // Only the prefix is compared here; "sprites=3" gets through but leaves the key "s", which is
    // refused at the end.
    if (Lower(inside.substr(0, kSprite.size())) != kSprite) return std::nullopt;
    std::string_view rest = inside.substr(kSprite.size());
    const auto eq = rest.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string key = Lower(Trim(rest.substr(0, eq)));
    // Blanks go before the quotes do, so blanks inside the quotes remain part of a sprite name.
    const std::string_view value = Unquote(Trim(rest.substr(eq + 1)));
    // Refusing an empty value means an empty spriteName can be relied on to mean a sprite given by
    // index.
    if (value.empty()) return std::nullopt;
    OpenTag tag = Tag(TagKind::Sprite);
    // "sprite=3" leaves nothing before the '=', hence the empty key; "sprite index = 3" is trimmed
    // to "index".
    if (key.empty() || key == "index") {
        auto index = ParseIndex(value);
        if (!index) return std::nullopt;
        tag.spriteIndex = *index;
        return tag;
    }
    if (key == "name") {
        tag.spriteName = std::string(value);
        return tag;
    }
    return std::nullopt;
}

// Parses the inside of "<...>" as an opening tag.
std::optional<OpenTag> ParseOpening(std::string_view inside) {
    // Sprites go first because a blank and a key may follow their name, which the whole-name
    // comparisons below would not match.
    if (auto sprite = ParseSprite(inside)) return sprite;
    const auto eq = inside.find('=');
    // Without an '=' the count is npos and the whole inside is the name. Nothing is trimmed, so
    // "color =red" yields "color " and is not accepted.
    const std::string name = Lower(inside.substr(0, eq));
    if (eq == std::string_view::npos) {
        if (name == "b") return Tag(TagKind::Bold);
        if (name == "i") return Tag(TagKind::Italic);
        return std::nullopt;
    }
    const std::string_view value = Unquote(inside.substr(eq + 1));
    if (name == "color") {
        auto color = ParseRichTextColor(value);
        if (!color) return std::nullopt;
        return Tag(TagKind::Color, color);
    }
    if (name == "size") {
        // Texts write sizes with a fraction ("6.5"); labels draw whole sizes.
        double size = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // Written as a negated >= so that NaN, which from_chars can read, is refused as well. 0.5
        // is the smallest size that rounds to 1, and the upper bound keeps the cast within int;
        // "6.5" becomes 7.
        if (ec != std::errc() || end != value.data() + value.size() || !(size >= 0.5) || size > 1e6)
            return std::nullopt;
        return Tag(TagKind::Size, {}, static_cast<int>(std::lround(size)));
    }
    return std::nullopt;
}

// Sprites have no case here because they open nothing: "</sprite>" ends up among the dropped tags.
std::optional<TagKind> ParseClosing(std::string_view inside) {
    if (inside.empty() || inside.front() != '/') return std::nullopt;
    const std::string name = Lower(inside.substr(1));
    if (name == "b") return TagKind::Bold;
    if (name == "i") return TagKind::Italic;
    if (name == "color") return TagKind::Color;
    if (name == "size") return TagKind::Size;
    return std::nullopt;
}

// The style of the tags open so far, kept per kind so that a character and a tag cost the same
// however many tags are open. A closing tag ends the innermost open tag of its kind.
class OpenStyle {
public:
    void Open(const OpenTag& tag) {
        switch (tag.kind) {
            case TagKind::Bold:
                ++bold_;
                break;
            case TagKind::Italic:
                ++italic_;
                break;
            case TagKind::Color:
                // A Color tag must hold a value; ParseOpening builds one only after the colour has
                // parsed.
                colors_.push_back(*tag.color);
                break;
            case TagKind::Size:
                sizes_.push_back(tag.size);
                break;
            case TagKind::Sprite:
                break;
        }
    }
    // False when no tag of the kind is open.
    bool Close(TagKind kind) {
        switch (kind) {
            case TagKind::Bold:
                return Drop(bold_);
            case TagKind::Italic:
                return Drop(italic_);
            case TagKind::Color:
                return Drop(colors_);
            case TagKind::Size:
                return Drop(sizes_);
            case TagKind::Sprite:
                return false;
        }
        return false;
    }
    // The last entry of a stack is the innermost tag: in "<color=red>a<color=blue>b</color>c", b
    // is blue and c is red again. With no tag open, colour and size stay unset.
    void Apply(RichChar& rc) const {
        rc.bold = bold_ > 0;
        rc.italic = italic_ > 0;
        if (!colors_.empty()) rc.color = colors_.back();
        if (!sizes_.empty()) rc.size = sizes_.back();
    }

private:
    static bool Drop(std::size_t& count) {
        // Without this check a stray "</b>" would wrap the unsigned count, and all text after it
        // would turn bold.
        if (count == 0) return false;
        --count;
        return true;
    }
    template <class T>
    static bool Drop(std::vector<T>& values) {
        if (values.empty()) return false;
        values.pop_back();
        return true;
    }

    // Bold and italic have no value to restore, so a depth is enough: in "<b><b>x</b>y" the y is
    // still bold.
    std::size_t bold_ = 0;
    std::size_t italic_ = 0;
    std::vector<std::uint32_t> colors_;
    std::vector<int> sizes_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow and supplies the top bits of the
        // code point.
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xe0) == 0xc0) {
            extra = 1;
            cp = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            extra = 2;
            cp = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The last expected byte must lie inside the text before the loop below may read it.
        bool ok = i + std::size_t(extra) < text.size();
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((c & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3f);
        }
        // The smallest value that needs this many continuation bytes. C0 80 decodes to 0, which is
        // below 0x80, so the overlong form is refused.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(U'\uFFFD');
            // Only the first byte is consumed, so decoding picks up again at the next one: E2 82
            // followed by 'A' gives two U+FFFD and then the 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        // Surrogates and values beyond Unicode have no UTF-8 form; replacing them keeps the output
        // well formed.
        if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = U'\uFFFD';
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

std::optional<std::uint32_t> ParseRichTextColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        const std::string name = Lower(value);
        for (const auto& [n, rgba] : kNamedColors)
            if (n == name) return rgba;
        return std::nullopt;
    }
    const std::string_view hex = value.substr(1);
    std::uint32_t v = 0;
    for (char c : hex) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        // Past eight digits the first ones are shifted out, but the length check below then
        // refuses the value.
        v = (v << 4) | std::uint32_t(d);
    }
    switch (hex.size()) {
        case 3: {
            const std::uint32_t r = (v >> 8) & 0xf, g = (v >> 4) & 0xf, b = v & 0xf;
            // Multiplying by 0x11 doubles a digit: "#f80" gives ff, 88 and 00, with full alpha
            // 0xff8800ff.
            return (r * 0x11 << 24) | (g * 0x11 << 16) | (b * 0x11 << 8) | 0xff;
        }
        case 6:
            // Six digits carry no alpha, so the colour is made opaque: "#808000" gives 0x808000ff,
            // the same as "olive".
            return (v << 8) | 0xff;
        case 8:
            return v;
        default:
            return std::nullopt;
    }
}

std::vector<RichChar> ParseRichText(std::string_view text, bool richText, std::vector<std::string>* dropped) {
    // Working on code points gives each RichChar a whole character and lets the tag limit count
    // characters rather than bytes.
    const std::u32string chars = DecodeUtf8(text);
    std::vector<RichChar> out;
    out.reserve(chars.size());
    OpenStyle open;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (richText && chars[i] == U'<') {
            // Tags are short; a '<' with no '>' soon after is text (and a long text of them stays linear).
            const auto close = std::u32string_view(chars).substr(i + 1, kMaxTagLength).find(U'>');
            if (close != std::u32string::npos) {
                const std::size_t end = i + 1 + close;
                // The tag parsers work on bytes, so the piece goes back to UTF-8, which is also
                // the form reported in `dropped`.
                const std::string inside = EncodeUtf8(std::u32string_view(chars).substr(i + 1, close));
                if (auto tag = ParseOpening(inside)) {
                    // This is the position of the '>'; the loop's own increment then steps past
                    // it.
                    i = end;
                    if (tag->kind != TagKind::Sprite) {
                        open.Open(*tag);
                        continue;
                    }
                    RichChar rc;
                    rc.character = kSpriteCharacter;
                    rc.sprite = true;
                    rc.spriteIndex = tag->spriteIndex;
                    rc.spriteName = std::move(tag->spriteName);
                    // A sprite takes the style in force like any other character, but leaves that
                    // style unchanged for what follows.
                    open.Apply(rc);
                    out.push_back(std::move(rc));
                    continue;
                }
                // When nothing of the kind is open, Close returns false and the tag falls through
                // to the shape check, which drops and reports it.
                if (auto kind = ParseClosing(inside); kind && open.Close(*kind)) {
                    i = end;
                    continue;
                }
                if (LooksLikeTag(inside)) {
                    // Entries are appended; the list is not cleared first, so a caller can collect
                    // from several texts.
                    if (dropped) dropped->push_back("<" + inside + ">");
                    i = end;
                    continue;
                }
            }
        }
        // A '<' that began no tag also lands here, alone, and scanning goes on right behind it. In
        // "<<b>x" the first '<' is text and "<b>" still opens bold.
        RichChar rc;
        rc.character = chars[i];
        open.Apply(rc);
        out.push_back(rc);
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    std::u32string plain;
    // The flag decides, not the character, so a U+FFFC written in the text itself is kept.
    for (const auto& rc : ParseRichText(text))
        if (!rc.sprite) plain.push_back(rc.character);
    return EncodeUtf8(plain);
}

}  // namespace engine::ui
