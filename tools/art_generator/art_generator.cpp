// Placeholder art for the canvas: tile faces with distinct colours and symbols for every icon the
// tile and debuff models name, frames, buttons and icons, packed into atlases with a JSON index
// each and one list of atlases ("atlases.json"), and the card collection's card, book and pack
// pictures. The game's own art is content outside the program; this lets the game run and
// screenshots be checked.
//
//   art_generator --content CONTENT_DIR --out OUT_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ui/texture2d.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Channels run from 0 to 1 and the colour is not multiplied by alpha, which is what Canvas::Blend
// expects. The default is opaque black.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// The hue is counted in turns and whole turns are dropped, so callers can keep adding a fixed step
// per item without wrapping it themselves. For example Hsv(1.25, 1, 1) keeps 0.25, scales it to
// 1.5, and so lands in sector 1 with f = 0.5, giving {0.5, 1, 0}.
Rgba Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f) * 6.0f;
    const int i = static_cast<int>(h);
    const float f = h - float(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// A shape as an inside test over [-1, 1] x [-1, 1], y down.
using Shape = std::function<bool(float, float)>;

// An 8-bit RGBA picture, stored row by row from the top with four bytes per pixel. px_ holds
// exactly w * h * 4 bytes, and both Blend and Paste index it on that assumption.
class Canvas {
public:
    // Starts with zero alpha, so whatever is not painted stays transparent. The sizes are widened
    // before multiplying so the product is not computed in int.
    Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * std::size_t(h) * 4, 0) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    const std::vector<std::uint8_t>& Pixels() const { return px_; }

    // Paints `shape` mapped onto the box (x, y, w, h) with 4x4 samples per pixel.
    void Fill(int x, int y, int w, int h, const Shape& shape, Rgba c) {
        // The loops are clipped to the canvas, but the shape coordinates below still come from the
        // full box. A box that hangs over the edge is therefore cut off, not squeezed.
        for (int py = std::max(0, y); py < std::min(h_, y + h); ++py) {
            for (int px = std::max(0, x); px < std::min(w_, x + w); ++px) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at the centres of a 4x4 grid inside the pixel. In a box 8
                        // pixels wide the first sample is 0.125 / 8 * 2 - 1 = -0.96875, so the
                        // samples stay strictly inside the -1 to 1 range.
                        const float u = (float(px - x) + (float(sx) + 0.5f) / 4) / float(w) * 2 - 1;
                        const float v = (float(py - y) + (float(sy) + 0.5f) / 4) / float(h) * 2 - 1;
                        hits += shape(u, v);
                    }
                // The share of samples hit scales the alpha, which smooths the edges: 8 hits of 16
                // with an opaque colour blend at 0.5. Pixels with no hit are left untouched.
                if (hits) Blend(px, py, c, c.a * float(hits) / 16.0f);
            }
        }
    }

    // Copies another canvas to (x, y).
    void Paste(const Canvas& other, int x, int y) {
        // Copies whole rows, alpha included, and replaces what was there instead of blending.
        // Nothing is clipped, so the caller must make sure the other canvas fits completely at (x,
        // y).
        for (int py = 0; py < other.h_; ++py)
            std::copy_n(&other.px_[std::size_t(py) * std::size_t(other.w_) * 4], std::size_t(other.w_) * 4,
                        &px_[(std::size_t(y + py) * std::size_t(w_) + std::size_t(x)) * 4]);
    }

private:
    // Puts the colour over the existing pixel with the usual "over" rule for colours that are not
    // multiplied by alpha. There is no bounds check, as Fill has already clipped.
    void Blend(int x, int y, Rgba c, float a) {
        std::uint8_t* p = &px_[(std::size_t(y) * std::size_t(w_) + std::size_t(x)) * 4];
        const float da = float(p[3]) / 255.0f;
        const float oa = a + da * (1 - a);
        // Weighs both colours by their alpha and divides by the resulting alpha. Over an empty
        // pixel (da = 0) this returns the source colour itself, so smoothed edges do not turn
        // dark. White at 0.5 over opaque black gives 0.5, stored as 128. The test on oa avoids
        // dividing by zero.
        auto mix = [&](float src, std::uint8_t dst) {
            const float out = oa > 0 ? (src * a + float(dst) / 255.0f * da * (1 - a)) / oa : 0;
            return static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }

    int w_, h_;
    std::vector<std::uint8_t> px_;
};

constexpr float kPi = 3.14159265f;

// Counts how many edges a ray from the point towards larger x crosses; an odd count means inside.
// The winding of the points does not matter, and the last point joins back to the first, so
// outlines are given without repeating it.
bool InPolygon(float x, float y, const std::vector<std::array<float, 2>>& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        // The first comparison holds only for an edge with one end above y and the other not.
        // Level edges are thus skipped before the division by b[1] - a[1], which would be zero for
        // them.
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    return in;
}

// Gives the corners of a regular polygon, or of a star when inner is above zero: the corner count
// then doubles and odd corners use the inner radius. Regular(5, 0.9f, 0, 0.4f) yields 10 corners,
// 36 degrees apart, alternating between 0.9 and 0.4.
std::vector<std::array<float, 2>> Regular(int n, float r, float turn = 0, float inner = 0) {
    std::vector<std::array<float, 2>> pts;
    const int count = inner > 0 ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        const float rr = inner > 0 && i % 2 ? inner : r;
        // With y pointing down, -90 degrees puts the first corner at the top. The turn is in
        // radians; kPi / 8 on an octagon is half a step and gives it a flat top.
        const float a = -kPi / 2 + turn + 2 * kPi * float(i) / float(count);
        pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return pts;
}

