// Text layout: wrapping, alignment, overflow, line spacing, rich text, best fit, preferred
// sizes and the per-character data, on the FreeType metrics of the default font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace engine::ui {
namespace {

// This is both the size Make gives a label and the default of the metric helpers, so expected
// widths and heights match the label unless a test passes another size.
constexpr int kSize = 20;

// Expected positions are worked out from the metrics of the same font the labels use instead of
// fixed numbers, so the tests depend on layout following those metrics and not on the font's exact
// shapes.
class UiTextTest : public testing::EngineTest {
protected:
    // The 800 x 600 screen puts its centre at (400, 300), which the tests that compare screen
    // positions of quads count on.
    void SetUp() override {
        Screen::SetSize(800, 600);
        canvasRect = RectTransform::Create("Canvas");
        canvasRect->GetGameObject()->AddComponent<Canvas>();
        font = Font::Default();
    }

    // Only the size of the rect is set. The tests rely on it being centred on its local origin, so
    // a width of 300 runs from -150 to 150. A test that wants another font, style or sheet sets it
    // before its first Layout().
    Text* Make(const std::string& s, Vector2 size) {
        auto* rt = RectTransform::Create("label", canvasRect->GetGameObject());
        rt->SetSizeDelta(size);
        auto* text = rt->GetGameObject()->AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(kSize);
        text->SetText(s);
        return text;
    }

    float Advance(char32_t c, int size = kSize) const { return font->GetGlyph(c, size).advance; }
    // Adds up bare advances with no kerning, so comparing it with a line's width also requires
    // layout to place glyphs by advance alone. Blanks inside the string count like other
    // characters.
    float Width(std::u32string_view s, int size = kSize) const {
        float w = 0;
        for (char32_t c : s) w += Advance(c, size);
        return w;
    }
    float LineHeight(int size = kSize) const { return font->LineHeight(size); }

    RectTransform* canvasRect = nullptr;
    std::shared_ptr<Font> font;
};

TEST_F(UiTextTest, WrapsAtBlanksBreaksLongWordsAndHonoursLineFeeds) {
    // Room for "aaa bbb" and not for the next word.
    const float w = Width(U"aaa bbb") + 1;
    // Indices run over the whole string, blanks and the line feed included: "aaa" is 0-2, the
    // blanks are 3 and 7, "ccc" starts at 8, the line feed is 11 and "dd" starts at 12. Hence the
    // line starts 0, 8 and 12.
    auto* text = Make("aaa bbb ccc\ndd", {w, 500});
    const auto& layout = text->Layout();
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].startCharIdx, 0);
    EXPECT_EQ(layout.lines[1].startCharIdx, 8);
    EXPECT_EQ(layout.lines[2].startCharIdx, 12);
    EXPECT_NEAR(layout.lines[0].width, Width(U"aaa bbb"), 1e-3);  // the hanging blank not counted
    // The right edge of the rect is -w/2 + w. The extra half unit is there because a glyph's quad
    // may reach slightly past its advance.
    for (const auto& c : layout.characters) EXPECT_LE(c.topRight.x, -w / 2 + w + 0.5f);
    EXPECT_EQ(layout.characters[8].line, 1);
    // Character 8 is the first "c". Its cursor on the left edge shows that the blank before it
    // stayed on the line above and does not indent the new one.
    EXPECT_FLOAT_EQ(layout.characters[8].cursor.x, -w / 2);

    // A word wider than the line breaks between its characters.
    text->SetText("mmmmmmmmmmmmmmmmmmmm");
    // Layout() is called again after each change to the label, and the earlier reference is not
    // read any more. Twenty "m" without a blank leave no word boundary to wrap at.
    const auto& broken = text->Layout();
    EXPECT_GT(broken.lines.size(), 1u);
    for (const auto& line : broken.lines) EXPECT_LE(line.width, w + 0.01f);

    // Overflow keeps one line, wider than the rect.
    text->SetText("aaa bbb ccc");
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    ASSERT_EQ(text->Layout().lines.size(), 1u);
    EXPECT_GT(text->Layout().lines[0].width, w);
}

