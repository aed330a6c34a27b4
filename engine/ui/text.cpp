/*
 * Turns a label's string into positioned characters and then into textured quads. The text is
 * parsed into characters, shaped at one size, broken into lines and placed in a rectangle;
 * measuring stops once the lines are known. Text caches the placed layout and the preferred sizes
 * in mutable members, and its setters drop them when a value really changes. Changes that reach no
 * setter here, such as the rectangle, canvas scale, colour, fallback fonts or default sprite
 * sheet, are found by comparing them with the values the cache was built from. Drawing reads the
 * cached layout and adds per-letter styles on top, so animating letters costs no new layout.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

namespace {

constexpr float kFitSlack = 0.01f;  // rounding in sums of advances must not push a fit over

// Tags can add bold or italic to the label's own style but cannot take either away: an Italic
// label with a bold run gives BoldAndItalic there.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    const bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    const bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    return b && i ? FontStyle::BoldAndItalic
           : b    ? FontStyle::Bold
           : i    ? FontStyle::Italic
                  : FontStyle::Normal;
}

// Blanks are where Break may end a line and what LineWidth trims from a line's end. The line feed
// is not among them, as Break handles it on its own.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000';
}

// Red sits in the top byte and alpha in the lowest. Alpha is multiplied by the label's, so tagged
// runs fade with the label: a tag alpha of 0x80 in a label at 0.5 gives about 0.25.
Color TagColor(std::uint32_t rgba, const Color& base) {
    return {float((rgba >> 24) & 0xff) / 255.0f, float((rgba >> 16) & 0xff) / 255.0f,
            float((rgba >> 8) & 0xff) / 255.0f, float(rgba & 0xff) / 255.0f * base.a};
}

// Each problem of markup (by its key: the tag as written) is logged once, with the first text it
// was met in: labels lay out again on every change, and counters change every second.
void ReportOnce(const std::string& key, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        // The cap bounds the memory held for keys that come from text content; once 512 are
        // stored, new problems go unlogged. The lock is released before the logger is called.
        if (reported.size() >= 512 || !reported.insert(key).second) return;
    }
    Debug::LogWarning(message);
}

std::string Describe(const RichChar& rc) {
    return rc.spriteName.empty() ? "<sprite index=" + std::to_string(rc.spriteIndex) + ">"
                                 : "<sprite name=" + rc.spriteName + ">";
}

// The sprite of a <sprite> tag in the sheet, or null.
std::shared_ptr<Sprite> SpriteOf(const RichChar& rc, const SpriteAtlas* sheet) {
    if (!sheet) return nullptr;
    // A name takes precedence over an index, so the index is looked at only when the tag gave no
    // name.
    if (!rc.spriteName.empty()) return sheet->GetSprite(rc.spriteName);
    if (rc.spriteIndex < 0 || std::size_t(rc.spriteIndex) >= sheet->SpriteCount()) return nullptr;
    return sheet->GetSprites()[std::size_t(rc.spriteIndex)];
}

// A character shaped at one size: its metrics in units.
struct Shaped {
    // The pointers do not own what they point to: the font, its glyph store and the Shaper's
    // sprites must outlive this. glyph stays null when only advances were measured, and font stays
    // null for sprites, tabs and line breaks.
    char32_t c = 0;
    const Font* font = nullptr;  // the one that draws it
    const Glyph* glyph = nullptr;
    const Sprite* sprite = nullptr;
    float advance = 0;
    float ascent = 0, descent = 0, lineHeight = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    Color color{};
};

// For "ab\ncd" the lines are {0, 2, 3} and {3, 5, 5}: next skips the line feed, while at a wrapped
// break end and next are equal.
struct Line {
    int start = 0, end = 0;  // [start, end) of the shaped characters, its break excluded
    int next = 0;            // where the following line starts
};

// Keeps references to the characters, settings and font it is given, so all three must outlive it.
// Shape comes first, and its result is passed to Break, LineWidth and LineMetrics.
class Shaper {
public:
    Shaper(const std::vector<RichChar>& chars, const TextGenerationSettings& s, Font& font)
        : chars_(chars), s_(s), font_(font) {
        // Sprites are looked up once here, because best fit may call Shape many times on the same
        // characters.
        for (const auto& rc : chars_)
            if (rc.sprite) sprites_.push_back(SpriteOf(rc, s_.spriteSheet.get()));
    }

    // The sprites of the <sprite> tags, in order (null where the sheet lacks one).
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }

    // With `rasterise` false only advances are measured (no glyph is drawn into the atlas).
    std::vector<Shaped> Shape(int size, bool rasterise = true) const {
        const float sf = s_.scaleFactor > 0 ? s_.scaleFactor : 1;
        // Sizes set by tags scale with the trial size: with a font size of 20 and a trial size of
        // 10, a run tagged 30 is shaped at 15.
        const float ratio = s_.fontSize > 0 ? float(size) / float(s_.fontSize) : 1;
        const bool fallbacks = !Font::FallbackFonts().empty();
        std::vector<Shaped> out;
        out.reserve(chars_.size());
        // Steps through sprites_ in tag order. It must advance for a missing sprite too, or every
        // later tag would get the wrong picture.
        std::size_t spriteAt = 0;
        for (const auto& rc : chars_) {
            Shaped sh;
            sh.c = rc.character;
            sh.size = rc.size ? std::max(1, int(std::lround(float(*rc.size) * ratio))) : size;
            sh.style = Combine(s_.fontStyle, rc.bold, rc.italic);
            sh.color = rc.color ? TagColor(*rc.color, s_.color) : s_.color;
            // Metrics are taken at the real pixel size and divided back into units, so 14 units at
            // a scale of 1.5 are measured at 21 pixels. PopulateDrawData repeats this rounding to
            // find the same glyph.
            const int px = std::clamp(int(std::lround(float(sh.size) * sf)), 1, Font::MaxSize);
            // The vertical metrics come from the label's font even when a fallback draws the
            // character, so a fallback glyph does not change the line's height.
            sh.ascent = font_.Ascent(px, sh.style) / sf;
            sh.descent = font_.Descent(px, sh.style) / sf;
            sh.lineHeight = font_.LineHeight(px, sh.style) / sf;
            if (rc.sprite) {
                // An inline sprite stands from the descent to the ascent, its shape kept; one
                // the sheet lacks is left out.
                if (const Sprite* sprite = sprites_[spriteAt++].get()) {
                    const Rect r = sprite->GetRect();
                    const float height = sh.ascent + sh.descent;
                    sh.sprite = sprite;
                    // With an ascent of 12 and a descent of 4 the height is 16; a 32 by 16 sprite
                    // is then 32 wide plus a margin of 1.6. GenerateText puts half of that margin
                    // on each side.
                    sh.advance = (r.height > 0 ? height * r.width / r.height : height) + height * 0.1f;
                }
            } else if (sh.c == U'\t') {
                // A tab is a fixed gap of four spaces, not a jump to a tab stop.
                sh.advance = 4 * font_.Advance(U' ', px, sh.style) / sf;
            } else if (sh.c != U'\n' && sh.c != U'\r') {
                const Font& drawing = fallbacks ? font_.FontFor(sh.c) : font_;
                sh.font = &drawing;
                // The pointer is kept while later characters are rasterised, so references from
                // GetGlyph must stay valid as glyphs are added.
                if (rasterise) sh.glyph = &drawing.GetGlyph(sh.c, px, sh.style);
                sh.advance = (rasterise ? sh.glyph->advance : drawing.Advance(sh.c, px, sh.style)) / sf;
            }
            out.push_back(sh);
        }
        return out;
    }

    // Greedy word wrap at `width` (none when not positive or infinite); breaks always at
    // line feeds; a word wider than the line breaks between characters; blanks hang.
    static std::vector<Line> Break(const std::vector<Shaped>& sh, float width) {
        const bool wrap = width > 0 && std::isfinite(width);
        std::vector<Line> lines;
        // lastBreak is the index just after the latest blank on the current line, or -1 when the
        // line has none.
        int start = 0, lastBreak = -1;
        float x = 0;
        const int n = int(sh.size());
        for (int i = 0; i < n; ++i) {
            const char32_t c = sh[std::size_t(i)].c;
            if (c == U'\n') {
                lines.push_back({start, i, i + 1});
                start = i + 1;
                x = 0;
                lastBreak = -1;
                continue;
            }
            const float adv = sh[std::size_t(i)].advance;
            if (IsBlank(c)) {
                // A blank adds its width but never starts a new line itself. The next visible
                // character does, which leaves the blanks hanging at the end of the old line.
                x += adv;
                lastBreak = i + 1;
                continue;
            }
            // Requiring i > start gives each wrapped line at least one character, so a character
            // wider than the line stands alone on it instead of producing empty lines.
            if (wrap && i > start && x + adv > width + kFitSlack) {
                // With advances of 10 and a width of 45, "ab cd" overflows at d (40 + 10).
                // lastBreak is 3, so the first line is [0, 3) and c moves down with d.
                const int at = lastBreak > start ? lastBreak : i;
                lines.push_back({start, at, at});
                start = at;
                lastBreak = -1;
                x = 0;
                // Characters already passed since the break now belong to the new line, so their
                // advances are summed again; in the example x restarts at 10 for c before d is
                // added.
                for (int k = start; k < i; ++k) x += sh[std::size_t(k)].advance;
            }
            x += adv;
        }
        // Runs even when nothing is left, so empty text yields one empty line and text ending in a
        // line feed yields an empty last line.
        lines.push_back({start, n, n});
        return lines;
    }

    // Trailing blanks are left out, so they neither shift centred or right-aligned text nor make a
    // size fail to fit.
    static float LineWidth(const std::vector<Shaped>& sh, const Line& line) {
        int end = line.end;
        while (end > line.start && IsBlank(sh[std::size_t(end - 1)].c)) --end;
        float w = 0;
        for (int k = line.start; k < end; ++k) w += sh[std::size_t(k)].advance;
        return w;
    }

    // Height with spacing, ascent; an empty line takes the metrics of the character that ends it.
    void LineMetrics(const std::vector<Shaped>& sh, const Line& line, int size, float& height,
                     float& ascent) const {
        // The tallest character sets the line's height and the highest ascent its baseline, so
        // mixed sizes share one baseline.
        float lh = 0, asc = 0;
        for (int k = line.start; k < line.end; ++k) {
            lh = std::max(lh, sh[std::size_t(k)].lineHeight);
            asc = std::max(asc, sh[std::size_t(k)].ascent);
        }
        if (line.start == line.end) {
            // An empty line before the end of the text was ended by a line feed, and end is that
            // character's index; its metrics carry the size of the run it stands in.
            if (line.end < int(sh.size())) {
                lh = sh[std::size_t(line.end)].lineHeight;
                asc = sh[std::size_t(line.end)].ascent;
            } else {
                // The empty last line has no character to ask, so it is measured at the label's
                // own style and the given size.
                const float sf = s_.scaleFactor > 0 ? s_.scaleFactor : 1;
                const int px = std::clamp(int(std::lround(float(size) * sf)), 1, Font::MaxSize);
                lh = font_.LineHeight(px, s_.fontStyle) / sf;
                asc = font_.Ascent(px, s_.fontStyle) / sf;
            }
        }
        // Spacing scales the height but not the ascent, so the extra room falls below the
        // baseline: a line height of 20 with spacing 1.5 takes 30, and its text stays at the top.
        height = lh * s_.lineSpacing;
        ascent = asc;
    }

    // Whether the text at `size` fits `rect` whole.
    bool Fits(int size, const Rect& rect) const {
        // Trial sizes are measured without rasterising, so sizes that lose the search leave no
        // glyphs in the atlas.
        const auto sh = Shape(size, false);
        const auto lines = Break(sh, s_.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : 0);
        float total = 0;
        for (const auto& line : lines) {
            // This can fail even with wrapping on, when a single character is wider than the
            // rectangle.
            if (LineWidth(sh, line) > rect.width + kFitSlack) return false;
            float h = 0, a = 0;
            LineMetrics(sh, line, size, h, a);
            total += h;
        }
        return total <= rect.height + kFitSlack;
    }

private:
    const std::vector<RichChar>& chars_;
    const TextGenerationSettings& s_;
    Font& font_;
    // One entry per sprite tag. The shared pointers keep alive the sprites that Shaped refers to
    // by raw pointer.
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace

// Width is that of the widest line and height the sum of all lines. Empty text still has the
// height of one line, while a font size of 0 gives a zero extent.
Vector2 MeasureText(std::string_view text, const TextGenerationSettings& settings, float wrapWidth) {
    const int size = std::clamp(settings.fontSize, 0, Font::MaxSize);
    if (size == 0) return {};
    const auto font = settings.font ? settings.font : Font::Default();
    const auto chars = ParseRichText(text, settings.richText);
    Shaper shaper(chars, settings, *font);
    const auto sh = shaper.Shape(size, false);
    const auto lines =
        Shaper::Break(sh, settings.horizontalOverflow == HorizontalWrapMode::Wrap ? wrapWidth : 0);
    Vector2 extent;
    for (const auto& line : lines) {
        float h = 0, ascent = 0;
        shaper.LineMetrics(sh, line, size, h, ascent);
        extent.x = std::max(extent.x, Shaper::LineWidth(sh, line));
        extent.y += h;
    }
    return extent;
}

TextLayout GenerateText(std::string_view text, const TextGenerationSettings& settings, const Rect& rect) {
    TextLayout out;
    out.font = settings.font ? settings.font : Font::Default();
    out.fallbacks = Font::FallbackFonts();
    out.spriteSheet = settings.spriteSheet;
    const int baseSize = std::clamp(settings.fontSize, 0, Font::MaxSize);
    // A font size of 0 gives a layout with no characters, even when best fit is on.
    if (baseSize == 0) return out;
    std::vector<std::string> dropped;
    const auto chars = ParseRichText(text, settings.richText, &dropped);
    for (const auto& tag : dropped)
        ReportOnce(tag, "text: the tag " + tag + " is not drawn (the label does not know it) in \"" +
                            std::string(text.substr(0, 80)) + "\"");
    Shaper shaper(chars, settings, *out.font);
    {
        // k counts sprite tags only: the short-circuit leaves it alone for ordinary characters,
        // which keeps it in step with Sprites(). The sheet's name is part of the key, so the same
        // tag missing from two sheets is reported for each.
        std::size_t k = 0;
        for (const auto& rc : chars)
            if (rc.sprite && !shaper.Sprites()[k++])
                ReportOnce(
                    Describe(rc) + (settings.spriteSheet ? settings.spriteSheet->Name() : std::string()),
                    "text: " + Describe(rc) + " is not drawn: " +
                        (settings.spriteSheet
                             ? "the sprite sheet \"" + settings.spriteSheet->Name() + "\" has no such sprite"
                             : std::string("the label has no sprite sheet")));
    }

    int size = baseSize;
    if (settings.resizeTextForBestFit) {
        int lo = std::clamp(settings.resizeTextMinSize, 1, Font::MaxSize);
        // A maximum below the minimum is raised to it, so the search range always holds at least
        // one size.
        int hi = std::clamp(settings.resizeTextMaxSize, lo, Font::MaxSize);
        // Bisection, which takes for granted that if a size fits, smaller ones fit too. From 10 to
        // 40 it tries 25; if that fits it tries 33, and if that fails it goes on in 26 to 32. When
        // no size fits, the minimum is used and the text overflows or is truncated.
        size = lo;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (shaper.Fits(mid, rect)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    out.fontSize = size;

    // Only the chosen size is rasterised; the quads below need the glyph bounds this fills in.
    const auto sh = shaper.Shape(size);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const auto lines = Shaper::Break(sh, wrap ? rect.width : 0);
    out.lineCountBeforeTruncation = int(lines.size());

    std::vector<float> heights(lines.size()), ascents(lines.size()), widths(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shaper.LineMetrics(sh, lines[i], size, heights[i], ascents[i]);
        widths[i] = Shaper::LineWidth(sh, lines[i]);
        out.width = std::max(out.width, widths[i]);
        out.height += heights[i];
    }
    // Truncation keeps the whole lines that fit, from the top.
    std::size_t shown = lines.size();
    // Stops at the first line that does not fit: lines of 20 in a height of 50 show two, since 60
    // is too much. A rectangle lower than the first line shows none.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float sum = 0;
        shown = 0;
        while (shown < lines.size() && sum + heights[shown] <= rect.height + kFitSlack)
            sum += heights[shown++];
    }

    float block = 0;
    for (std::size_t i = 0; i < shown; ++i) block += heights[i];
    // Relies on TextAnchor listing its values row by row from the top, three columns each: value 4
    // gives column 1 and row 1, the middle centre.
    const int column = int(settings.alignment) % 3, row = int(settings.alignment) / 3;
    // Measured down from the top edge over the shown lines only. A block of 40 in a height of 100
    // starts 30 down when centred and 60 when at the bottom; a block taller than the rectangle
    // gives a negative offset and spills out above.
    const float yOffset = row == 0 ? 0 : row == 1 ? (rect.height - block) / 2 : rect.height - block;

    const float sf = settings.scaleFactor > 0 ? settings.scaleFactor : 1;
    // Truncated characters and line feeds get entries too, so letter styles, which go by this
    // index, do not shift when the rectangle changes.
    out.characters.resize(sh.size());
    // y points up, so lines start at YMax and top decreases.
    float top = rect.YMax() - yOffset;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float xOffset = column == 0   ? 0
                              : column == 1 ? (rect.width - widths[li]) / 2
                                            : rect.width - widths[li];
        const float baseline = top - ascents[li];
        if (li < shown)
            out.lines.push_back({line.start, line.next - line.start, top, heights[li], baseline, widths[li]});
        float x = rect.XMin() + xOffset;
        // Runs to next, not end, so that the line feed gets a position after the last character;
        // its advance is set to 0.
        for (int k = line.start; k < line.next; ++k) {
            const Shaped& s = sh[std::size_t(k)];
            TextCharacterInfo& info = out.characters[std::size_t(k)];
            info.character = s.c;
            info.line = int(li);
            info.cursor = {x, baseline};
            info.advance = k < line.end ? s.advance : 0;
            info.baseline = baseline;
            info.color = s.color;
            info.fontSize = s.size;
            info.style = s.style;
            info.font = s.font;
            info.sprite = s.sprite;
            // Starts as an empty quad at the pen, which is what blanks and line breaks keep.
            info.bottomLeft = info.topRight = {x, baseline};
            if (s.sprite && k < line.end) {
                const float height = s.ascent + s.descent;
                // The margin of a tenth of the height is split here, a twentieth on each side of
                // the sprite.
                info.bottomLeft = {x + height * 0.05f, baseline - s.descent};
                info.topRight = {x + s.advance - height * 0.05f, baseline + s.ascent};
                info.visible = li < shown;
            } else if (s.glyph && s.glyph->width > 0 && k < line.end) {
                // Glyph bearings are in pixels from the pen and the baseline, so they are divided
                // by the scale to get units.
                info.bottomLeft = {x + float(s.glyph->left) / sf,
                                   baseline + float(s.glyph->top - s.glyph->height) / sf};
                info.topRight = {info.bottomLeft.x + float(s.glyph->width) / sf,
                                 baseline + float(s.glyph->top) / sf};
                info.visible = li < shown && !IsBlank(s.c);
            }
            x += info.advance;
        }
        top -= heights[li];
    }
    return out;
}

// For changes that can affect both placement and preferred size. Both caches must go before anyone
// reads them again; the dirty flags ask for a redraw and a new layout pass.
void Text::Changed() {
    layoutValid_ = false;
    preferredValid_ = false;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    letterStyles_.clear();
    Changed();
}

LetterStyle Text::GetLetterStyle(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= letterStyles_.size()) return {};
    return letterStyles_[static_cast<std::size_t>(index)];
}

void Text::SetLetterStyle(int index, const LetterStyle& style) {
    // LetterCount may generate the layout, so the index is checked against the current text and
    // settings.
    if (index < 0 || index >= LetterCount()) return;
    // Grows only as far as the highest styled index; the gap is filled with default styles, and
    // drawing treats missing entries as default too.
    if (letterStyles_.size() <= static_cast<std::size_t>(index))
        letterStyles_.resize(static_cast<std::size_t>(index) + 1);
    if (letterStyles_[static_cast<std::size_t>(index)] == style) return;
    letterStyles_[static_cast<std::size_t>(index)] = style;
    // Styles are applied at draw time, so the cached layout stays valid and only the vertices are
    // dirty.
    SetVerticesDirty();
}

void Text::SetLetterStyles(std::vector<LetterStyle> styles) {
    const auto count = static_cast<std::size_t>(LetterCount());
    // Cut before the comparison, so surplus styles alone do not cause a redraw.
    if (styles.size() > count) styles.resize(count);
    if (styles == letterStyles_) return;
    letterStyles_ = std::move(styles);
    SetVerticesDirty();
}

void Text::ClearLetterStyles() {
    if (letterStyles_.empty()) return;
    letterStyles_.clear();
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so repeated out-of-range values do not throw the caches away.
    size = std::clamp(size, 0, Font::MaxSize);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    // Alignment moves lines but does not change their extent, so the preferred sizes stay cached
    // and no layout pass is requested.
    layoutValid_ = false;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == verticalOverflow_) return;
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    // A NaN would differ from itself on every call and spread into all line heights, so non-finite
    // values are ignored.
    if (!std::isfinite(spacing) || spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
    if (on == bestFit_) return;
    bestFit_ = on;
    Changed();
}

void Text::SetResizeTextMinSize(int size) {
    size = std::clamp(size, 0, Font::MaxSize);
    if (size == minSize_) return;
    minSize_ = size;
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    size = std::clamp(size, 0, Font::MaxSize);
    if (size == maxSize_) return;
    maxSize_ = size;
    Changed();
}

void Text::SetSpriteSheet(std::shared_ptr<SpriteAtlas> sheet) {
    if (sheet == spriteSheet_) return;
    spriteSheet_ = std::move(sheet);
    Changed();
}

namespace {
std::shared_ptr<SpriteAtlas>& DefaultSheet() {
    static std::shared_ptr<SpriteAtlas> sheet;
    return sheet;
}
}  // namespace

const std::shared_ptr<SpriteAtlas>& Text::DefaultSpriteSheet() {
    return DefaultSheet();
}

void Text::SetDefaultSpriteSheet(std::shared_ptr<SpriteAtlas> sheet) {
    // Labels are not told of the change; those without a sheet of their own notice it when Layout
    // or GetPreferredSize next compares the sheet pointer.
    DefaultSheet() = std::move(sheet);
}

float Text::ScaleFactor() const {
    const Canvas* canvas = GetCanvas();
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const float f = root ? root->ScaleFactor() : 1;
    // Falls back to 1 without a canvas or with an unusable factor, since the result is used as a
    // divisor.
    return f > 0 && std::isfinite(f) ? f : 1;
}

namespace {

// The default font, or none when it is not installed (reported once; labels then draw nothing).
std::shared_ptr<Font> DefaultFontOrNone() {
    static bool reported = false;
    try {
        return Font::Default();
    } catch (const FontError& e) {
        if (!reported) Debug::LogError(std::string("text: ") + e.what());
        reported = true;
        return nullptr;
    }
}

}  // namespace

TextGenerationSettings Text::GenerationSettings() const {
    TextGenerationSettings s;
    s.font = font_ ? font_ : DefaultFontOrNone();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.color = GetColor();
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.scaleFactor = ScaleFactor();
    s.spriteSheet = spriteSheet_ ? spriteSheet_ : DefaultSpriteSheet();
    return s;
}

// The reference is to the cached member, so its contents are replaced when a later call generates
// the layout again.
const TextLayout& Text::Layout() const {
    auto* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect{};
    const float scale = ScaleFactor();
    const SpriteAtlas* sheet = spriteSheet_ ? spriteSheet_.get() : DefaultSpriteSheet().get();
    // Colour is part of the key because it is baked into each character, mixed with the tag
    // colours.
    if (!layoutValid_ || rect != layoutRect_ || scale != layoutScale_ || GetColor() != layoutColor_ ||
        layoutFallbacks_ != Font::FallbackGeneration() || sheet != layoutSheet_) {
        const auto settings = GenerationSettings();
        layoutSheet_ = sheet;
        layout_ = settings.font ? GenerateText(text_, settings, rect) : TextLayout{};
        layoutValid_ = true;
        layoutRect_ = rect;
        layoutScale_ = scale;
        layoutColor_ = GetColor();
        layoutFallbacks_ = Font::FallbackGeneration();
    }
    return layout_;
}

float Text::GetPreferredHeight(float width) const {
    return GetPreferredSize(width).y;
}

// Keeps two results: the unwrapped extent, and the wrapped height for the last width asked, so
// asking again at the same width measures nothing.
Vector2 Text::GetPreferredSize(float width) const {
    const float scale = ScaleFactor();
    const auto settings = GenerationSettings();
    if (!settings.font) return {};
    if (!preferredValid_ || scale != preferredScale_ || preferredFallbacks_ != Font::FallbackGeneration() ||
        settings.spriteSheet.get() != preferredSheet_) {
        preferredSheet_ = settings.spriteSheet.get();
        preferredUnwrapped_ = MeasureText(text_, settings, 0);
        preferredValid_ = true;
        preferredScale_ = scale;
        preferredFallbacks_ = Font::FallbackGeneration();
        // Drops the wrapped height as well: only positive widths reach the comparison below, so -1
        // never matches.
        preferredForWidth_ = -1;
    }
    // Written as !(width > 0) so that NaN also takes the unwrapped path.
    if (horizontalOverflow_ == HorizontalWrapMode::Overflow || !(width > 0) || !std::isfinite(width))
        return preferredUnwrapped_;
    if (width != preferredForWidth_) {
        preferredWrappedHeight_ = MeasureText(text_, settings, width).y;
        preferredForWidth_ = width;
    }
    // The width stays that of the unwrapped text even when the height is for wrapped text.
    return {preferredUnwrapped_.x, preferredWrappedHeight_};
}

float Text::PreferredWidth() const {
    return GetPreferredSize(0).x;
}

float Text::PreferredHeight() const {
    auto* rt = GetRectTransform();
    // Uses the width the rectangle has now, so the width must be settled before this height means
    // anything.
    return GetPreferredHeight(rt ? rt->GetRect().width : 0);
}

namespace {

// The letter style's change applied to a point of a character's quad.
Vector2 Place(const TextCharacterInfo& info, const LetterStyle& style, Vector2 p) {
    const Vector2 centre{(info.bottomLeft.x + info.topRight.x) / 2,
                         (info.bottomLeft.y + info.topRight.y) / 2};
    const float radians = style.rotation * 3.14159265f / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const Vector2 pivot{centre.x, info.baseline};
    // For a quad from (0, 0) to (10, 20) on baseline 0 with scale 2, the corner (10, 20) goes to
    // (15, 30); a turn of 90 degrees about the pivot (5, 0) then takes it to (-25, 10), and the
    // offset is added last.
    const Vector2 scaled{centre.x + (p.x - centre.x) * style.scale,
                         centre.y + (p.y - centre.y) * style.scale};
    const Vector2 d{scaled.x - pivot.x, scaled.y - pivot.y};
    return Vector2{pivot.x + d.x * cosR - d.y * sinR + style.offset.x,
                   pivot.y + d.x * sinR + d.y * cosR + style.offset.y};
}

// Sprites keep their own colours; the label's alpha and the letter's tint still apply.
void AddSpriteQuad(DrawData& out, const TextCharacterInfo& info, const LetterStyle& style,
                   const Matrix2D& m) {
    const Vector2 uvTl = info.sprite->UvTopLeft(), uvBr = info.sprite->UvBottomRight();
    const Color c = Color{1, 1, 1, info.color.a} * style.tint;
    const Vector2 bl = info.bottomLeft, tr = info.topRight;
    // Corners run bottom left, top left, top right, bottom right. The bottom ones take v from
    // uvBr, because local y points up while v grows downwards in the texture.
    DrawQuad quad{{UIVertex{Place(info, style, bl), {uvTl.x, uvBr.y}, c},
                   UIVertex{Place(info, style, {bl.x, tr.y}), uvTl, c},
                   UIVertex{Place(info, style, tr), {uvBr.x, uvTl.y}, c},
                   UIVertex{Place(info, style, {tr.x, bl.y}), uvBr, c}}};
    out.AddQuad(info.sprite->Texture(), TransformQuad(quad, m));
}

}  // namespace

void Text::PopulateDrawData(DrawData& out) const {
    auto* rt = GetRectTransform();
    if (!rt) return;
    const TextLayout& layout = Layout();
    if (!layout.font) return;
    const Matrix2D m = rt->LocalToWorld();
    const float sf = ScaleFactor();
    for (std::size_t i = 0; i < layout.characters.size(); ++i) {
        const auto& info = layout.characters[i];
        if (!info.visible) continue;
        const LetterStyle style = i < letterStyles_.size() ? letterStyles_[i] : LetterStyle{};
        if (info.sprite) {
            AddSpriteQuad(out, info, style, m);
            continue;
        }
        // Must match the pixel size Shape computed, or the glyph fetched here would not be the one
        // the quad was sized for.
        const int px = std::clamp(int(std::lround(float(info.fontSize) * sf)), 1, Font::MaxSize);
        const Font& font = info.font ? *info.font : *layout.font;
        const auto& pages = font.Pages();
        const Glyph& g = font.GetGlyph(info.character, px, info.style);
        if (g.page < 0 || std::size_t(g.page) >= pages.size()) continue;
        const auto& page = pages[std::size_t(g.page)];
        const float inv = 1.0f / float(Font::PageSize);
        const Vector2 uvTl{float(g.atlasX) * inv, float(g.atlasY) * inv};
        const Vector2 uvBr{float(g.atlasX + g.width) * inv, float(g.atlasY + g.height) * inv};
        const Color c = info.color * style.tint;
        // The same transform as Place, with the centre, sine and cosine worked out once per
        // character rather than per corner. A change to one must be made in the other, or sprites
        // and glyphs in a line would move differently.
        const Vector2 centre{(info.bottomLeft.x + info.topRight.x) / 2,
                             (info.bottomLeft.y + info.topRight.y) / 2};
        const float radians = style.rotation * 3.14159265f / 180.0f;
        const float cosR = std::cos(radians), sinR = std::sin(radians);
        const Vector2 pivot{centre.x, info.baseline};
        auto place = [&](Vector2 p) {
            const Vector2 scaled{centre.x + (p.x - centre.x) * style.scale,
                                 centre.y + (p.y - centre.y) * style.scale};
            const Vector2 d{scaled.x - pivot.x, scaled.y - pivot.y};
            return Vector2{pivot.x + d.x * cosR - d.y * sinR + style.offset.x,
                           pivot.y + d.x * sinR + d.y * cosR + style.offset.y};
        };
        const Vector2 bl = info.bottomLeft, tr = info.topRight;
        DrawQuad quad{{UIVertex{place(bl), {uvTl.x, uvBr.y}, c}, UIVertex{place({bl.x, tr.y}), uvTl, c},
                       UIVertex{place(tr), {uvBr.x, uvTl.y}, c}, UIVertex{place({tr.x, bl.y}), uvBr, c}}};
        out.AddQuad(page, TransformQuad(quad, m));
    }
}

Component* Text::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<Text>();
    CopyGraphicTo(*copy);
    copy->SetFont(font_);
    copy->SetFontSize(fontSize_);
    copy->SetFontStyle(fontStyle_);
    copy->SetAlignment(alignment_);
    copy->SetHorizontalOverflow(horizontalOverflow_);
    copy->SetVerticalOverflow(verticalOverflow_);
    copy->SetLineSpacing(lineSpacing_);
    copy->SetSupportRichText(richText_);
    copy->SetResizeTextForBestFit(bestFit_);
    copy->SetResizeTextMinSize(minSize_);
    copy->SetResizeTextMaxSize(maxSize_);
    copy->SetSpriteSheet(spriteSheet_);
    // Comes before the letter styles, because SetText clears them; the settings come earlier
    // still, because SetLetterStyles cuts to the letter count of the copy's own layout.
    copy->SetText(text_);
    copy->SetLetterStyles(letterStyles_);
    copy->materialFloats_ = materialFloats_;
    return copy;
}

}  // namespace engine::ui