// Shapes capture their parameters by value because they are kept and called long after the
// function that made them has returned.
Shape Circle(float r = 0.9f) {
    return [r](float x, float y) { return x * x + y * y <= r * r; };
}
Shape Polygon(std::vector<std::array<float, 2>> pts) {
    return [pts = std::move(pts)](float x, float y) { return InPolygon(x, y, pts); };
}
// A point is inside when it lies within radius of a smaller square reaching half - radius from the
// centre. With (0.75, 0.15) that square reaches 0.6: at (0.7, 0.7) the sum is 0.02, within 0.0225,
// while (0.74, 0.74) gives 0.0392 and falls outside. Radii are in box units, so corners stretch on
// a box that is not square.
Shape RoundedBox(float half, float radius) {
    return [half, radius](float x, float y) {
        const float dx = std::max(std::abs(x) - (half - radius), 0.0f);
        const float dy = std::max(std::abs(y) - (half - radius), 0.0f);
        return dx * dx + dy * dy <= radius * radius;
    };
}
// Compares squared distances, so no root is needed. Both rims belong to the ring.
Shape Ring(float outer, float inner) {
    return [=](float x, float y) {
        const float d = x * x + y * y;
        return d <= outer * outer && d >= inner * inner;
    };
}

// The symbols tile faces cycle through; with the colour they tell the faces apart.
std::vector<Shape> Symbols() {
    // The order is part of the contract. Other code picks by index, such as 3 for the diamond, 4
    // for the star, 6 for the plus, 8 for the heart and 11 for the diagonal cross, so inserting an
    // entry changes those pictures. Even appending one changes what the picks made modulo the list
    // size return.
    return {
        Circle(0.8f),
        RoundedBox(0.75f, 0.15f),
        Polygon({{0, -0.85f}, {0.85f, 0.7f}, {-0.85f, 0.7f}}),
        Polygon({{0, -0.9f}, {0.75f, 0}, {0, 0.9f}, {-0.75f, 0}}),
        Polygon(Regular(5, 0.9f, 0, 0.4f)),
        Polygon(Regular(6, 0.85f)),
        [](float x, float y) {
            return (std::abs(x) < 0.28f && std::abs(y) < 0.85f) ||
                   (std::abs(y) < 0.28f && std::abs(x) < 0.85f);
        },
        Ring(0.85f, 0.45f),
        [](float x, float y) {  // heart
            // The curve is written for y pointing up, so y is flipped, and its centre is moved
            // 0.15 below the middle. On the line x = 0 the heart then runs from the notch at about
            // -0.52 to the tip at about 0.82.
            y = -y + 0.15f;
            const float a = x * x + y * y - 0.45f;
            return a * a * a - x * x * y * y * y < 0;
        },
        [](float x, float y) {
            // A crescent: a disc of radius about 0.85 with a smaller one, of radius about 0.67 and
            // shifted up and to the right, cut out of it.
            return x * x + y * y <= 0.72f && (x - 0.35f) * (x - 0.35f) + (y + 0.2f) * (y + 0.2f) > 0.45f;
        },
        [](float x, float y) {
            // A drop: a disc of radius 0.6 below the middle, joined to a triangle that forms the
            // point.
            return (x * x + (y - 0.25f) * (y - 0.25f) <= 0.36f) ||
                   (InPolygon(x, y, {{0, -0.9f}, {0.55f, 0.1f}, {-0.55f, 0.1f}}));
        },
        [](float x, float y) {
            // Two diagonal bars clipped to a square. The distance from a diagonal is |x - y|
            // divided by the root of 2, so the factor 1.41 makes each bar reach 0.35 to either
            // side.
            return std::abs(x - y) < 0.35f * 1.41f && std::abs(x) < 0.8f && std::abs(y) < 0.8f
                       ? true
                       : std::abs(x + y) < 0.35f * 1.41f && std::abs(x) < 0.8f && std::abs(y) < 0.8f;
        },
        Polygon(Regular(5, 0.85f)),
        Polygon(
            {{0, -0.9f}, {0.8f, 0}, {0.35f, 0}, {0.35f, 0.85f}, {-0.35f, 0.85f}, {-0.35f, 0}, {-0.8f, 0}}),
        Polygon(Regular(8, 0.85f, kPi / 8)),
        [](float x, float y) { return x * x + y * y <= 0.72f && y >= -0.05f; },
    };
}

// Digits 0-9 in a 3x5 grid, for the tile ids on the faces.
constexpr std::array<std::uint16_t, 10> kDigits = {0x7b6f, 0x2c97, 0x73e7, 0x73cf, 0x5bc9,
                                                   0x79cf, 0x79ef, 0x7249, 0x7bef, 0x7bcf};

// Draws the number with its lower right corner at (right, bottom). A digit takes three cells and a
// gap of one. The value must not be negative, because a minus sign would index outside the digit
// table.
void DrawNumber(Canvas& c, int value, int right, int bottom, int cell, Rgba colour) {
    const std::string text = std::to_string(value);
    // Adding one cell takes back the gap after the last digit. For 12 with right = 61 and cell =
    // 2, x is 61 - 16 + 2 = 47: the digits cover 47 to 52 and 55 to 60, ending just before 61.
    int x = right - int(text.size()) * (cell * 4) + cell;
    const int y = bottom - cell * 5;
    for (char ch : text) {
        const std::uint16_t bits = kDigits[std::size_t(ch - '0')];
        // The grid is read from bit 14 at the top left, along each row, down to bit 0 at the
        // bottom right.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits & (1u << (14 - (row * 3 + col))))
                    c.Fill(
                        x + col * cell, y + row * cell, cell, cell, [](float, float) { return true; },
                        colour);
        x += cell * 4;
    }
}

// Binary mode keeps line ends the same on every platform. The flush comes before the test so that
// an error in the buffered write shows up here too, along with a failed open.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// One picture waiting to be packed. WriteAtlas copies the border to the index unchanged; it stays
// zero for sprites that are not frames, panels or buttons.
struct SpriteEntry {
    std::string name;
    Canvas art;
    std::array<int, 4> border{};  // left, bottom, right, top
};

