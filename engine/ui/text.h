#pragma once
// Text labels: a font at a size and style, laid out in the label's rectangle with alignment,
// wrapping, truncation, line spacing, rich-text tags and best-fit sizing. Layout runs on
// FreeType metrics alone, so every backend places the same characters at the same places.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/sprite_atlas.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;  // none: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color{};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;  // times the font's line height
    bool richText = true;
    // Best fit (<size> runs scale with it): the largest size in [min, max] at which the whole text fits the
    // rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // Screen pixels per unit: glyphs are rasterised at that many pixels per unit.
    float scaleFactor = 1;
    // The sprites of <sprite> tags, by index (the sheet's order) or name; none draws none.
    std::shared_ptr<SpriteAtlas> spriteSheet;
};

// One character of the text with its tags removed (line breaks included).
struct TextCharacterInfo {
    char32_t character = 0;
    int line = 0;
    // Drawn: a glyph with pixels on a line that was not truncated.
    bool visible = false;
    // The pen position on the baseline before the character, and its advance.
    Vector2 cursor{};
    float advance = 0;
    float baseline = 0;
    // The glyph's quad (zero-sized for blanks).
    Vector2 bottomLeft{};
    Vector2 topRight{};
    Color color{};
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    // The font that draws it: the layout's own, or a fallback font for a character it lacks.
    const Font* font = nullptr;
    // The inline sprite drawn in its place (of the layout's sprite sheet), or none.
    const Sprite* sprite = nullptr;
};

struct TextLineInfo {
    int startCharIdx = 0;
    int charCount = 0;
    float topY = 0;
    float height = 0;  // with line spacing
    float baseline = 0;
    float width = 0;  // without trailing blanks
};

struct TextLayout {
    std::vector<TextCharacterInfo> characters;
    std::vector<TextLineInfo> lines;  // the lines shown (truncated ones left out)
    int lineCountBeforeTruncation = 0;
    // The size used (the best fit, when on).
    int fontSize = 0;
    // The extent of all lines before truncation.
    float width = 0;
    float height = 0;
    std::shared_ptr<Font> font;
    // The fallback fonts the characters may be drawn with, held while the layout lives.
    std::vector<std::shared_ptr<Font>> fallbacks;
    std::shared_ptr<SpriteAtlas> spriteSheet;
};

// Lays `text` out in `rect` (any local space with y up).
TextLayout GenerateText(std::string_view text, const TextGenerationSettings& settings, const Rect& rect);
// The extent of every line at the settings' font size (no best fit, no truncation), wrapped at
// `wrapWidth` when wrapping and the width is positive.
Vector2 MeasureText(std::string_view text, const TextGenerationSettings& settings, float wrapWidth);

// A change drawn on top of one laid-out character: scaled about its centre, turned about the
// middle of its baseline (degrees, counter-clockwise), then moved, and tinted (multiplied into
// its colour). Letter animations and curved titles use it; the layout itself never sees it.
struct LetterStyle {
    Vector2 offset{};
    Color tint = Color::White();
    float scale = 1;
    float rotation = 0;
    friend bool operator==(const LetterStyle&, const LetterStyle&) = default;
};

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int ResizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);
    Component* CopyTo(GameObject& target) const override;
    // The sheet of this label's inline sprites; none: the default sheet.
    const std::shared_ptr<SpriteAtlas>& SpriteSheet() const { return spriteSheet_; }
    void SetSpriteSheet(std::shared_ptr<SpriteAtlas> sheet);
    // The sheet of every label without one of its own (the game installs its icons). Main thread.
    static const std::shared_ptr<SpriteAtlas>& DefaultSpriteSheet();
    static void SetDefaultSpriteSheet(std::shared_ptr<SpriteAtlas> sheet);

    // The layout in the current rectangle (per-character data, lines, the size used),
    // generated again only when the text, a setting or the rectangle changed.
    const TextLayout& Layout() const;
    TextGenerationSettings GenerationSettings() const;

    // Preferred sizes at the font size: the width of the unwrapped text; the height of the
    // text wrapped at `width`.
    float GetPreferredHeight(float width) const;
    Vector2 GetPreferredSize(float width) const;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    void PopulateDrawData(DrawData& out) const override;

    // Per-letter styles by character index in Layout().characters; cleared when the text
    // changes, since the letters they belonged to are gone.
    int LetterCount() const { return static_cast<int>(Layout().characters.size()); }
    // The default style for an index without one or out of range.
    LetterStyle GetLetterStyle(int index) const;
    // Ignored out of range.
    void SetLetterStyle(int index, const LetterStyle& style);
    // Every letter's style at once, by character index (styles past the last letter are cut):
    // one look at the layout for a whole line of animated letters.
    void SetLetterStyles(std::vector<LetterStyle> styles);
    void ClearLetterStyles();

    // Float properties of the font material ("_StencilComp" and the like), kept for the drawing
    // backends; reading a property never set gives `fallback`.
    void SetMaterialFloat(const std::string& property, float value) { materialFloats_[property] = value; }
    float GetMaterialFloat(const std::string& property, float fallback = 0) const {
        auto it = materialFloats_.find(property);
        return it == materialFloats_.end() ? fallback : it->second;
    }

private:
    void Changed();
    float ScaleFactor() const;

    std::string text_;
    std::vector<LetterStyle> letterStyles_;
    std::map<std::string, float> materialFloats_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    std::shared_ptr<SpriteAtlas> spriteSheet_;

    mutable TextLayout layout_;
    mutable const SpriteAtlas* layoutSheet_ = nullptr;
    mutable const SpriteAtlas* preferredSheet_ = nullptr;
    mutable bool layoutValid_ = false;
    mutable Rect layoutRect_{};
    mutable float layoutScale_ = 0;
    mutable int layoutFallbacks_ = -1;
    mutable Color layoutColor_{};
    mutable bool preferredValid_ = false;
    mutable float preferredScale_ = 0;
    mutable int preferredFallbacks_ = -1;
    mutable Vector2 preferredUnwrapped_{};
    mutable float preferredForWidth_ = -1;
    mutable float preferredWrappedHeight_ = 0;
};

}  // namespace engine::ui
