#pragma once
// Fonts through FreeType, so the headless and the window backends lay text out alike. Each font
// keeps its glyphs rasterised into atlas pages (white, coverage in alpha) that a backend draws as
// textured quads tinted by the text colour.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/ui/texture2d.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One glyph at one pixel size, in pixels with y up from the baseline.
struct Glyph {
    char32_t character = 0;
    float advance = 0;
    // The bitmap's box: left edge from the pen, top edge above the baseline, size.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Where the bitmap sits in the atlas (page index and pixel rect); none for empty glyphs.
    int page = -1;
    int atlasX = 0;
    int atlasY = 0;
};

class Font {
public:
    // A font from its regular face; styled faces are looked for beside it by the usual file
    // names ("Name-Bold.ttf", "Name-Oblique.ttf" or "-Italic", "Name-BoldOblique.ttf" or
    // "-BoldItalic"); a missing style draws with the regular face.
    static std::shared_ptr<Font> Load(const std::filesystem::path& regularFace);
    // A font from the bytes of a TrueType or OpenType file (regular face only), as a downloaded
    // font asset comes; throws FontError for bytes that are no scalable font.
    static std::shared_ptr<Font> FromBytes(std::string bytes, std::string name);
    // The UI's default font (DejaVu Sans); throws FontError when it is not installed.
    static std::shared_ptr<Font> Default();

    // The fonts that draw, in list order, the characters a label's own font lacks. Adding one
    // makes every label lay its text out again. Main thread only.
    static void AddFallbackFont(std::shared_ptr<Font> font);
    static const std::vector<std::shared_ptr<Font>>& FallbackFonts();
    // Changes with every change of the list.
    static int FallbackGeneration();
    // Tests: empties the list.
    static void ClearFallbackFonts();
    // The font that draws `c` for a label of this font: this one when it has the character,
    // else the first fallback that has it, else this one (its missing glyph).
    const Font& FontFor(char32_t c) const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const;
    bool HasStyle(FontStyle style) const;

    // Sizes are pixel sizes, clamped to [1, MaxSize].
    static constexpr int MaxSize = 512;
    float Ascent(int size, FontStyle style = FontStyle::Normal) const;
    float Descent(int size, FontStyle style = FontStyle::Normal) const;  // below the baseline, positive
    float LineHeight(int size, FontStyle style = FontStyle::Normal) const;

    bool HasCharacter(char32_t c) const;
    // The pen advance alone, without rasterising (best-fit trials measure many sizes).
    float Advance(char32_t c, int size, FontStyle style = FontStyle::Normal) const;
    // The glyph (rasterised on first use); a character the font lacks gives its missing glyph.
    const Glyph& GetGlyph(char32_t c, int size, FontStyle style = FontStyle::Normal) const;

    // Atlas pages; they grow in number as glyphs are added and change version when written.
    const std::vector<std::shared_ptr<Texture2D>>& Pages() const;
    static constexpr int PageSize = 1024;

    struct Impl;
    // Made by Load only.
    class Key {
        friend class Font;
        Key() = default;
    };
    Font(Key, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui

// Loaded through the content catalogs as font assets.
namespace engine::catalog {
template <>
constexpr AssetType AssetTypeOf<ui::Font>() {
    return AssetType::Font;
}
}  // namespace engine::catalog