// Packs the sprites in rows and writes "<name>.png" and its index "<name><indexExtension>".
void WriteAtlas(const fs::path& out, const std::string& name, std::vector<SpriteEntry>& sprites, int width,
                const std::string& indexExtension = ".json") {
    // Places sprites first and draws later, because the sheet's height is known only after the
    // last row. The start at 1 and the extra pixel in each step keep a transparent gap around
    // sprites, so filtering at an edge does not pick up a neighbour. The width must be at least
    // the widest sprite plus 2.
    int x = 1, y = 1, rowHeight = 0;
    std::vector<std::array<int, 2>> at;
    for (auto& s : sprites) {
        // Starts a new row when the sprite and its gap do not fit. At width 512, 64-pixel tiles
        // step by 65 from x = 1; the eighth would need 456 + 65 = 521, so a row holds seven and
        // the next begins at y = 66.
        if (x + s.art.Width() + 1 > width) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        // Kept in step with sprites: at[i] is the corner of sprites[i].
        at.push_back({x, y});
        x += s.art.Width() + 1;
        rowHeight = std::max(rowHeight, s.art.Height());
    }
    // Adds the last row, which the loop has not yet added to y, and its gap. Two rows of 64-pixel
    // tiles give 66 + 64 + 1 = 131.
    const int height = y + rowHeight + 1;
    Canvas sheet(width, height);
    json index;
    index["name"] = name;
    index["texture"] = name + ".png";
    index["sprites"] = json::array();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sheet.Paste(sprites[i].art, at[i][0], at[i][1]);
        // The outer list consists of pairs that start with a string, so the JSON library builds an
        // object from it, while the number lists inside become arrays. The rect is x, y, width,
        // height in pixels from the top left.
        index["sprites"].push_back(
            {{"name", sprites[i].name},
             {"rect", {at[i][0], at[i][1], sprites[i].art.Width(), sprites[i].art.Height()}},
             {"border", sprites[i].border},
             {"pivot", {0.5, 0.5}}});
    }
    // The texture goes out before the index that names it.
    engine::ui::WritePngFile(out / (name + ".png"), sheet.Width(), sheet.Height(), sheet.Pixels());
    WriteText(out / (name + indexExtension), index.dump(1) + "\n");
}

// One face to draw. The id chooses the frame and is printed on the face; for an icon used by
// several models it is the id of the first.
struct TileIcon {
    std::string icon;
    int id;
    int state = 0;  // a debuff face of one state; 0 for the plain face
};