TEST_F(UiTextTest, AlignsLinesAndTheBlockInTheRect) {
    auto* text = Make("ab", {300, 200});  // local rect -150..150 x -100..100
    const float lw = Width(U"ab");
    const float lh = LineHeight();
    // Indexed by column: left edge, centred, right edge. The cursor is the left end of the text,
    // so the last two entries take off half of the line width and all of it.
    const float xs[3] = {-150, -lw / 2, 150 - lw};
    // Indexed by row, with y pointing up: the line's top is at the rect's top, half a line above
    // the middle, or one line height above the bottom.
    const float tops[3] = {100, lh / 2, -100 + lh};
    // The number is cast to TextAnchor, so this needs the enumerators in row order with left,
    // centre and right in each row. For a = 5, 5 % 3 = 2 picks the right edge and 5 / 3 = 1 the
    // middle row.
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        text->SetAlignment(TextAnchor(a));
        const auto& layout = text->Layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.characters[0].cursor.x, xs[a % 3], 1e-3);
        EXPECT_NEAR(layout.lines[0].topY, tops[a / 3], 1e-3);
        EXPECT_NEAR(layout.lines[0].baseline, tops[a / 3] - font->Ascent(kSize), 1e-3);
    }
}

TEST_F(UiTextTest, TruncatesWholeLinesAndSpacesLines) {
    const float lh = LineHeight();
    // Two and a half line heights hold two whole lines, so the third is cut whole and not drawn in
    // part. With the line feeds counted, "two" starts at index 4 and "three" at 8.
    auto* text = Make("one\ntwo\nthree", {300, lh * 2.5f});
    const auto& cut = text->Layout();
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_EQ(cut.lineCountBeforeTruncation, 3);
    // The height covers the three lines from before the cut, not the two that are left. Characters
    // of the cut line keep their entries and are only marked invisible.
    EXPECT_NEAR(cut.height, 3 * lh, 1e-3);
    EXPECT_FALSE(cut.characters[8].visible);  // "three"
    EXPECT_TRUE(cut.characters[4].visible);   // "two"
    DrawData d;
    text->PopulateDrawData(d);
    // Three quads each for "one" and "two"; line feeds and cut characters give none.
    EXPECT_EQ(d.QuadCount(), 6u);

    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->Layout().lines.size(), 3u);
    EXPECT_TRUE(text->Layout().characters[8].visible);

    text->SetLineSpacing(1.5f);
    const auto& spaced = text->Layout();
    // y points up, so the first line has the larger topY. The spacing also scales the last line,
    // which makes the whole block 4.5 line heights and not 4.
    EXPECT_NEAR(spaced.lines[0].topY - spaced.lines[1].topY, 1.5f * lh, 1e-3);
    EXPECT_NEAR(spaced.height, 3 * 1.5f * lh, 1e-3);
}

TEST(UiFontTest, LoadsFacesFallsBackForMissingStylesAndRefusesBrokenFiles) {
    namespace fs = std::filesystem;
    const corvane::testing::TempDir dir{"ui-font"};
    // The regular face is copied alone, with no bold file next to it, and the loaded font then
    // reports no bold style, while the default font has one.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "Plain.ttf",
                  fs::copy_options::overwrite_existing);
    dir.Write("Broken.ttf", "not a font");

    auto plain = Font::Load(dir / "Plain.ttf");
    EXPECT_EQ(plain->Name(), "Plain");
    EXPECT_FALSE(plain->HasStyle(FontStyle::Bold));
    EXPECT_TRUE(Font::Default()->HasStyle(FontStyle::Bold));
    // A missing style draws with the regular face.
    EXPECT_EQ(plain->GetGlyph(U'W', 20, FontStyle::Bold).advance, plain->GetGlyph(U'W', 20).advance);
    EXPECT_FLOAT_EQ(plain->Advance(U'W', 20), plain->GetGlyph(U'W', 20).advance);
    // U+E000 lies in the private use area. HasCharacter tells that the face lacks it, yet GetGlyph
    // still returns something drawable, so callers need HasCharacter to tell the two apart.
    EXPECT_FALSE(plain->HasCharacter(U'\uE000'));
    EXPECT_GT(plain->GetGlyph(U'\uE000', 20).advance, 0);  // the missing-glyph box
    EXPECT_GT(plain->LineHeight(20), plain->Ascent(20));
    // Sizes are clamped rather than trusted.
    EXPECT_EQ(plain->LineHeight(100000), plain->LineHeight(Font::MaxSize));

    // A file that cannot be parsed and a file that does not exist end in the same exception type,
    // so a caller needs one handler for both.
    EXPECT_THROW(Font::Load(dir / "Broken.ttf"), FontError);
    EXPECT_THROW(Font::Load(dir / "Absent.ttf"), FontError);
}

