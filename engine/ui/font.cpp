/*
 * Loads fonts through FreeType and rasterises glyphs on demand into shared texture pages. Impl
 * holds the faces and the caches: GetGlyph renders a glyph once and Place packs it into the newest
 * page, while Advance measures without using atlas space. A face holds one pixel size at a time,
 * so glyph and metric loads go through Impl::Face, which switches the size when needed. A
 * process-wide list of fallback fonts supplies characters that a font lacks.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace engine::ui {

namespace {

// Free texels kept around glyphs, so that filtering at a glyph's edge does not pick up its
// neighbour.
constexpr int kPadding = 1;

// The value indexes the faces and fills two bits of the cache keys, so it must stay within 0 to 3
// and match the file order in Load.
int StyleIndex(FontStyle style) {
    return static_cast<int>(style);
}

int ClampSize(int size) {
    return std::clamp(size, 1, Font::MaxSize);
}

// Tries the suffixes in order beside the regular file: for DejaVuSans.ttf and "-Bold" it looks for
// DejaVuSans-Bold.ttf. Returns an empty path when none exists, and the error code keeps a failed
// lookup from throwing.
std::filesystem::path FindStyleFile(const std::filesystem::path& regular,
                                    std::initializer_list<const char*> suffixes) {
    const std::string stem = regular.stem().string();
    for (const char* suffix : suffixes) {
        auto candidate = regular.parent_path() / (stem + suffix + regular.extension().string());
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

struct SizeMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;
};

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    std::array<FT_Face, 4> faces{};
    std::array<int, 4> currentSize{};
    std::string name;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> advances;
    std::unordered_map<std::uint32_t, SizeMetrics> metrics;
    std::vector<std::shared_ptr<Texture2D>> pages;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    // The file of a font made from memory; FreeType reads it for the face's whole life.
    std::string bytes;

    // Faces must go before the library that owns them. The bytes member is destroyed after this
    // body, so a face made from memory can still read it here.
    ~Impl() {
        for (FT_Face face : faces)
            if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // The face that draws `style` (the regular one when the style has no face of its own).
    FT_Face Face(FontStyle style, int size) {
        int index = StyleIndex(style);
        if (!faces[index]) index = 0;
        // The size is remembered for each face, so runs of glyphs of one size skip the FreeType
        // call.
        if (currentSize[index] != size) {
            if (FT_Set_Pixel_Sizes(faces[index], 0, static_cast<FT_UInt>(size)) != 0)
                throw FontError("font " + name + ": cannot set size " + std::to_string(size));
            currentSize[index] = size;
        }
        return faces[index];
    }

    const SizeMetrics& Metrics(int size, FontStyle style) {
        size = ClampSize(size);
        const std::uint32_t key = (std::uint32_t(size) << 2) | std::uint32_t(StyleIndex(style));
        if (auto it = metrics.find(key); it != metrics.end()) return it->second;
        FT_Face face = Face(style, size);
        SizeMetrics m;
        // FreeType gives these in 1/64 pixel: 1216 means 19 pixels. Its descender is negative
        // below the baseline, so the sign is turned to make the descent a positive distance.
        m.ascent = float(face->size->metrics.ascender) / 64.0f;
        m.descent = -float(face->size->metrics.descender) / 64.0f;
        m.lineHeight = float(face->size->metrics.height) / 64.0f;
        return metrics.emplace(key, m).first->second;
    }

    // Packs glyphs left to right on shelves, each shelf as high as its tallest glyph. A glyph of
    // 10 by 12 placed at (1, 1) moves shelfX to 12; when the row is full, the next shelf starts at
    // y 1 + 12 + 1 = 14. Only the last page is filled, and earlier ones are not searched for gaps.
    void Place(Glyph& glyph, const FT_Bitmap& bitmap) {
        const int w = glyph.width, h = glyph.height;
        if (w + 2 * kPadding > PageSize || h + 2 * kPadding > PageSize) {
            glyph.width = glyph.height = 0;  // larger than a page: drawn as nothing
            return;
        }
        if (pages.empty() || shelfX + w + kPadding > PageSize) {
            shelfX = kPadding;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (pages.empty() || shelfY + h + kPadding > PageSize) {
            pages.push_back(std::make_shared<Texture2D>(PageSize, PageSize,
                                                        name + " atlas " + std::to_string(pages.size())));
            shelfX = shelfY = kPadding;
            shelfHeight = 0;
        }
        std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
        for (int y = 0; y < h; ++y) {
            // Steps by the pitch rather than the width, because FreeType may pad its rows.
            const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = row[x];
            }
        }
        glyph.page = static_cast<int>(pages.size()) - 1;
        glyph.atlasX = shelfX;
        glyph.atlasY = shelfY;
        pages.back()->WriteRegion(shelfX, shelfY, w, h, rgba.data());
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
    }

    // Packs the style into bits 0 and 1, the size into bits 2 to 11 and the character above. 'A'
    // (65) at size 16 in style 0 gives 65 * 4096 + 64 = 266304. Sizes must stay below 1024 or they
    // would run into the character's bits, so callers clamp first.
    static std::uint64_t Key(char32_t c, int size, FontStyle style) {
        return (std::uint64_t(c) << 12) | (std::uint64_t(size) << 2) | std::uint64_t(StyleIndex(style));
    }

    float Advance(char32_t c, int size, FontStyle style) {
        size = ClampSize(size);
        const std::uint64_t key = Key(c, size, style);
        // A glyph already rendered knows its advance, so the second cache serves only characters
        // that were measured first.
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second.advance;
        if (auto it = advances.find(key); it != advances.end()) return it->second;
        FT_Face face = Face(style, size);
        const float advance =
            FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0 ? float(face->glyph->advance.x) / 64.0f : 0;
        // A failed load is cached as 0 too and is not tried again.
        advances.emplace(key, advance);
        return advance;
    }

    const Glyph& GetGlyph(char32_t c, int size, FontStyle style) {
        size = ClampSize(size);
        const std::uint64_t key = Key(c, size, style);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        FT_Face face = Face(style, size);
        Glyph glyph;
        glyph.character = c;
        // For a character the face lacks, FreeType loads its missing-glyph shape, so this still
        // succeeds. A real failure leaves an empty glyph with no advance, which is cached like the
        // others.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
            FT_GlyphSlot slot = face->glyph;
            glyph.advance = float(slot->advance.x) / 64.0f;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(slot->bitmap.width);
            glyph.height = static_cast<int>(slot->bitmap.rows);
            // Place reads one byte of coverage for each pixel, so other bitmap formats are drawn
            // as nothing but keep their advance.
            if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) glyph.width = glyph.height = 0;
            if (glyph.width > 0 && glyph.height > 0) Place(glyph, slot->bitmap);
        }
        // References into an unordered_map survive later insertions, so the returned glyph stays
        // valid while the font lives.
        return glyphs.emplace(key, glyph).first->second;
    }
};

Font::Font(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regularFace) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) throw FontError("cannot start FreeType");
    // The order is that of StyleIndex: regular, bold, italic, bold italic.
    const std::array<std::filesystem::path, 4> files = {
        regularFace,
        FindStyleFile(regularFace, {"-Bold"}),
        FindStyleFile(regularFace, {"-Oblique", "-Italic"}),
        FindStyleFile(regularFace, {"-BoldOblique", "-BoldItalic"}),
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].empty()) continue;
        // Only the regular face is required. Another style that fails to open stays null, and
        // Impl::Face then draws it with the regular one.
        if (FT_New_Face(impl->library, files[i].c_str(), 0, &impl->faces[i]) != 0) {
            impl->faces[i] = nullptr;
            if (i == 0) throw FontError("cannot load font " + regularFace.string());
            continue;
        }
        if (!FT_IS_SCALABLE(impl->faces[i])) {
            FT_Done_Face(impl->faces[i]);
            impl->faces[i] = nullptr;
            if (i == 0) throw FontError("font " + regularFace.string() + " is not scalable");
        }
    }
    impl->name = regularFace.stem().string();
    return std::make_shared<Font>(Key{}, std::move(impl));
}

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string name) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) throw FontError("cannot start FreeType");
    // Moved into place before the face is opened, since FreeType keeps the pointer to the data
    // instead of copying it.
    impl->bytes = std::move(bytes);
    if (FT_New_Memory_Face(impl->library, reinterpret_cast<const FT_Byte*>(impl->bytes.data()),
                           static_cast<FT_Long>(impl->bytes.size()), 0, &impl->faces[0]) != 0) {
        impl->faces[0] = nullptr;
        throw FontError("font " + name + " is not a font file");
    }
    if (!FT_IS_SCALABLE(impl->faces[0])) throw FontError("font " + name + " is not scalable");
    impl->name = std::move(name);
    return std::make_shared<Font>(Key{}, std::move(impl));
}

namespace {

struct Fallbacks {
    std::vector<std::shared_ptr<Font>> fonts;
    int generation = 0;
};

Fallbacks& TheFallbacks() {
    static Fallbacks fallbacks;
    return fallbacks;
}

}  // namespace

void Font::AddFallbackFont(std::shared_ptr<Font> font) {
    if (!font) return;
    auto& f = TheFallbacks();
    f.fonts.push_back(std::move(font));
    // The count also rises on clearing, so a caller that remembers it can tell that the list has
    // changed.
    ++f.generation;
}

const std::vector<std::shared_ptr<Font>>& Font::FallbackFonts() {
    return TheFallbacks().fonts;
}

int Font::FallbackGeneration() {
    return TheFallbacks().generation;
}

void Font::ClearFallbackFonts() {
    auto& f = TheFallbacks();
    f.fonts.clear();
    ++f.generation;
}

// Asks this font first, then the fallbacks in the order they were added. When none has the
// character it returns this font, so callers get its missing-glyph shape.
const Font& Font::FontFor(char32_t c) const {
    if (HasCharacter(c)) return *this;
    for (const auto& fallback : TheFallbacks().fonts)
        if (fallback.get() != this && fallback->HasCharacter(c)) return *fallback;
    return *this;
}

std::shared_ptr<Font> Font::Default() {
    // A weak pointer lets the font go once its last user drops it; the next call loads the file
    // again.
    static std::weak_ptr<Font> cached;
    if (auto font = cached.lock()) return font;
    auto font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    cached = font;
    return font;
}

const std::string& Font::Name() const {
    return impl_->name;
}
bool Font::HasStyle(FontStyle style) const {
    return impl_->faces[StyleIndex(style)] != nullptr;
}

float Font::Ascent(int size, FontStyle style) const {
    return impl_->Metrics(size, style).ascent;
}
float Font::Descent(int size, FontStyle style) const {
    return impl_->Metrics(size, style).descent;
}
float Font::LineHeight(int size, FontStyle style) const {
    return impl_->Metrics(size, style).lineHeight;
}

bool Font::HasCharacter(char32_t c) const {
    // Only the regular face is asked, whatever style will be drawn; index 0 is FreeType's missing
    // glyph.
    return FT_Get_Char_Index(impl_->faces[0], c) != 0;
}

const Glyph& Font::GetGlyph(char32_t c, int size, FontStyle style) const {
    return impl_->GetGlyph(c, size, style);
}
float Font::Advance(char32_t c, int size, FontStyle style) const {
    return impl_->Advance(c, size, style);
}

// Pages are added as GetGlyph places new glyphs, so the list can grow after it has been read.
const std::vector<std::shared_ptr<Texture2D>>& Font::Pages() const {
    return impl_->pages;
}

}  // namespace engine::ui