// Every icon named by the tile and debuff models, in file order, first use kept.
std::vector<TileIcon> ReadIcons(const fs::path& content) {
    std::vector<fs::path> files;
    // Either folder may be missing; its icons are then left out without an error.
    for (const char* dir : {"TileConfigSo", "DebuffConfig"}) {
        if (!fs::is_directory(content / dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(content / dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    }
    // Directory iteration has no fixed order. TileSprites derives colour and symbol from an icon's
    // position, so without the sort the same content could give different pictures on another run
    // or machine.
    std::sort(files.begin(), files.end());
    std::vector<TileIcon> icons;
    // Shared by both helpers below, so a state name that some model already uses as a plain icon
    // is not added twice.
    std::set<std::string> seen;
    // Skips icons that are null, not text or empty, and names already taken.
    auto add = [&](const json& icon, int id) {
        if (!icon.is_string() || icon.get<std::string>().empty()) return;
        if (seen.insert(icon.get<std::string>()).second) icons.push_back({icon.get<std::string>(), id});
    };
    // A debuff that changes state shows "<icon>_<state>" for each state it passes through.
    auto addStates = [&](const json& model, int id) {
        if (model.value("DispelType", "") != "StateChange" || !model.contains("Icon") ||
            !model["Icon"].is_string())
            return;
        const std::string icon = model["Icon"].get<std::string>();
        // A debuff with InitialState 3 adds the faces _1, _2 and _3. A missing value counts as 1,
        // and values above 9 stop at 9.
        for (int state = 1; state <= std::clamp(model.value("InitialState", 1), 1, 9); ++state)
            if (seen.insert(icon + "_" + std::to_string(state)).second)
                icons.push_back({icon + "_" + std::to_string(state), id, state});
    };
    for (auto& file : files) {
        std::ifstream in(file);
        // Parsing without exceptions returns a discarded value for broken or empty input, so the
        // different failures end in one error that names the file.
        json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("Models") || !doc["Models"].is_array())
            throw std::runtime_error("cannot read the models in " + file.string());
        for (auto& model : doc["Models"]) {
            // TileId wins over Id, and 0 is used when neither is there.
            const int id = model.value("TileId", model.value("Id", 0));
            if (model.contains("Icon")) add(model["Icon"], id);
            // Runs after the plain icon is added, so the state faces follow it in the list. Icons
            // in the status list below use the id of the model that holds them.
            addStates(model, id);
            if (model.contains("StatusList") && model["StatusList"].is_array())
                for (auto& status : model["StatusList"])
                    if (status.contains("Icon")) add(status["Icon"], id);
        }
    }
    return icons;
}

// Returns the shared tile background first, then one face per icon in the given order. Faces are
// transparent wherever nothing is painted, since the background is a separate sprite.
std::vector<SpriteEntry> TileSprites(const std::vector<TileIcon>& icons) {
    constexpr int kSide = 64;
    std::vector<SpriteEntry> out;
    Canvas bg(kSide, kSide);
    bg.Fill(0, 0, kSide, kSide, RoundedBox(1.0f, 0.25f), {0.35f, 0.25f, 0.15f, 1});
    // The light plate leaves 3 pixels of the dark one at the top and sides but 5 at the bottom,
    // which gives the tile a visible lower edge.
    bg.Fill(3, 3, kSide - 6, kSide - 8, RoundedBox(1.0f, 0.22f), {0.98f, 0.94f, 0.84f, 1});
    out.push_back({"tile_bg", bg, {}});
    const auto symbols = Symbols();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        Canvas face(kSide, kSide);
        // Stepping the hue by the golden ratio keeps neighbours far apart: the first three land on
        // 0, 0.618 and 0.236. When the symbols start over after a full cycle, the hue has moved
        // on, so the pair still differs.
        const Rgba colour = Hsv(float(i) * 0.618034f, 0.75f, 0.9f);
        const Rgba dark{colour.r * 0.45f, colour.g * 0.45f, colour.b * 0.45f, 1};
        // The kind shows in the frame: none for plain tiles, gold for skills, slate for
        // blockers, ice blue for debuffs.
        const int id = icons[i].id;
        // Ids from 0 to 999 get the ring, 10000 to 19999 the square frame, and 20000 upwards a
        // veil over the whole face. Ids from 1000 to 9999 and negative ones match no branch. The
        // frame is painted first, so it stays under the symbol and the number.
        if (id < 1000 && id >= 0) {
            face.Fill(0, 0, kSide, kSide, Ring(0.98f, 0.86f), {1.0f, 0.8f, 0.15f, 1});
        } else if (id >= 10000 && id < 20000) {
            face.Fill(0, 0, kSide, kSide,
                      [](float x, float y) { return std::max(std::abs(x), std::abs(y)) > 0.86f; },
                      {0.3f, 0.33f, 0.4f, 1});
        } else if (id >= 20000) {
            face.Fill(0, 0, kSide, kSide, RoundedBox(1.0f, 0.25f), {0.6f, 0.85f, 1.0f, 0.35f});
        }
        // The same symbol is painted twice around the centre (32, 30), dark at 52 pixels and
        // coloured at 46, which leaves a dark outline of about 3 pixels.
        face.Fill(6, 4, 52, 52, symbols[i % symbols.size()], dark);
        face.Fill(9, 7, 46, 46, symbols[i % symbols.size()], colour);
        // Removes the sign, which DrawNumber cannot draw, and keeps the last five digits: 120013
        // is shown as 20013. Five digits at cell 2 take 38 pixels and fit the 64-pixel face.
        DrawNumber(face, std::abs(id) % 100000, kSide - 3, kSide - 3, 2, {0.1f, 0.1f, 0.1f, 1});
        // One dot per remaining state of a state-changing debuff.
        for (int dot = 0; dot < icons[i].state; ++dot)
            face.Fill(4 + dot * 8, 4, 6, 6, Circle(0.9f), {0.1f, 0.3f, 0.8f, 1});
        out.push_back({icons[i].icon, face, {}});
    }
    return out;
}

// The plate's shade over a covered tile and its side edge.
void AddTileChrome(std::vector<SpriteEntry>& out) {
    // Both sprites use the size and outline of tile_bg, so they line up with it when drawn over or
    // behind it. Change the three together.
    constexpr int kSide = 64;
    Canvas cover(kSide, kSide);
    // Partly transparent, so the covered face still shows through.
    cover.Fill(0, 0, kSide, kSide, RoundedBox(1.0f, 0.25f), {0.05f, 0.05f, 0.1f, 0.55f});
    out.push_back({"tile_cover", cover, {}});
    Canvas side(kSide, kSide);
    side.Fill(0, 0, kSide, kSide, RoundedBox(1.0f, 0.25f), {0.25f, 0.17f, 0.1f, 1});
    out.push_back({"tile_side", side, {}});
}

// What the play screen draws around the board: the tray and its slots, the bars, the booster
// and reward icons by the names the game asks for, and the level-end mats.
std::vector<SpriteEntry> PlaySprites() {
    std::vector<SpriteEntry> out;
    // Paints the edge colour over the full size and the fill inset by half the border. tray_bg, at
    // 96x48 with border 16, gets its fill at (8, 8) sized 80x32. The border is recorded for the
    // four sides alike.
    auto panel = [&](const std::string& name, int w, int h, int border, Rgba edge, Rgba fill) {
        Canvas c(w, h);
        const float r = 0.35f;
        c.Fill(0, 0, w, h, RoundedBox(1, r), edge);
        c.Fill(border / 2, border / 2, w - border, h - border, RoundedBox(1, r), fill);
        out.push_back({name, c, {border, border, border, border}});
    };
    panel("tray_bg", 96, 48, 16, {0.35f, 0.22f, 0.1f, 1}, {0.62f, 0.42f, 0.22f, 1});
    panel("tray_slot", 40, 40, 12, {0.4f, 0.28f, 0.15f, 1}, {0.93f, 0.86f, 0.7f, 1});
    panel("tray_slot_extra", 40, 40, 12, {0.2f, 0.45f, 0.2f, 1}, {0.8f, 0.95f, 0.75f, 1});
    panel("staging_bg", 96, 48, 16, {0.25f, 0.3f, 0.45f, 1}, {0.6f, 0.68f, 0.85f, 1});
    panel("top_bar", 96, 40, 16, {0.15f, 0.25f, 0.5f, 1}, {0.3f, 0.5f, 0.85f, 1});
    panel("booster_bar", 96, 40, 16, {0.3f, 0.15f, 0.45f, 1}, {0.55f, 0.35f, 0.8f, 1});
    panel("booster_slot", 48, 48, 14, {0.25f, 0.1f, 0.35f, 1}, {0.9f, 0.85f, 0.98f, 1});
    // The booster slot while the event buff boosts the booster.
    panel("playpage_prop_bg_props_carnival", 48, 48, 14, {0.55f, 0.1f, 0.4f, 1}, {1.0f, 0.75f, 0.9f, 1});
    panel("count_badge", 24, 24, 8, {0.6f, 0.1f, 0.1f, 1}, {0.95f, 0.3f, 0.3f, 1});
    panel("board_bg", 96, 96, 24, {0.2f, 0.35f, 0.2f, 0.8f}, {0.45f, 0.7f, 0.45f, 0.5f});

    // Each booster and reward its own colour and symbol; the shop's version on a light disc.
    const auto symbols = Symbols();
    // Each pair is the plain name and the name of the version on a disc; an empty name means that
    // version is not made. Colour and symbol follow from the position, so a new entry in the
    // middle repaints those after it.
    const std::vector<std::pair<std::string, std::string>> icons = {
        {"reward_box_coin", ""},
        {"reward_box_live", "heart_limitless_shop"},
        {"undo_prop", "undo_prop_shop"},
        {"magnet_prop", "magnet_prop_shop"},
        {"glove_prop", "glove_prop_shop"},
        {"crane_prop", "crane_prop_shop"},
        {"extraspace_prop", "extraspace_prop_shop"},
        {"icon_shuffle_big", "icon_shuffle_small"},
        {"props_carnival", ""},
        {"extraspace_booster_prop", ""},
        {"magic_hat_booster", ""},
        {"super_magneto_booster", ""},
        {"icon_prop_double_big", ""},
        {"treasure_box_reward_box_small", ""},
        {"story_box_reward_box_small", ""},
        {"card_blue_star", ""},
        {"1001_big", "1001_small"},
        {"1002_big", "1002_small"},
        {"1003_big", "1003_small"},
        {"", "bag_spring_moves_icon_shop"},
        {"lava_quest_currency", ""},
        {"ball_blitz_currency", ""},
        // The contest and streak events' items, as their reminders and fly-ins show them.
        {"activity_key_currency", ""},
        {"flower_festival_currency", ""},
        {"golden_cup_currency", ""},
        {"golden_treasure_currency", ""},
        {"sweet_flight_currency", ""}};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // 0.381966 is the golden ratio step taken the other way round the colour wheel, so
        // neighbours again get distant hues.
        const Rgba colour = Hsv(0.07f + float(i) * 0.381966f, 0.8f, 0.95f);
        const Rgba dark{colour.r * 0.45f, colour.g * 0.45f, colour.b * 0.45f, 1};
        // Steps through the symbols by 5, starting at 3: the first entries take 3, 8, 13 and 2. As
        // 5 shares no factor with the list size of 16, a symbol comes back only after 16 entries,
        // and then with another hue.
        const Shape& symbol = symbols[(i * 5 + 3) % symbols.size()];
        if (!icons[i].first.empty()) {
            Canvas c(56, 56);
            c.Fill(2, 2, 52, 52, symbol, dark);
            c.Fill(6, 6, 44, 44, symbol, colour);
            out.push_back({icons[i].first, c, {}});
        }
        if (!icons[i].second.empty()) {
            Canvas c(56, 56);
            // The disc fills nearly the whole sprite, and the symbol is drawn smaller than in the
            // plain version so that a light rim remains around it.
            c.Fill(0, 0, 56, 56, Circle(0.98f), {0.95f, 0.95f, 1.0f, 1});
            c.Fill(6, 6, 44, 44, symbol, dark);
            c.Fill(9, 9, 38, 38, symbol, colour);
            out.push_back({icons[i].second, c, {}});
        }
    }
    const std::vector<std::pair<std::string, Rgba>> mats = {{"blue", {0.3f, 0.5f, 0.95f, 1}},
                                                            {"red", {0.9f, 0.3f, 0.25f, 1}},
                                                            {"purple", {0.6f, 0.3f, 0.85f, 1}}};
    // Makes three mats per tone, from ui_settlement_mat_blue1 to ui_settlement_mat_purple3. The
    // number also sets the width: 56, 64 and 72 pixels.
    for (const auto& [tone, colour] : mats)
        for (int n = 1; n <= 3; ++n)
            panel("ui_settlement_mat_" + tone + std::to_string(n), 48 + n * 8, 32, 12,
                  {colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, 1}, colour);
    // The home tab bar's section icons, each a symbol and a colour of its own.
    const std::vector<std::tuple<std::string, std::size_t, Rgba>> tabs = {
        {"tab_shop", 3, {0.2f, 0.75f, 0.3f, 1}},   {"tab_leaderboard", 4, {0.6f, 0.3f, 0.85f, 1}},
        {"tab_card", 5, {0.25f, 0.55f, 0.95f, 1}}, {"tab_home", 8, {0.9f, 0.2f, 0.25f, 1}},
        {"tab_teams", 6, {1.0f, 0.5f, 0.1f, 1}},   {"tab_settings", 14, {0.3f, 0.3f, 0.38f, 1}}};
    // The number in the table is a Symbols() index, so the home tab's 8 is the heart. The
    // remainder keeps the index in range if the list gets shorter.
    for (const auto& [name, symbol, colour] : tabs) {
        Canvas c(56, 56);
        c.Fill(2, 2, 52, 52, symbols[symbol % symbols.size()],
               {colour.r * 0.45f, colour.g * 0.45f, colour.b * 0.45f, 1});
        c.Fill(6, 6, 44, 44, symbols[symbol % symbols.size()], colour);
        out.push_back({name, c, {}});
    }
    return out;
}