TEST(UiRichTextTest, ParsesTagsAndDropsTheTagsItCannotApply) {
    struct Case {
        const char* markup;
        const char* plain;
        // The rejected tags as they were written, in text order. The closing tag of a rejected
        // opening tag is listed too, since nothing is open for it to close.
        std::vector<std::string> dropped;
    };
    // A rejected tag vanishes from the text but what it encloses stays. A "<" that starts no tag
    // is kept as text, as in "3<4 and 5>2", and a tag left open at the end is not an error.
    const Case cases[] = {
        {"<b>bold</b> plain", "bold plain", {}},
        {"<color=#ff0000>r</color><size=30>s</size>", "rs", {}},
        {"<b><i>bi</i></b>", "bi", {}},
        {"<u>under</u>", "under", {"<u>", "</u>"}},
        {"a</b>c", "ac", {"</b>"}},
        {"<size=abc>x</size>", "x", {"<size=abc>", "</size>"}},
        {"<color=nocolour>x</color>", "x", {"<color=nocolour>", "</color>"}},
        {"<size=12>x</color>", "x", {"</color>"}},
        {"<b>open to the end", "open to the end", {}},
        {"1 < 2 > 0", "1 < 2 > 0", {}},
        {"3<4 and 5>2", "3<4 and 5>2", {}},
        {"<COLOR=\"red\">x</color>", "x", {}},
        {"Buy <sprite index=5> 900", "Buy  900", {}},
        {"<sprite=x> <sprite index=-1> <sprite foo=1>",
         "  ",
         {"<sprite=x>", "<sprite index=-1>", "<sprite foo=1>"}},
        {"<mark=#ffff00aa>hi</mark> <link=\"a\">b</link>",
         "hi b",
         {"<mark=#ffff00aa>", "</mark>", "<link=\"a\">", "</link>"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> dropped;
        std::u32string plain;
        // Sprites are left out here to match StripRichText, which puts nothing in their place:
        // "Buy <sprite index=5> 900" keeps both blanks around the sprite.
        for (const auto& rc : ParseRichText(c.markup, true, &dropped))
            if (!rc.sprite) plain.push_back(rc.character);
        EXPECT_EQ(EncodeUtf8(plain), c.plain) << c.markup;
        EXPECT_EQ(StripRichText(c.markup), c.plain) << c.markup;
        EXPECT_EQ(dropped, c.dropped) << c.markup;
    }

    // Inline sprites by index in every spelling the texts use, by name, and sized by their run.
    const auto sprites =
        ParseRichText("<sprite=0>a<sprite index=5><sprite index= 12><size=6.5><sprite name=\"coin\"></size>");
    // Each sprite takes one entry in the character list, so the four sprites and the "a" make
    // five.
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_TRUE(sprites[0].sprite && sprites[0].spriteIndex == 0);
    EXPECT_EQ(sprites[0].character, kSpriteCharacter);
    EXPECT_FALSE(sprites[1].sprite);
    EXPECT_EQ(sprites[2].spriteIndex, 5);
    EXPECT_EQ(sprites[3].spriteIndex, 12);
    EXPECT_EQ(sprites[4].spriteName, "coin");
    // The size 6.5 is not cut down to 6: sizes are whole numbers after parsing.
    EXPECT_EQ(sprites[4].size, 7);

    const auto chars = ParseRichText("<b>a<i>b</i></b><color=#00ff0080>c</color><size=8>d</size>e");
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_TRUE(chars[0].bold && !chars[0].italic);
    EXPECT_TRUE(chars[1].bold && chars[1].italic);
    // Colours are packed as red, green, blue and alpha from the highest byte to the lowest.
    EXPECT_EQ(chars[2].color, 0x00ff0080u);
    EXPECT_EQ(chars[3].size, 8);
    // Colour and size stay unset outside their tags and do not fall back to a value, which lets
    // the label fill in its own.
    EXPECT_FALSE(chars[4].bold || chars[4].color || chars[4].size);
    // With rich text off the tags are ordinary characters: 3 for "<b>", 1 for "x" and 4 for
    // "</b>".
    EXPECT_EQ(ParseRichText("<b>x</b>", false).size(), 8u);

    // Each digit of the short form is doubled and a missing alpha counts as ff. Five digits fit
    // neither form, so the result below is empty and not a guessed colour.
    EXPECT_EQ(ParseRichTextColor("#abc"), 0xaabbccffu);
    EXPECT_EQ(ParseRichTextColor("yellow"), 0xffff00ffu);
    EXPECT_EQ(ParseRichTextColor("#12345"), std::nullopt);
}

TEST(UiRichTextTest, DecodesUtf8AndReplacesBrokenSequences) {
    // One character each of one, two, three and four bytes, so ten bytes become four characters.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
              (std::u32string{U'a', U'\u00e9', U'\u20ac', U'\U0001F600'}));
    EXPECT_EQ(DecodeUtf8("\xc3"), U"\uFFFD");
    // Each byte of a bad sequence gives its own replacement character and decoding goes on at the
    // next byte. The three bytes of the surrogate below give three, and the "z" after them
    // survives.
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");              // overlong
    EXPECT_EQ(DecodeUtf8("\xed\xa0\x80z"), U"\uFFFD\uFFFD\uFFFDz");  // surrogate
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("h\xc3\xa9llo")), "h\xc3\xa9llo");
}

