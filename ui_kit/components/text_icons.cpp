/*
 * Paints the inline icons into one RGBA pixel strip in memory, cuts it into named sprites and
 * offers the atlas to the text system. Sheet builds everything on its first call and returns the
 * same atlas afterwards; Install passes that atlas on as the default. An icon's index fixes its
 * place in the strip, its colour and its name alike.
 */
#include "ui_kit/components/text_icons.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"

namespace Infrastructure::Component {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// One colour per index; the known icons keep the colours players read them by.
Rgb ColourOf(int index) {
    static const Rgb kPalette[] = {{90, 170, 240},  {240, 120, 60},  {170, 90, 220},  {60, 190, 190},
                                   {230, 80, 120},  {255, 200, 40},  {120, 200, 80},  {200, 160, 110},
                                   {100, 120, 230}, {240, 150, 200}, {150, 150, 150}, {255, 110, 70},
                                   {250, 210, 90},  {80, 160, 120},  {190, 60, 60},   {70, 200, 90}};
    // The modulus matches the palette's 16 entries, so both must change together.
    return kPalette[index % 16];
}

void Put(std::vector<std::uint8_t>& rgba, int width, int x, int y, Rgb c, std::uint8_t alpha) {
    // Rows follow one another, four bytes a pixel: in a sheet 768 wide, x 240 and y 1 start at
    // byte (768 + 240) * 4 = 4032. The caller keeps x and y inside the sheet.
    auto* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = alpha;
}

Rgb Darker(Rgb c) {
    // The cast truncates, so 255 becomes 178.
    return {static_cast<std::uint8_t>(c.r * 0.7), static_cast<std::uint8_t>(c.g * 0.7),
            static_cast<std::uint8_t>(c.b * 0.7)};
}

// A disc with a darker rim; the clock gets two white hands, the done mark a white bar.
void DrawIcon(std::vector<std::uint8_t>& rgba, int width, int index) {
    const int size = TextIcons::IconPixels;
    const int left = index * size;
    // With 48 pixels the centre is 23.5, between two pixels, and the radius 23, which leaves a
    // thin empty edge so that neighbouring icons don't touch.
    const float centre = (size - 1) / 2.0f, radius = size / 2.0f - 1;
    const Rgb fill = ColourOf(index), rim = Darker(fill), white{255, 255, 255};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - centre, dy = y - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Skipped pixels keep the zero alpha the buffer was filled with, so the corners stay
            // transparent.
            if (d > radius) continue;
            // The rim starts at 23 * 0.78 = 17.94 from the centre.
            Rgb c = d > radius * 0.78f ? rim : fill;
            // Both hands are four pixels thick, since offsets run in halves and only 0.5 and 1.5
            // lie below 2.5. One reaches 13.8 from the centre, the other 10.35.
            if (index == TextIcons::ClockIndex && ((std::fabs(dx) < 2.5f && dy < 0 && dy > -radius * 0.6f) ||
                                                   (std::fabs(dy) < 2.5f && dx > 0 && dx < radius * 0.45f)))
                c = white;
            if (index == TextIcons::DoneIndex && std::fabs(dy) < 3 && std::fabs(dx) < radius * 0.5f)
                c = white;
            if (index == TextIcons::CoinIndex && dx < -radius * 0.15f && dx > -radius * 0.35f &&
                std::fabs(dy) < radius * 0.45f)
                c = {255, 240, 170};  // the shine
            Put(rgba, width, left + x, y, c, 255);
        }
}

std::string NameOf(int index) {
    if (index == TextIcons::CoinIndex) return "coin";
    if (index == TextIcons::ClockIndex) return "clock";
    if (index == TextIcons::DoneIndex) return "done";
    return "icon_" + std::to_string(index);
}

}  // namespace

std::shared_ptr<engine::ui::SpriteAtlas> TextIcons::Sheet() {
    // A static local is initialised once, even when several threads ask together.
    static const std::shared_ptr<engine::ui::SpriteAtlas> sheet = [] {
        const int width = Count * IconPixels;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * IconPixels * 4), 0);
        for (int i = 0; i < Count; ++i) DrawIcon(rgba, width, i);
        auto texture =
            std::make_shared<engine::ui::Texture2D>(width, IconPixels, std::move(rgba), "text_icons");
        auto atlas = std::make_shared<engine::ui::SpriteAtlas>("text_icons");
        // Sprites are added in index order, each cut from where DrawIcon painted it: index 5
        // starts at x 240.
        for (int i = 0; i < Count; ++i)
            atlas->Add(engine::ui::Sprite::Create(
                texture, engine::ui::Rect{static_cast<float>(i * IconPixels), 0, IconPixels, IconPixels},
                {0.5f, 0.5f}, 100, {}, NameOf(i)));
        return atlas;
    }();
    return sheet;
}

void TextIcons::Install() {
    engine::ui::Text::SetDefaultSpriteSheet(Sheet());
}

}  // namespace Infrastructure::Component