// The default play background: a soft vertical gradient with a faint diamond pattern.
Canvas Background() {
    Canvas c(180, 320);
    // Paints one-pixel rows whose colour moves from (0.55, 0.75, 0.9) at the top almost to (0.75,
    // 0.85, 0.7) at the bottom. Each row is opaque, so this must come before the translucent
    // diamonds.
    for (int y = 0; y < c.Height(); ++y) {
        const float t = float(y) / float(c.Height());
        c.Fill(0, y, c.Width(), 1, [](float, float) { return true; },
               {0.55f + 0.2f * t, 0.75f + 0.1f * t, 0.9f - 0.2f * t, 1});
    }
    // Diamonds repeat every 40 pixels, and every second row starts at x = 20 instead of 0, which
    // gives a staggered pattern.
    for (int y = 0; y < c.Height(); y += 40)
        for (int x = (y / 40) % 2 * 20; x < c.Width(); x += 40)
            c.Fill(x, y, 20, 20, Polygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}), {1, 1, 1, 0.15f});
    return c;
}

// Builds the general interface sprites in three families, frames, buttons and icons, each with a
// small local helper, after one plain white block.
std::vector<SpriteEntry> UiSprites() {
    std::vector<SpriteEntry> out;
    Canvas white(4, 4);
    // The shape accepts every sample, so the block is solid to its edges with no smoothed rim.
    white.Fill(0, 0, 4, 4, [](float, float) { return true; }, {1, 1, 1, 1});
    out.push_back({"white", white, {}});

    auto frame = [&](const std::string& name, int side, int border, Rgba edge, Rgba fill) {
        Canvas c(side, side);
        // Turns the border from pixels into box units and takes 80% of it, so the rounded corner
        // stays inside the border. For frame_panel 16 / 48 * 2 * 0.8 is about 0.53, which over a
        // half side of 24 pixels makes 12.8 of the 16.
        const float r = float(border) / float(side) * 2 * 0.8f;
        c.Fill(0, 0, side, side, RoundedBox(1, r), edge);
        c.Fill(border / 2, border / 2, side - border, side - border, RoundedBox(1, r), fill);
        out.push_back({name, c, {border, border, border, border}});
    };
    frame("frame_panel", 48, 16, {0.3f, 0.2f, 0.1f, 1}, {0.95f, 0.9f, 0.78f, 1});
    frame("frame_popup", 64, 24, {0.2f, 0.3f, 0.55f, 1}, {0.92f, 0.95f, 1.0f, 1});
    frame("frame_slot", 32, 10, {0.25f, 0.25f, 0.3f, 1}, {0.5f, 0.5f, 0.58f, 1});

    // The lighter top layer leaves 2 pixels of the darker colour above and 6 below, so the button
    // looks raised.
    auto button = [&](const std::string& name, Rgba top, Rgba bottom) {
        Canvas c(64, 40);
        c.Fill(0, 0, 64, 40, RoundedBox(1, 0.45f), bottom);
        c.Fill(2, 2, 60, 32, RoundedBox(1, 0.45f), top);
        out.push_back({name, c, {14, 14, 14, 14}});
    };
    button("button_green", {0.35f, 0.8f, 0.35f, 1}, {0.15f, 0.5f, 0.15f, 1});
    button("button_blue", {0.3f, 0.6f, 0.95f, 1}, {0.1f, 0.3f, 0.6f, 1});
    button("button_orange", {1.0f, 0.65f, 0.2f, 1}, {0.7f, 0.35f, 0.05f, 1});
    button("button_grey", {0.7f, 0.7f, 0.7f, 1}, {0.4f, 0.4f, 0.4f, 1});

    // Paints the shape at half brightness, then smaller in full colour on the same centre, for an
    // outline like that of the tile symbols.
    auto icon = [&](const std::string& name, const Shape& shape, Rgba colour) {
        Canvas c(48, 48);
        c.Fill(2, 2, 44, 44, shape, {colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, 1});
        c.Fill(5, 5, 38, 38, shape, colour);
        out.push_back({name, c, {}});
    };
    const auto symbols = Symbols();
    icon("icon_coin", Circle(0.9f), {1.0f, 0.8f, 0.1f, 1});
    icon("icon_heart", symbols[8], {0.95f, 0.2f, 0.3f, 1});
    icon("icon_star", symbols[4], {1.0f, 0.85f, 0.2f, 1});
    icon("icon_gem", symbols[3], {0.3f, 0.8f, 0.95f, 1});
    icon("icon_close", symbols[11], {0.85f, 0.25f, 0.2f, 1});
    icon("icon_plus", symbols[6], {0.3f, 0.75f, 0.3f, 1});
    // Eight teeth: with an inner radius this close to the outer one, the star reads as a gear.
    icon("icon_settings", Polygon(Regular(8, 0.9f, 0, 0.65f)), {0.6f, 0.6f, 0.65f, 1});
    icon("icon_lock", RoundedBox(0.7f, 0.15f), {0.55f, 0.45f, 0.3f, 1});
    icon("icon_check",
         Polygon({{-0.8f, 0}, {-0.3f, 0.6f}, {0.8f, -0.6f}, {0.6f, -0.8f}, {-0.3f, 0.2f}, {-0.6f, -0.2f}}),
         {0.3f, 0.8f, 0.3f, 1});
    icon("icon_back",
         Polygon({{-0.85f, 0},
                  {0.1f, -0.8f},
                  {0.1f, -0.3f},
                  {0.85f, -0.3f},
                  {0.85f, 0.3f},
                  {0.1f, 0.3f},
                  {0.1f, 0.8f}}),
         {0.4f, 0.55f, 0.85f, 1});
    // The items that fly into the home entrance's event icons, and the event timer's clock.
    icon("icon_activity_key", symbols[5], {0.95f, 0.7f, 0.2f, 1});
    icon("icon_activity_cup", symbols[2], {0.95f, 0.55f, 0.1f, 1});
    icon("icon_activity_timer", Circle(0.9f), {0.35f, 0.7f, 0.9f, 1});
    return out;
}