// Each character with its style: "x{b,i,#rrggbbaa,@size}".
std::string Styles(const std::vector<RichChar>& chars) {
    std::string out;
    for (const auto& rc : chars) {
        std::vector<std::string> parts;
        if (rc.bold) parts.push_back("b");
        if (rc.italic) parts.push_back("i");
        // This asks whether a colour is set, not whether it is nonzero, so a fully transparent
        // black would still be printed.
        if (rc.color) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "#%08x", static_cast<unsigned>(*rc.color));
            parts.push_back(hex);
        }
        if (rc.size) parts.push_back("@" + std::to_string(*rc.size));
        out += EncodeUtf8(std::u32string(1, rc.character)) + "{";
        // The parts come in a fixed order whatever the nesting of the tags, so "<i><b>" also
        // prints as {b,i}.
        for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
        out += "}";
    }
    return out;
}

// The name becomes part of the test's name, so it has to be unique in the suite and made of
// letters, digits or underscores.
struct StyleCase {
    const char* name;
    const char* markup;
    const char* styles;
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class UiRichTextStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(UiRichTextStyles, EachCharacterTakesTheStyleOfTheTagsOpenAroundIt) {
    EXPECT_EQ(Styles(ParseRichText(GetParam().markup)), GetParam().styles) << GetParam().markup;
}

// A closing tag ends the innermost open tag of its own kind, even under tags of other kinds. In
// "<color=red><size=5><color=blue>a</color>b</size>c" the first close ends blue, so "b" is red at
// size 5, and "c" keeps red after the size closes.
INSTANTIATE_TEST_SUITE_P(
    UiRichTextTest, UiRichTextStyles,
    ::testing::Values(
        StyleCase{"NestedColours", "<color=red>a<color=blue>b</color>c</color>d",
                  "a{#ff0000ff}b{#0000ffff}c{#ff0000ff}d{}"},
        StyleCase{"NestedSizesLeftOpen", "<size=10>a<size=20>b</size>c", "a{@10}b{@20}c{@10}"},
        StyleCase{"RepeatedBold", "<b><b>a</b>b</b>c", "a{b}b{b}c{}"},
        StyleCase{"ItalicAroundBold", "<i><b><i>a</i>b</i>c", "a{b,i}b{b,i}c{b}"},
        StyleCase{"CloseBelowTheTop", "<b><color=red>a</b>b</color>c", "a{b,#ff0000ff}b{#ff0000ff}c{}"},
        StyleCase{"CloseTheInnermostOfItsKind", "<color=red><size=5><color=blue>a</color>b</size>c",
                  "a{#0000ffff,@5}b{#ff0000ff,@5}c{#ff0000ff}"},
        StyleCase{"SizeClosedInsideColour", "<size=12><color=#00ff00>a</size>b</color>c",
                  "a{#00ff00ff,@12}b{#00ff00ff}c{}"},
        StyleCase{"CloseOfNothingOpenIsDropped", "<b>a</i>b", "a{b}b{b}"},
        StyleCase{"ReopenedAfterClosing", "<color=red>a</color><color=blue>b", "a{#ff0000ff}b{#0000ffff}"},
        StyleCase{"EverythingLeftOpen", "<b><i><color=#123><size=7>a", "a{b,i,#112233ff,@7}"}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST_F(UiTextTest, RichTextColoursAndSizesTheirRuns) {
    auto* text = Make("a<color=#ff0000>b</color><size=40>c</size>", {400, 200});
    text->SetColor({0, 0, 1, 0.5f});
    const auto& layout = text->Layout();
    ASSERT_EQ(layout.characters.size(), 3u);
    EXPECT_EQ(layout.characters[0].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(layout.characters[1].color, (Color{1, 0, 0, 0.5f}));  // the tag's colour at the label's alpha
    EXPECT_EQ(layout.characters[2].fontSize, 40);
    EXPECT_NEAR(layout.characters[2].cursor.x - layout.characters[1].cursor.x, Advance(U'b'), 1e-3);
    EXPECT_NEAR(layout.characters[2].advance, Advance(U'c', 40), 1e-3);
    // The larger run sets the line: one baseline, lowered by the larger ascent.
    EXPECT_NEAR(layout.lines[0].height, LineHeight(40), 1e-3);
    // The rect is 200 high, so its top is at 100. The small "a" sits on the baseline set by the
    // size 40 run, not on one of its own.
    EXPECT_NEAR(layout.characters[0].baseline, 100 - font->Ascent(40), 1e-3);
    EXPECT_GT(layout.characters[2].topRight.y - layout.characters[2].bottomLeft.y,
              layout.characters[0].topRight.y - layout.characters[0].bottomLeft.y);

    DrawData d;
    text->PopulateDrawData(d);
    ASSERT_EQ(d.QuadCount(), 3u);
    EXPECT_EQ(d.batches[0].quads[1].vertices[0].color, (Color{1, 0, 0, 0.5f}));

    text->SetSupportRichText(false);
    // With the markup shown as text: 1 + 15 + 1 + 8 + 9 + 1 + 7 = 42 characters, from "a" and the
    // opening colour tag through to the closing size tag.
    EXPECT_EQ(text->Layout().characters.size(), 42u);
}

// A sheet of two sprites: a square one and one twice as wide as high.
std::shared_ptr<SpriteAtlas> TwoSpriteSheet() {
    auto texture = std::make_shared<Texture2D>(64, 32, "icons");
    auto sheet = std::make_shared<SpriteAtlas>("icons");
    // Sprite indices follow the order of these calls: "square" is 0 and "wide" is 1. Both share
    // one texture, and its pixels are never filled because only shapes, names and the texture's
    // identity matter.
    sheet->Add(Sprite::Create(texture, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100, {}, "square"));
    sheet->Add(Sprite::Create(texture, Rect{0, 0, 64, 32}, {0.5f, 0.5f}, 100, {}, "wide"));
    return sheet;
}

TEST_F(UiTextTest, InlineSpritesAreDrawnFromTheLabelsSpriteSheet) {
    auto* text = Make("a<sprite index=1>b<sprite name=square>", {400, 100});
    text->SetSpriteSheet(TwoSpriteSheet());
    const auto& layout = text->Layout();
    ASSERT_EQ(layout.characters.size(), 4u);
    const auto& wide = layout.characters[1];
    ASSERT_TRUE(wide.sprite);
    EXPECT_EQ(wide.sprite->Name(), "wide");
    EXPECT_TRUE(wide.visible);
    const float height = wide.topRight.y - wide.bottomLeft.y;
    EXPECT_NEAR(height, font->Ascent(kSize) + font->Descent(kSize), 1e-3) << "as tall as the line's glyphs";
    EXPECT_NEAR((wide.topRight.x - wide.bottomLeft.x) / height, 2, 1e-3) << "its shape kept";
    EXPECT_NEAR(layout.characters[2].cursor.x - wide.cursor.x, wide.advance, 1e-3) << "the text moves over";
    EXPECT_EQ(layout.characters[3].sprite->Name(), "square");

    DrawData d;
    text->PopulateDrawData(d);
    // Glyphs are drawn from the font's own texture, so the batch's texture tells sprite quads from
    // glyph quads. Two of each make the four quads in all.
    int spriteQuads = 0;
    for (const auto& batch : d.batches)
        if (batch.texture == layout.spriteSheet->GetSprite("wide")->Texture())
            spriteQuads += static_cast<int>(batch.quads.size());
    EXPECT_EQ(spriteQuads, 2);
    EXPECT_EQ(d.QuadCount(), 4u);

    // Without a sheet of its own the label takes the default one; with none at all the sprite is
    // left out and the text closes up.
    text->SetSpriteSheet(nullptr);
    // The sprite's entry stays in the list, so the indices of later characters do not shift; only
    // its picture, visibility and advance are gone.
    EXPECT_FALSE(text->Layout().characters[1].sprite);
    EXPECT_FALSE(text->Layout().characters[1].visible);
    EXPECT_EQ(text->Layout().characters[1].advance, 0);
    Text::SetDefaultSpriteSheet(TwoSpriteSheet());
    EXPECT_TRUE(text->Layout().characters[1].sprite);
    // The default sheet is static and would otherwise carry over into tests that run later in the
    // same process.
    Text::SetDefaultSpriteSheet(nullptr);
}

TEST_F(UiTextTest, ATagTheLabelCannotApplyIsNotDrawnAndIsLoggedOnce) {
    // Counts the log entries that contain the given text, so a message may say more around it
    // without breaking the test.
    auto count = [this](const std::string& part) {
        int n = 0;
        for (const auto& entry : log.Entries()) n += entry.message.find(part) != std::string::npos ? 1 : 0;
        return n;
    };
    auto* text = Make("<u>x</u> <sprite index=9>", {400, 100});
    text->SetSpriteSheet(TwoSpriteSheet());
    const auto& layout = text->Layout();
    std::u32string shown;
    for (const auto& c : layout.characters) shown.push_back(c.character);
    EXPECT_EQ(shown, U"x \uFFFC");
    EXPECT_FALSE(layout.characters[2].visible);
    // The second blank makes this a different text, so it is laid out again with the same two bad
    // tags, and the counts must still be one.
    text->SetText("<u>x</u>  <sprite index=9>");
    text->Layout();
    EXPECT_EQ(count("the tag <u> is not drawn"), 1);
    EXPECT_EQ(count("<sprite index=9> is not drawn: the sprite sheet \"icons\" has no such sprite"), 1);
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
    auto* text = Make("a few words that wrap", {120, 60});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(6);
    text->SetResizeTextMaxSize(60);
    const int size = text->Layout().fontSize;
    // The result has to lie strictly between the limits; at the upper limit, size + 1 would say
    // nothing about the search.
    ASSERT_GT(size, 6);
    ASSERT_LT(size, 60);
    // Lays out the label's current text at one fixed size, in a copy of its settings with best fit
    // off, so the label itself is unchanged. A size fits when no line was cut and no line is wider
    // than the 120 of the rect. The text is read at each call, so it also works after SetText.
    auto fits = [&](int s) {
        auto settings = text->GenerationSettings();
        settings.resizeTextForBestFit = false;
        settings.fontSize = s;
        const auto l = GenerateText(text->GetText(), settings, text->GetRectTransform()->GetRect());
        float widest = 0;
        for (const auto& line : l.lines) widest = std::max(widest, line.width);
        return l.lineCountBeforeTruncation == int(l.lines.size()) && widest <= 120.01f;
    };
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
    for (const auto& c : text->Layout().characters) EXPECT_EQ(c.fontSize, size);

    // One letter: the line height decides.
    text->SetText("x");
    const int letter = text->Layout().fontSize;
    EXPECT_TRUE(fits(letter));
    EXPECT_FALSE(fits(letter + 1));
    EXPECT_LE(LineHeight(letter), 60.01f);
    text->SetResizeTextMaxSize(30);
    // The upper limit wins over a larger size that would still fit in the rect.
    EXPECT_EQ(text->Layout().fontSize, 30);
    text->SetText(std::string(200, 'w'));
    EXPECT_EQ(text->Layout().fontSize, 6);  // nothing fits: the minimum
}

TEST_F(UiTextTest, PreferredSizeForAWidth) {
    auto* text = Make("aaa aaa aaa", {1000, 100});
    EXPECT_NEAR(text->PreferredWidth(), Width(U"aaa aaa aaa"), 1e-3);
    EXPECT_NEAR(text->PreferredHeight(), LineHeight(), 1e-3);
    // Room for one word and one unit to spare, so each of the three words gets its own line.
    const float narrow = Width(U"aaa") + 1;
    EXPECT_NEAR(text->GetPreferredHeight(narrow), 3 * LineHeight(), 1e-3);
    // The preferred width is that of the text on one line even when a narrower width is passed;
    // only the height follows the wrapping.
    EXPECT_EQ(text->GetPreferredSize(narrow).x, text->PreferredWidth());
    text->SetLineSpacing(2);
    EXPECT_NEAR(text->GetPreferredHeight(narrow), 6 * LineHeight(), 1e-3);
    // The rect's own width drives the preferred height.
    text->GetRectTransform()->SetSizeDelta({narrow, 10});
    // Three wrapped lines at double spacing. The rect's height of 10 does not limit the result,
    // only its width counts.
    EXPECT_NEAR(text->PreferredHeight(), 6 * LineHeight(), 1e-3);
    text->SetText("");
    EXPECT_EQ(text->PreferredWidth(), 0);
}

TEST_F(UiTextTest, AFitterSizesTheLabelToItsTextAfterEachChange) {
    auto* text = Make("aaa", {10, 10});
    auto* fitter = text->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The fitter's sizes are read only after a tick, here and after the text change below.
    engine.Tick(1.0 / 60);
    EXPECT_NEAR(text->GetRectTransform()->Size().x, Width(U"aaa"), 1e-3);
    EXPECT_NEAR(text->GetRectTransform()->Size().y, LineHeight(), 1e-3);
    text->SetText("aaa aaa\naaa");
    engine.Tick(1.0 / 60);
    EXPECT_NEAR(text->GetRectTransform()->Size().x, Width(U"aaa aaa"), 1e-3);
    EXPECT_NEAR(text->GetRectTransform()->Size().y, 2 * LineHeight(), 1e-3);
    // The width the fitter gives is exactly that of the longest line, and this must not make the
    // line wrap once more.
    EXPECT_EQ(text->Layout().lines.size(), 2u);
}

TEST_F(UiTextTest, PerCharacterDataAndGlyphQuads) {
    auto* text = Make("Hi \xc3\xa9!", {400, 100});
    text->GetRectTransform()->SetAnchoredPosition({10, 20});
    const auto& layout = text->Layout();
    ASSERT_EQ(layout.characters.size(), 5u);
    EXPECT_EQ(layout.characters[3].character, U'\u00e9');
    // Left edge of the 400 wide rect. The loop moves it by each advance, the blank's included, so
    // an error in one character shows up in those after it.
    float x = -200;
    for (const auto& c : layout.characters) {
        EXPECT_NEAR(c.cursor.x, x, 1e-3);
        EXPECT_FLOAT_EQ(c.baseline, layout.lines[0].baseline);
        x += c.advance;
    }
    EXPECT_FALSE(layout.characters[2].visible);  // the blank
    EXPECT_TRUE(layout.characters[0].visible);
    // 'H' stands on the baseline and reaches about a cap height above it.
    EXPECT_NEAR(layout.characters[0].bottomLeft.y, layout.characters[0].baseline, 1.01);
    EXPECT_GT(layout.characters[0].topRight.y - layout.characters[0].baseline, kSize * 0.6f);

    DrawData d;
    text->PopulateDrawData(d);
    // Five characters without the blank. The two bytes of U+00E9 make one character and one quad.
    ASSERT_EQ(d.QuadCount(), 4u);
    const auto& batch = d.batches[0];
    ASSERT_NE(batch.texture, nullptr);
    // The quad sits where the layout put the glyph, moved to the screen (centre 400, 300 + offset).
    const auto& q = batch.quads[0].vertices;
    // Half the screen width, 400, plus the label's offset of 10; for y it is 300 + 20. This holds
    // at a canvas scale of 1.
    EXPECT_NEAR(q[0].position.x, layout.characters[0].bottomLeft.x + 410, 1e-3);
    EXPECT_NEAR(q[0].position.y, layout.characters[0].bottomLeft.y + 320, 1e-3);
    // The atlas holds the glyph's coverage under its texture coordinates.
    const auto& page = *batch.texture;
    int covered = 0;
    // q[0] is the bottom left corner and has the larger v, so rows run from q[1] to q[0]; the
    // other way round the loop would be empty and count nothing. The low byte of a pixel is read
    // as coverage.
    for (int y = int(q[1].uv.y * float(page.Height())); y < int(q[0].uv.y * float(page.Height())); ++y)
        for (int px = int(q[0].uv.x * float(page.Width())); px < int(q[2].uv.x * float(page.Width())); ++px)
            covered += (page.GetPixel(px, y) & 0xff) > 128;
    EXPECT_GT(covered, 20);

    text->SetFontSize(0);
    EXPECT_TRUE(text->Layout().characters.empty());
}

TEST_F(UiTextTest, LabelsFollowTheCanvasScaleAndStyles) {
    auto* text = Make("Wide", {400, 100});
    const float plain = text->Layout().width;
    text->SetFontStyle(FontStyle::Bold);
    EXPECT_GT(text->Layout().width, plain);
    EXPECT_EQ(text->Layout().characters[0].style, FontStyle::Bold);
    EXPECT_TRUE(font->HasStyle(FontStyle::BoldAndItalic));
    EXPECT_EQ(ParseRichText("<i>x</i>")[0].italic, true);
    text->SetText("<i>x</i>");
    // The italic tag adds to the bold style still set on the label and does not replace it.
    EXPECT_EQ(text->Layout().characters[0].style, FontStyle::BoldAndItalic);

    // At twice the scale the label keeps its size in canvas units, glyphs drawn at double resolution.
    text->SetFontStyle(FontStyle::Normal);
    text->SetText("Wide");
    canvasRect->GetGameObject()->GetComponent<Canvas>()->SetScaleFactor(2);
    // Glyph metrics at double resolution need not be exactly twice the plain ones, hence the five
    // percent.
    EXPECT_NEAR(text->Layout().width, plain, plain * 0.05f);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// A character the monospaced face lacks and the proportional one has.
char32_t OnlyInSans(const Font& mono, const Font& sans) {
    // The range ends below U+3000, so Utf8 needs at most three bytes and no surrogate can come up.
    // Zero means no such character, which the caller has to check.
    for (char32_t c = 0x100; c < 0x3000; ++c)
        if (!mono.HasCharacter(c) && sans.HasCharacter(c)) return c;
    return 0;
}

// Handles U+0080 to U+FFFF only; an ASCII character would wrongly get two bytes. U+0100 becomes C4
// 80, since 0x100 >> 6 is 4 and the low six bits are 0.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
    }
    out += char(0x80 | (c & 0x3F));
    return out;
}

class FallbackFontTest : public UiTextTest {
protected:
    // Fallback fonts are shared by all fonts in the process. Clearing them in the destructor also
    // covers a test that an ASSERT ends early.
    ~FallbackFontTest() override { Font::ClearFallbackFonts(); }
};

TEST_F(FallbackFontTest, ACharacterTheFontLacksIsDrawnWithTheFirstFallbackThatHasIt) {
    auto mono = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // Picked with the default font, while the fallback is loaded from a file further down, so both
    // must have the character for the test to hold.
    const char32_t rare = OnlyInSans(*mono, *font);
    ASSERT_NE(rare, 0u);
    Text* label = Make("a" + Utf8(rare), {400, 100});
    label->SetFont(mono);
    ASSERT_EQ(label->Layout().characters.size(), 2u);
    EXPECT_EQ(label->Layout().characters[1].font, mono.get()) << "no fallback yet: the missing glyph";

    const std::string bytes = corvane::testing::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto remote = Font::FromBytes(bytes, "Remote");
    Font::AddFallbackFont(remote);
    const auto& layout = label->Layout();  // laid out again without any change of its own
    // The fallback serves single characters: "a" stays with the label's own font, although the
    // fallback could draw it too.
    EXPECT_EQ(layout.characters[0].font, mono.get());
    EXPECT_EQ(layout.characters[1].font, remote.get());
    EXPECT_TRUE(layout.characters[1].visible);
    DrawData data;
    label->PopulateDrawData(data);
    EXPECT_EQ(data.QuadCount(), 2u);
}

TEST(FontFromBytes, RefusesBytesThatAreNoFont) {
    EXPECT_THROW(Font::FromBytes("not a font", "junk"), FontError);
}

}  // namespace
}  // namespace engine::ui