// The rows of a content table (CSV with a header, a type and a comment line), as columns by name.
std::vector<std::map<std::string, std::string>> ReadTable(const fs::path& file) {
    // A table that cannot be opened gives no rows instead of an error, so the card writers simply
    // skip their pictures when the content lacks it.
    std::vector<std::map<std::string, std::string>> rows;
    std::ifstream in(file);
    if (!in) return rows;
    // Quotes have no special meaning, so a cell cannot contain a comma. Empty cells are kept, the
    // last one included: "a,,b" gives three cells and "a," gives two. Carriage returns are dropped
    // so that the last column's name and values match in files with Windows line ends.
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::string cell;
        for (char ch : line) {
            if (ch == ',') {
                cells.push_back(cell);
                cell.clear();
            } else if (ch != '\r') {
                cell += ch;
            }
        }
        cells.push_back(cell);
        return cells;
    };
    std::string line;
    if (!std::getline(in, line)) return rows;
    const auto header = split(line);
    // Passes over the type line and the comment line. A table that ends here just has no rows.
    for (int skip = 0; skip < 2 && std::getline(in, line); ++skip) {
    }
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto cells = split(line);
        std::map<std::string, std::string> row;
        // A row shorter than the header lacks its last columns altogether, so readers must look a
        // column up before using it. Cells beyond the header are ignored.
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// A missing column and an empty cell both read as 0. Text that is not a number makes std::stoi
// throw, which ends the run through main.
int IntOf(const std::map<std::string, std::string>& row, const std::string& column) {
    auto found = row.find(column);
    if (found == row.end() || found->second.empty()) return 0;
    return std::stoi(found->second);
}

// The card collection's pictures at the addresses the card tables name: a card face in its
// book's colour with its stars and id, and a book cover in the same colour.
void WriteCardArt(const fs::path& content, const fs::path& out) {
    const fs::path images =
        out / "Catalog" / "Packages" / "art.card.collection" / "Assets" / "ArtRes" / "Image";
    const auto books = ReadTable(content / "config_tables" / "config_card_book.csv");
    const auto cards = ReadTable(content / "config_tables" / "config_card.csv");
    // Stops before any folder is made when there is nothing to draw. One table alone is enough to
    // go on.
    if (books.empty() && cards.empty()) return;
    fs::create_directories(images / "CardBook");
    fs::create_directories(images / "CardItem");
    // Covers and cards both take their colour from here by book id, which is what ties a card to
    // its book. Book 1 gets hue 0.36 and book 2 gets 0.59.
    auto colourOf = [](int book) { return Hsv(0.13f + 0.23f * float(book), 0.55f, 0.9f); };
    const auto symbols = Symbols();
    for (const auto& book : books) {
        // The cell is used as the file name exactly as written, with no extension added. Rows
        // without a name are skipped, as there is no address to write to.
        const std::string icon = book.count("Icon") ? book.at("Icon") : "";
        if (icon.empty()) continue;
        const int id = IntOf(book, "CardBookId");
        Canvas c(128, 128);
        const Rgba colour = colourOf(id);
        c.Fill(0, 0, 128, 128, RoundedBox(0.95f, 0.15f),
               {colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, 1});
        c.Fill(8, 8, 112, 112, RoundedBox(0.95f, 0.12f), colour);
        c.Fill(34, 24, 60, 60, symbols[std::size_t(id) % symbols.size()], {1, 1, 1, 0.9f});
        DrawNumber(c, id, 108, 116, 5, {0.1f, 0.1f, 0.1f, 1});
        engine::ui::WritePngFile(images / "CardBook" / icon, c.Width(), c.Height(), c.Pixels());
    }
    for (const auto& card : cards) {
        const std::string icon = card.count("Icon") ? card.at("Icon") : "";
        if (icon.empty()) continue;
        const int id = IntOf(card, "CardId");
        // Five stars is the most that fits: they start at 10, 26, 42, 58 and 74, and the last ends
        // at 88 on a card 96 pixels wide.
        const int stars = std::clamp(IntOf(card, "StarLevel"), 0, 5);
        Canvas c(96, 128);
        const Rgba colour = colourOf(IntOf(card, "CardBookId"));
        c.Fill(0, 0, 96, 128, RoundedBox(0.95f, 0.12f), {1, 1, 1, 1});
        c.Fill(5, 5, 86, 118, RoundedBox(0.95f, 0.1f), colour);
        c.Fill(23, 20, 50, 50, symbols[std::size_t(id) % symbols.size()], {1, 1, 1, 0.9f});
        for (int s = 0; s < stars; ++s) c.Fill(10 + s * 16, 80, 14, 14, symbols[4], {1.0f, 0.85f, 0.2f, 1});
        DrawNumber(c, id, 86, 118, 3, {0.1f, 0.1f, 0.1f, 1});
        engine::ui::WritePngFile(images / "CardItem" / icon, c.Width(), c.Height(), c.Pixels());
    }
}

// The card packs' pictures at the addresses the card logic names: each pack of the drop table in
// three parts (a lid, the body with the pack's number, the base) that the pack opening stacks, and
// a small whole pack for the blue-star exchange. A pack's colour deepens with its id.
void WriteCardPackArt(const fs::path& content, const fs::path& out) {
    const auto weights = ReadTable(content / "config_tables" / "config_card_drop_weight.csv");
    // A pack may appear in several rows of the weight table; the set draws it once. Rows without
    // an id read as 0 and are left out by the test below.
    std::set<int> packs;
    for (const auto& row : weights)
        if (const int id = IntOf(row, "CardPackId"); id > 0) packs.insert(id);
    if (packs.empty()) return;
    const fs::path images =
        out / "Catalog" / "Packages" / "art.card.collection" / "Assets" / "Prefab" / "Image";
    fs::create_directories(images / "card");
    const Rgba gold{1.0f, 0.82f, 0.25f, 1};
    const Rgba white{1, 1, 1, 1};
    for (const int id : packs) {
        // The hue depends on the last digit of the id, so 1001 and 1011 share a colour and differ
        // by the number drawn on them.
        const Rgba colour = Hsv(0.78f - 0.09f * float(id % 10), 0.6f, 0.85f);
        const Rgba dark{colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1};
        const fs::path folder = images / "CardPack" / std::to_string(id);
        // The three parts go into a folder named after the id, while the small picture goes into
        // the shared card folder made before the loop.
        fs::create_directories(folder);
        Canvas top(240, 80);
        top.Fill(0, 0, 240, 80, RoundedBox(0.95f, 0.25f), dark);
        top.Fill(6, 6, 228, 68, RoundedBox(0.95f, 0.22f), colour);
        // The lid's gold band lies on its lower edge and the base's on its upper edge, so both
        // border the body when the parts are stacked.
        top.Fill(
            0, 64, 240, 16, [](float, float) { return true; }, gold);
        engine::ui::WritePngFile(folder / (std::to_string(id) + "_top.png"), top.Width(), top.Height(),
                                 top.Pixels());
        // The body has square corners and shows the dark colour only at its left and right sides.
        // A dark line at the top or bottom would appear as a seam against the lid and the base.
        Canvas mid(240, 200);
        mid.Fill(
            0, 0, 240, 200, [](float, float) { return true; }, dark);
        mid.Fill(
            6, 0, 228, 200, [](float, float) { return true; }, colour);
        mid.Fill(80, 30, 80, 80, Polygon(Regular(5, 0.9f, 0, 0.4f)), gold);
        // At cell 8 a four-digit id is 120 pixels wide and covers 50 to 170.
        DrawNumber(mid, id, 170, 180, 8, white);
        engine::ui::WritePngFile(folder / (std::to_string(id) + "_mid.png"), mid.Width(), mid.Height(),
                                 mid.Pixels());
        Canvas bottom(240, 80);
        bottom.Fill(0, 0, 240, 80, RoundedBox(0.95f, 0.25f), dark);
        bottom.Fill(6, 6, 228, 68, RoundedBox(0.95f, 0.22f), colour);
        bottom.Fill(
            0, 0, 240, 16, [](float, float) { return true; }, gold);
        engine::ui::WritePngFile(folder / (std::to_string(id) + "_bottom.png"), bottom.Width(),
                                 bottom.Height(), bottom.Pixels());
        // A whole pack in one picture, in the same colours as the parts, with the gold band near
        // the top standing for the joint of the lid.
        Canvas small(96, 128);
        small.Fill(0, 0, 96, 128, RoundedBox(0.95f, 0.15f), dark);
        small.Fill(5, 5, 86, 118, RoundedBox(0.95f, 0.12f), colour);
        small.Fill(
            0, 26, 96, 8, [](float, float) { return true; }, gold);
        small.Fill(28, 44, 40, 40, Polygon(Regular(5, 0.9f, 0, 0.4f)), gold);
        DrawNumber(small, id, 84, 118, 4, white);
        engine::ui::WritePngFile(images / "card" / (std::to_string(id) + "_small.png"), small.Width(),
                                 small.Height(), small.Pixels());
    }
}

// The pictures of the items a won level collected, at the addresses the star chests' settlement
// loads them from: the level's coins, and one picture per booster, named as the assets are.
void WriteCollectedItemArt(const fs::path& out) {
    // Needs nothing from the content folder, so these pictures are written on every complete run,
    // even when the card tables are missing.
    const fs::path coin = out / "Catalog" / "Packages" / "art.triple" / "Assets" / "AddressableResources" /
                          "Image" / "CorvanePlayer" / "Tiles" / "Goldcoin";
    fs::create_directories(coin);
    Canvas gold(96, 96);
    // Three discs around the same centre (48, 48): a dark rim, the gold face and a light middle.
    gold.Fill(0, 0, 96, 96, Circle(0.96f), {0.7f, 0.45f, 0.05f, 1});
    gold.Fill(8, 8, 80, 80, Circle(0.96f), {1.0f, 0.82f, 0.15f, 1});
    gold.Fill(30, 30, 36, 36, Circle(0.9f), {1.0f, 0.95f, 0.6f, 1});
    engine::ui::WritePngFile(coin / "Goldcoin.png", gold.Width(), gold.Height(), gold.Pixels());

    const fs::path items = out / "Catalog" / "Packages" / "art.triple.item.source" / "Assets" /
                           "ArtTripleStandardSource" / "UseSource" / "Sprite";
    fs::create_directories(items);
    const auto symbols = Symbols();
    // These become the file names, so their spelling is fixed by the loader. Their order sets hue
    // and symbol.
    const std::vector<std::string> names = {"undo",        "magneto", "spring",    "propeller",
                                            "extra_space", "shuffle", "magic_hat", "super_magneto"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Rgba colour = Hsv(0.55f + float(i) * 0.381966f, 0.75f, 0.95f);
        Canvas c(96, 96);
        c.Fill(0, 0, 96, 96, RoundedBox(0.95f, 0.3f), {colour.r * 0.4f, colour.g * 0.4f, colour.b * 0.4f, 1});
        c.Fill(6, 6, 84, 84, RoundedBox(0.95f, 0.28f), {0.97f, 0.97f, 1.0f, 1});
        // Steps by 3 from 1, so the eight names take the symbols 1, 4, 7, 10, 13, 0, 3 and 6, with
        // no repeat.
        c.Fill(18, 18, 60, 60, symbols[(i * 3 + 1) % symbols.size()], colour);
        engine::ui::WritePngFile(items / (names[i] + ".png"), c.Width(), c.Height(), c.Pixels());
    }
}

// Reads the options, then writes everything in a fixed order. Helpers report failure by throwing,
// so an error skips the remaining steps, including the list at the end.
int Run(int argc, char** argv) {
    fs::path content, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails this test and falls through to the usage
        // error.
        if (arg == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            throw std::runtime_error("usage: art_generator --content CONTENT_DIR --out OUT_DIR");
    }
    if (content.empty() || out.empty())
        throw std::runtime_error("usage: art_generator --content CONTENT_DIR --out OUT_DIR");
    fs::create_directories(out);
    // The models are read before any picture is written, so unreadable content ends the run before
    // the first atlas.
    auto tiles = TileSprites(ReadIcons(content));
    WriteAtlas(out, "tiles", tiles, 512);
    auto ui = UiSprites();
    WriteAtlas(out, "ui", ui, 256);
    // The image package's atlases and default background, listed in the shipped catalog under
    // the addresses the game loads them from.
    const fs::path package = out / "Catalog" / "Packages" / "art.addressable.image" / "Assets";
    fs::create_directories(package / "SpriteAtlas");
    fs::create_directories(package / "Image" / "BgImages");
    // A copy, so the cover and side sprites go into the packaged atlas while tiles.json keeps just
    // the background and the faces.
    auto player = tiles;
    AddTileChrome(player);
    // Same sheet layout and index format as the plain atlases; only the extension differs.
    WriteAtlas(package / "SpriteAtlas", "Asset_AddressableResources_SpriteAtlas_CorvanePlayer", player, 512,
               ".spriteatlas");
    auto play = PlaySprites();
    WriteAtlas(package / "SpriteAtlas", "Asset_AddressableResources_SpriteAtlas_Common", play, 512,
               ".spriteatlas");
    const Canvas background = Background();
    engine::ui::WritePngFile(package / "Image" / "BgImages" / "velk07_story_game_0000_v2.png",
                             background.Width(), background.Height(), background.Pixels());
    WriteCardArt(content, out);
    WriteCardPackArt(content, out);
    WriteCollectedItemArt(out);
    // Written last: its presence says the atlases beside it are complete.
    json list;
    // Names the two atlases beside the list. The packaged ones are left out, as they are loaded by
    // their own addresses. Two bare strings make a JSON array here, not an object.
    list["atlases"] = {"tiles.json", "ui.json"};
    WriteText(out / "atlases.json", list.dump(1) + "\n");
    return 0;
}

}  // namespace

// Turns any standard exception from the run into one line on the error stream and exit status 1,
// so a calling script can tell that it failed.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "art_generator: " << e.what() << "\n";
        return 1;
    }
}
