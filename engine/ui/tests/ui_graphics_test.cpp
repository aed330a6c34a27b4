// Images, raw images, sprites, atlases, textures and the generated placeholder art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/tests/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "testing/temp_dir.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

// The packed value holds red in the top byte and alpha in the lowest, so the default is opaque
// white. Tests that look only at sizes and texture coordinates can leave it out.
std::shared_ptr<Texture2D> SolidTexture(int w, int h, std::uint32_t rgba = 0xffffffff) {
    auto t = std::make_shared<Texture2D>(w, h, "test");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, rgba);
    return t;
}

// The result is twice the signed area of triangle o, a, b, positive when b lies to the left of the
// direction from o to a. For o (0, 0), a (4, 0), b (0, 2) it is 4 * 2 - 0 = 8, so the area is 4.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The point is outside when it lies left of one edge and right of another. Testing for mixed signs
// rather than for one sign accepts either winding, and a point exactly on an edge counts as
// inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // The area test drops collapsed triangles. With all three corners at one spot, every cross
    // product is zero for any p, and without this test such a triangle would seem to cover the
    // whole screen.
    return !(neg && pos) && std::abs(Cross(a, b, c)) > 1e-6f;
}

// Whether any quad covers the screen point (as the triangles a backend draws).
bool Covered(const DrawData& d, Vector2 p) {
    for (const auto& b : d.batches)
        for (const auto& q : b.quads) {
            const auto& v = q.vertices;
            // The quad is split along the diagonal from vertex 0 to vertex 2. Area uses the same
            // split, so both helpers measure the same shape.
            if (InTriangle(p, v[0].position, v[1].position, v[2].position) ||
                InTriangle(p, v[0].position, v[2].position, v[3].position))
                return true;
        }
    return false;
}

// Quads are added up one by one, so overlapping ones count twice. A total equal to the expected
// rect therefore speaks against overlaps as well as gaps.
float Area(const DrawData& d) {
    float area = 0;
    for (const auto& b : d.batches)
        for (const auto& q : b.quads) {
            const auto& v = q.vertices;
            // The order bottom-left, top-left, top-right, bottom-right runs clockwise with y up,
            // which makes the cross products negative, hence the absolute values. A 100 x 50 quad
            // gives 2500 + 2500 = 5000.
            area += std::abs(Cross(v[0].position, v[1].position, v[2].position)) / 2 +
                    std::abs(Cross(v[0].position, v[2].position, v[3].position)) / 2;
        }
    return area;
}

// The pointers lead into d's own batches, so they hold only while d is alive and unchanged. Do not
// pass a temporary and keep the result.
std::vector<const DrawQuad*> Quads(const DrawData& d) {
    std::vector<const DrawQuad*> out;
    for (const auto& b : d.batches)
        for (const auto& q : b.quads) out.push_back(&q);
    return out;
}

// An 800 x 600 screen with one root canvas at scale 1.
class UiGraphicsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        canvasRect = RectTransform::Create("Canvas");
        canvas = canvasRect->GetGameObject()->AddComponent<Canvas>();
    }
    // SpriteResources is reached through static calls and outlives a single test. Clearing it
    // keeps atlases loaded by one test from answering lookups in the next.
    void TearDown() override { SpriteResources::Clear(); }

    // A child rect of this size centred on the screen (400, 300).
    template <class G>
    G* Make(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto* rt = RectTransform::Create("graphic", canvasRect->GetGameObject());
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        // The anchored position places the pivot, so it is shifted by the pivot's distance from
        // the middle to keep the rect centred. Size 100 x 100 with pivot (0.5, 0) gives (0, -50):
        // the bottom edge lands at y = 250 and the centre stays at 300.
        rt->SetAnchoredPosition({(pivot.x - 0.5f) * size.x, (pivot.y - 0.5f) * size.y});
        return rt->GetGameObject()->AddComponent<G>();
    }

    // This asks a single graphic for its quads and leaves out both the canvas update and
    // BuildDrawData. Tests about clipping, group alpha or drawing order have to go through those
    // instead.
    static DrawData Draw(const Graphic& g) {
        DrawData d;
        g.PopulateDrawData(d);
        return d;
    }

    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiGraphicsTest, SimpleImageCoversItsRectWithTheSpriteRegion) {
    auto texture = SolidTexture(200, 100);
    auto* image = Make<Image>({100, 50});
    image->SetColor({1, 0, 0, 0.5f});

    // With no sprite set the image still draws one quad, without a texture. A 100 x 50 rect around
    // (400, 300) spans 350..450 by 275..325, with vertex 0 at the bottom-left and vertex 2 at the
    // top-right.
    DrawData plain = Draw(*image);
    ASSERT_EQ(plain.QuadCount(), 1u);
    EXPECT_EQ(plain.batches[0].texture, nullptr);
    const auto& pv = plain.batches[0].quads[0].vertices;
    EXPECT_EQ(pv[0].position, (Vector2{350, 275}));
    EXPECT_EQ(pv[2].position, (Vector2{450, 325}));
    EXPECT_EQ(pv[1].color, (Color{1, 0, 0, 0.5f}));

    // A sprite of the right half, lower half of the texture (v runs down).
    image->SetSprite(Sprite::Create(texture, Rect{100, 50, 100, 50}));
    // The region starts at 100 of 200 across and 50 of 100 down, so u and v both run from 0.5 to
    // 1. Because v grows downwards, the bottom vertices carry the larger v.
    DrawData d = Draw(*image);
    ASSERT_EQ(d.QuadCount(), 1u);
    EXPECT_EQ(d.batches[0].texture, texture);
    const auto& v = d.batches[0].quads[0].vertices;
    EXPECT_EQ(v[0].uv, (Vector2{0.5f, 1.0f}));  // bottom-left
    EXPECT_EQ(v[1].uv, (Vector2{0.5f, 0.5f}));  // top-left
    EXPECT_EQ(v[2].uv, (Vector2{1.0f, 0.5f}));
    EXPECT_EQ(v[3].uv, (Vector2{1.0f, 1.0f}));

    EXPECT_FLOAT_EQ(image->PreferredWidth(), 100);
    EXPECT_FLOAT_EQ(image->PreferredHeight(), 50);
    // The new sprite differs in size from the current 100 x 50 rect, so the check below can pass
    // only if SetNativeSize really resized it.
    image->SetSprite(Sprite::Create(texture, Rect{0, 0, 64, 32}));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), (Vector2{64, 32}));

    // A rotated rect turns the quad with it.
    image->GetRectTransform()->localRotation = 90;
    // The rect is now 64 x 32, and a quarter turn makes it reach 16 sideways and 32 up and down. A
    // point 30 above the centre is therefore inside and one 30 to the right is outside; unturned,
    // the answers would be swapped.
    const auto turned = Draw(*image);
    EXPECT_TRUE(Covered(turned, {400, 300 + 30}));
    EXPECT_FALSE(Covered(turned, {400 + 30, 300}));
}

TEST_F(UiGraphicsTest, SlicedImageKeepsBordersAndStretchesTheMiddle) {
    // 40 x 40 sprite, borders left 10, bottom 5, right 15, top 20.
    auto texture = SolidTexture(40, 40);
    auto* image = Make<Image>({200, 100});
    image->SetSprite(
        Sprite::Create(texture, Rect{0, 0, 40, 40}, {0.5f, 0.5f}, 100, SpriteBorder{10, 5, 15, 20}));
    image->SetType(Image::Type::Sliced);

    // Collects the distinct x or y positions of the vertices in rising order. The set compares
    // floats exactly, so neighbouring cells must compute their shared edge to the same value or an
    // extra entry shows up.
    auto edges = [](const DrawData& d, bool xAxis) {
        std::set<float> s;
        for (auto* q : Quads(d))
            for (auto& v : q->vertices) s.insert(xAxis ? v.position.x : v.position.y);
        return std::vector<float>(s.begin(), s.end());
    };
    auto uvEdges = [](const DrawData& d, bool uAxis) {
        std::set<float> s;
        for (auto* q : Quads(d))
            for (auto& v : q->vertices) s.insert(uAxis ? v.uv.x : v.uv.y);
        return std::vector<float>(s.begin(), s.end());
    };

    DrawData d = Draw(*image);
    // Three columns by three rows make nine quads. Across, the rect spans 300..500, so the cuts
    // fall at 300 + 10 and 500 - 15; upwards it spans 250..350, with cuts at 250 + 5 and 350 - 20.
    EXPECT_EQ(d.QuadCount(), 9u);
    EXPECT_EQ(edges(d, true), (std::vector<float>{300, 310, 485, 500}));
    EXPECT_EQ(edges(d, false), (std::vector<float>{250, 255, 330, 350}));
    // Texture cuts are fractions of the 40-pixel sprite: 10 / 40 = 0.25 and 25 / 40 = 0.625
    // across. Down the sprite the top border comes first, at 20 / 40 = 0.5, and the bottom one
    // starts at 35 / 40 = 0.875.
    EXPECT_EQ(uvEdges(d, true), (std::vector<float>{0, 0.25f, 0.625f, 1}));
    EXPECT_EQ(uvEdges(d, false), (std::vector<float>{0, 0.5f, 0.875f, 1}));
    EXPECT_FLOAT_EQ(Area(d), 200 * 100);
    // A sliced image prefers the size at which its borders just fit: 10 + 15 across and 5 + 20
    // upwards. The sprite's own 40 x 40 does not count here.
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 25);
    EXPECT_FLOAT_EQ(image->PreferredHeight(), 25);

    // Only the middle cell, 310..485 by 255..330, goes away. The point (400, 300) lies in that
    // hole, while (305, 300) is in the left border column.
    image->SetFillCenter(false);
    d = Draw(*image);
    EXPECT_EQ(d.QuadCount(), 8u);
    EXPECT_FALSE(Covered(d, {400, 300}));
    EXPECT_TRUE(Covered(d, {305, 300}));

    // Narrower than its borders: they shrink in proportion (10:15 of 20) and never cross.
    image->SetFillCenter(true);
    image->GetRectTransform()->SetSizeDelta({20, 100});
    // The borders need 25 but have 20, so both scale by 0.8 to 8 and 12 and meet at 398. The
    // middle column has no width left and yields no quads, which leaves two columns of three rows.
    d = Draw(*image);
    EXPECT_EQ(edges(d, true), (std::vector<float>{390, 398, 410}));
    EXPECT_EQ(d.QuadCount(), 6u);

    // A sprite without borders draws simple.
    image->SetSprite(Sprite::Create(texture));
    // The type is still Sliced at this point, so the single quad comes from the missing borders
    // and not from a change of type.
    EXPECT_EQ(Draw(*image).QuadCount(), 1u);
}

TEST_F(UiGraphicsTest, LinearFillsCutTheRectAndItsTexture) {
    auto texture = SolidTexture(100, 100);
    auto* image = Make<Image>({100, 100});  // screen 350..450 x 250..350
    image->SetSprite(Sprite::Create(texture));
    image->SetType(Image::Type::Filled);

    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect covered;  // screen
        Vector2 uvTopLeft, uvBottomRight;
    };
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. The sprite
    // covers its whole texture, so the cut is the same fraction in both: a vertical fill of 0.4
    // from the bottom shows y 250..290 and v 0.6..1.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {350, 250, 25, 100}, {0, 0}, {0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {425, 250, 25, 100}, {0.75f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, 0, 0.4f, {350, 250, 100, 40}, {0, 0.6f}, {1, 1}},
        {Image::FillMethod::Vertical, 1, 0.4f, {350, 310, 100, 40}, {0, 0}, {1, 0.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        DrawData d = Draw(*image);
        ASSERT_EQ(d.QuadCount(), 1u);
        const auto& v = d.batches[0].quads[0].vertices;
        // Vertices 0 and 2 are the lowest and highest corners on screen, while vertices 1 and 3
        // hold the smallest and largest texture coordinates, because v runs against y.
        EXPECT_NEAR(v[0].position.x, c.covered.XMin(), 1e-3);
        EXPECT_NEAR(v[0].position.y, c.covered.YMin(), 1e-3);
        EXPECT_NEAR(v[2].position.x, c.covered.XMax(), 1e-3);
        EXPECT_NEAR(v[2].position.y, c.covered.YMax(), 1e-3);
        EXPECT_NEAR(v[1].uv.x, c.uvTopLeft.x, 1e-6);
        EXPECT_NEAR(v[1].uv.y, c.uvTopLeft.y, 1e-6);
        EXPECT_NEAR(v[3].uv.x, c.uvBottomRight.x, 1e-6);
        EXPECT_NEAR(v[3].uv.y, c.uvBottomRight.y, 1e-6);
    }

    // This amount would leave a strip 0.05 pixels wide. The image draws nothing at all rather than
    // a sliver.
    image->SetFillAmount(0.0005f);
    EXPECT_EQ(Draw(*image).QuadCount(), 0u);
    image->SetFillAmount(7);  // clamped
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    EXPECT_FLOAT_EQ(Area(Draw(*image)), 100 * 100);
}

TEST_F(UiGraphicsTest, RadialFillsSweepFromTheirOrigin) {
    auto* image = Make<Image>({100, 100});  // screen 350..450 x 250..350, centre (400, 300)
    image->SetType(Image::Type::Filled);

    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Area equals the amount only at well-chosen angles in a square. An eighth turn from the
        // centre cuts a triangle of 50 * 50 / 2 = 1250, which is 0.125 of 10000, but a tenth of a
        // turn would cover only about 908. A new case with another amount needs its own fraction.
        float areaFraction;
        Vector2 inside, outside;  // screen points
    };
    using M = Image::FillMethod;
    // In the one-eighth case the sweep goes 45 degrees clockwise from straight up. Point (410,
    // 345) is about 13 degrees from the top and so inside; (440, 310) is about 76 degrees and
    // outside. Three quarters clockwise from the right pass the bottom and the left, leaving the
    // upper-right quadrant empty.
    const Case cases[] = {
        // From the top like a clock hand: a quarter is the upper-right quadrant.
        {M::Radial360, int(Image::Origin360::Top), true, 0.25f, 0.25f, {425, 325}, {375, 325}},
        {M::Radial360, int(Image::Origin360::Top), false, 0.25f, 0.25f, {375, 325}, {425, 325}},
        {M::Radial360, int(Image::Origin360::Bottom), true, 0.5f, 0.5f, {375, 300}, {425, 300}},
        {M::Radial360, int(Image::Origin360::Top), true, 0.125f, 0.125f, {410, 345}, {440, 310}},
        {M::Radial360, int(Image::Origin360::Right), true, 0.75f, 0.75f, {375, 325}, {425, 325}},
        // From the bottom-left corner, clockwise from its left edge: the upper-left triangle.
        {M::Radial90, int(Image::Origin90::BottomLeft), true, 0.5f, 0.5f, {360, 340}, {440, 260}},
        {M::Radial90, int(Image::Origin90::BottomLeft), false, 0.5f, 0.5f, {440, 260}, {360, 340}},
        {M::Radial90, int(Image::Origin90::TopRight), true, 0.5f, 0.5f, {440, 260}, {360, 340}},
        // From the bottom edge, clockwise from the left: the left half.
        {M::Radial180, int(Image::Origin180::Bottom), true, 0.5f, 0.5f, {375, 300}, {425, 300}},
        {M::Radial180, int(Image::Origin180::Left), false, 0.5f, 0.5f, {400, 275}, {400, 325}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.method) << "/" << c.origin << "/" << c.clockwise << "/" << c.amount);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        DrawData d = Draw(*image);
        // The area shows how much is filled but not which part, since a clockwise and a
        // counter-clockwise sweep of one amount cover the same area. The two points below settle
        // the direction and the origin.
        EXPECT_NEAR(Area(d), c.areaFraction * 100 * 100, 1);
        EXPECT_TRUE(Covered(d, c.inside));
        EXPECT_FALSE(Covered(d, c.outside));
    }
}

TEST_F(UiGraphicsTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    auto texture = SolidTexture(100, 100);
    struct Case {
        Vector2 sprite, rect, pivot;
        Rect drawn;  // local to the pivot
    };
    // The sprite is scaled to the largest size that fits, and the spare room is shared out by the
    // pivot. A 100 x 50 sprite in a 100 x 100 rect leaves 50 units of height: pivot y 0.5 starts
    // it at -25, pivot 0 at 0 and pivot 1 at -50.
    const Case cases[] = {
        {{100, 50}, {100, 100}, {0.5f, 0.5f}, {-50, -25, 100, 50}},
        {{100, 50}, {100, 100}, {0.5f, 0.0f}, {-50, 0, 100, 50}},
        {{100, 50}, {100, 100}, {0.5f, 1.0f}, {-50, -50, 100, 50}},
        {{25, 100}, {200, 100}, {0.5f, 0.5f}, {-12.5f, -50, 25, 100}},
        {{25, 100}, {200, 100}, {0.0f, 0.5f}, {0, -50, 25, 100}},
    };
    for (const auto& c : cases) {
        auto* image = Make<Image>(c.rect, c.pivot);
        image->SetSprite(Sprite::Create(texture, Rect{0, 0, c.sprite.x, c.sprite.y}));
        image->SetPreserveAspect(true);
        EXPECT_EQ(image->DrawingRect(), c.drawn);
        image->SetType(Image::Type::Filled);
        // A filled image keeps the aspect too: the area is that of the fitted rect, for example 25
        // * 100 and not 200 * 100.
        EXPECT_NEAR(Area(Draw(*image)), c.drawn.width * c.drawn.height, 0.01);
        // Sliced images always fill their rect.
        image->SetType(Image::Type::Sliced);
        EXPECT_NEAR(Area(Draw(*image)), c.rect.x * c.rect.y, 0.01);
    }
}

TEST_F(UiGraphicsTest, RawImageShowsItsUvRect) {
    auto texture = SolidTexture(64, 32);
    auto* raw = Make<RawImage>({10, 10});
    raw->SetTexture(texture);
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.5f});
    // The native size is the texture size times the shown part, 64 * 0.5 by 32 * 0.5, so the
    // texture and the uv rect are set first. Around (400, 300) that puts the bottom-left corner at
    // (384, 292).
    raw->SetNativeSize();
    EXPECT_EQ(raw->GetRectTransform()->Size(), (Vector2{32, 16}));
    DrawData d = Draw(*raw);
    ASSERT_EQ(d.QuadCount(), 1u);
    EXPECT_EQ(d.batches[0].texture, texture);
    const auto& v = d.batches[0].quads[0].vertices;
    EXPECT_EQ(v[1].uv, (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(v[3].uv, (Vector2{0.75f, 1.0f}));
    EXPECT_EQ(v[0].position, (Vector2{384, 292}));
}

TEST_F(UiGraphicsTest, FrameDrawDataCarriesAlphaClipAndBatches) {
    auto texture = SolidTexture(8, 8);
    auto sprite = Sprite::Create(texture);
    auto* back = Make<Image>({400, 400});
    back->SetSprite(sprite);
    auto* panelRect = RectTransform::Create("panel", canvasRect->GetGameObject());
    panelRect->SetSizeDelta({100, 100});
    panelRect->GetGameObject()->AddComponent<RectMask2D>();
    panelRect->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = RectTransform::Create("inner", panelRect->GetGameObject());
    inner->SetSizeDelta({300, 300});
    auto* clipped = inner->GetGameObject()->AddComponent<Image>();
    clipped->SetSprite(sprite);
    // Made after the panel, this image is a later sibling and draws after it. It shows that the
    // clip and the group's alpha end with the panel's children.
    auto* last = Make<Image>({10, 10});
    last->SetSprite(sprite);

    // The canvases are brought up to date first, and then BuildDrawData turns their draw list into
    // batches. Unlike Draw, this path carries what parents add, here the mask's rect and the
    // group's alpha.
    Canvas::ForceUpdateCanvases();
    const DrawData frame = BuildDrawData(Canvas::DrawList());
    ASSERT_EQ(frame.batches.size(), 3u);  // same texture, but the clip splits the run
    EXPECT_FALSE(frame.batches[0].clipped);
    EXPECT_TRUE(frame.batches[1].clipped);
    EXPECT_EQ(frame.batches[1].clipRect, (Rect{350, 250, 100, 100}));
    // The image's own alpha of 1 is multiplied by the group's 0.5. The image behind the panel is
    // outside the group and keeps 1.
    EXPECT_FLOAT_EQ(frame.batches[1].quads[0].vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(frame.batches[0].quads[0].vertices[0].color.a, 1);
    EXPECT_FALSE(frame.batches[2].clipped);
    EXPECT_EQ(frame.batches[2].quads[0].vertices[0].position, (Vector2{395, 295}));
}

TEST_F(UiGraphicsTest, SceneSpritesDrawAtTheirTransformInSortingOrderAndTakeNoPointer) {
    // A plain object under the canvas, scaled 10 and turned a quarter: units become 10 pixels.
    auto* level = GameObject::Create("level", canvasRect->GetGameObject());
    level->GetTransform()->localScale = {10, 10, 1};
    auto* front = GameObject::Create("front", level)->AddComponent<SpriteRenderer>();
    front->SetSize({4, 2});
    front->SetColor({1, 0, 0, 1});
    front->SetSortingOrder(5);
    auto* backObject = GameObject::Create("back", level);
    backObject->GetTransform()->localPosition = {3, 0, 0};
    backObject->GetTransform()->localRotation = 90;
    auto* back = backObject->AddComponent<SpriteRenderer>();
    back->SetSize({4, 2});
    back->SetAlpha(0.5f);
    auto* hidden = GameObject::Create("hidden", level)->AddComponent<SpriteRenderer>();
    hidden->SetAlpha(0);
    EXPECT_EQ(dynamic_cast<RectTransform*>(front->GetTransform()), nullptr) << "no rectangle is forced on it";

    Canvas::ForceUpdateCanvases();
    const DrawData frame = BuildDrawData(Canvas::DrawList());
    ASSERT_EQ(frame.QuadCount(), 2u) << "a clear sprite draws nothing";
    // The back sprite was created after the front one, yet it comes first because its order stays
    // at 0 against 5. Its alpha of 0.5 is what identifies it below. Both quads share one batch, as
    // neither has a texture or a clip.
    const auto& first = frame.batches[0].quads[0].vertices;  // order 0 under order 5
    const auto& second = frame.batches[0].quads[1].vertices;
    EXPECT_FLOAT_EQ(first[0].color.a, 0.5f);
    EXPECT_EQ(second[0].color, (Color{1, 0, 0, 1}));
    // The canvas's centre (400, 300); the front one spans 40 x 20 pixels around it.
    EXPECT_EQ(second[0].position, (Vector2{380, 290}));
    EXPECT_EQ(second[2].position, (Vector2{420, 310}));
    // The turned one, 30 pixels right, stands 20 wide and 40 high.
    EXPECT_NEAR(first[0].position.x, 440, 1e-3);
    // Vertex 0 remains the sprite's own bottom-left corner after turning. Its offset (-20, -10)
    // becomes (10, -20) after a quarter turn counter-clockwise, and added to the centre (430, 300)
    // that gives (440, 280). Vertex 2 goes from (20, 10) to (-10, 20) in the same way.
    EXPECT_NEAR(first[0].position.y, 280, 1e-3);
    EXPECT_NEAR(first[2].position.x, 420, 1e-3);
    EXPECT_NEAR(first[2].position.y, 320, 1e-3);
    // The point is the middle of the front sprite, so the refusal is not a matter of missing it.
    EXPECT_FALSE(front->Raycast({400, 300}));
}

// The layer goes first, as for canvases: a sprite on a later layer draws over every sprite of an
// earlier one whatever their orders; an unknown layer sorts as "Default".
TEST_F(UiGraphicsTest, SceneSpritesSortByTheirLayerThenTheirOrder) {
    // The position in this list is the sorting rank, so "Ui" lies above "Default".
    Canvas::SetSortingLayers({"Default", "Ui"});
    auto* level = GameObject::Create("level", canvasRect->GetGameObject());
    struct Case {
        const char* name;
        const char* layer;
        int order;
        // Serves as a tag: the red value travels unchanged into the vertices and tells which
        // sprite a quad came from.
        float red;
    };
    const Case cases[] = {{"ui low", "Ui", -5, 0.1f},
                          {"default high", "Default", 50, 0.2f},
                          {"unknown", "NoSuchLayer", 10, 0.3f},
                          {"ui high", "Ui", 1, 0.4f}};
    for (const Case& c : cases) {
        auto* sprite = GameObject::Create(c.name, level)->AddComponent<SpriteRenderer>();
        sprite->SetColor({c.red, 0, 0, 1});
        sprite->SetSortingLayerName(c.layer);
        sprite->SetSortingOrder(c.order);
    }
    Canvas::ForceUpdateCanvases();
    const DrawData frame = BuildDrawData(Canvas::DrawList());
    std::vector<float> drawn;
    for (const auto& batch : frame.batches)
        for (const auto& quad : batch.quads) drawn.push_back(quad.vertices[0].color.r);
    // On "Default", the unknown layer's order 10 comes before 50, giving 0.3 and 0.2. "Ui" follows
    // with -5 and then 1, giving 0.1 and 0.4, so even order -5 draws over order 50 of the lower
    // layer.
    EXPECT_EQ(drawn, (std::vector<float>{0.3f, 0.2f, 0.1f, 0.4f}));
}

// --- sprites, atlases and textures

TEST(UiSpriteTest, RejectsRectsAndBordersThatDoNotFit) {
    auto texture = SolidTexture(32, 16);
    // One pixel too many is enough to be refused: 16 + 17 = 33 on a texture 32 wide. An empty rect
    // is refused as well.
    EXPECT_THROW(Sprite::Create(texture, Rect{16, 0, 17, 16}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(texture, Rect{0, 0, 0, 16}), std::invalid_argument);
    // Each border alone would fit, but the left and right ones together take 40 of the 32 pixels.
    EXPECT_THROW(Sprite::Create(texture, Rect{0, 0, 32, 16}, {0.5f, 0.5f}, 100, SpriteBorder{20, 0, 20, 0}),
                 std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr, Rect{0, 0, 1, 1}), std::invalid_argument);
    auto s = Sprite::Create(texture, Rect{8, 4, 16, 8}, {0, 1}, 50, SpriteBorder{1, 2, 3, 4}, "s");
    // The rect runs from 8 to 24 of 32 across and from 4 to 12 of 16 down, so both axes go from
    // 0.25 to 0.75.
    EXPECT_EQ(s->UvTopLeft(), (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(s->UvBottomRight(), (Vector2{0.75f, 0.75f}));
    EXPECT_TRUE(s->HasBorder());
}

// Gives each test a temporary folder holding a 64 x 32 opaque white sheet.png. The tests write
// their atlas files beside it, so rects must fit that sheet unless a refusal is wanted.
class UiAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> px(64 * 32 * 4, 255);
        WritePngFile(dir / "sheet.png", 64, 32, px);
    }
    void TearDown() override { SpriteResources::Clear(); }
    void Write(const std::string& name, const std::string& text) { temp.Write(name, text); }

    corvane::testing::TempDir temp{"ui-atlas"};
    // A reference to temp's path, so it must stay declared after temp: members are initialised in
    // the order of declaration.
    const fs::path& dir = temp.Path();
};

TEST_F(UiAtlasTest, FindsSpritesByNameInAtlasesAndResources) {
    Write("ui.json", R"({"name": "ui", "texture": "sheet.png", "sprites": [
        {"name": "button", "rect": [0, 0, 32, 16], "border": [4, 5, 6, 7]},
        {"name": "icon", "rect": [32, 0, 32, 32], "pivot": [0, 1]}]})");
    Write("more.json", R"({"name": "more", "texture": "sheet.png", "sprites": [
        {"name": "icon", "rect": [0, 16, 16, 16]}, {"name": "dot", "rect": [0, 0, 1, 1]}]})");
    Write("atlases.json", R"({"atlases": ["ui.json", "more.json"]})");

    auto atlas = SpriteAtlas::Load(dir / "ui.json");
    EXPECT_EQ(atlas->Name(), "ui");
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    auto button = atlas->GetSprite("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRect(), (Rect{0, 0, 32, 16}));
    EXPECT_EQ(button->Border(), (SpriteBorder{4, 5, 6, 7}));
    EXPECT_EQ(atlas->GetSprite("icon")->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_EQ(button->Texture(), atlas->GetSprite("icon")->Texture());  // one texture per atlas

    // Reads the atlases named in atlases.json, in that order. A bare sprite name is answered by
    // the first atlas that has it, so "icon" is the one at x = 32 from ui.json and not the one at
    // x = 0 from more.json.
    SpriteResources::LoadAtlases(dir);
    EXPECT_EQ(SpriteResources::GetSprite("icon")->GetRect().x, 32);  // first atlas first
    EXPECT_EQ(SpriteResources::GetSprite("more/icon")->GetRect().x, 0);
    EXPECT_NE(SpriteResources::GetSprite("dot"), nullptr);
    // A name with an atlas in front is looked up in that atlas alone. Although "dot" exists in
    // "more", it is not found through "ui", and an unknown atlas gives null rather than an error.
    EXPECT_EQ(SpriteResources::GetSprite("ui/dot"), nullptr);
    EXPECT_EQ(SpriteResources::GetSprite("nope/icon"), nullptr);
}

TEST_F(UiAtlasTest, ABrokenAtlasIsAClearErrorAndAddsNothing) {
    Write("good.json",
          R"({"name": "good", "texture": "sheet.png", "sprites": [{"name": "a", "rect": [0, 0, 8, 8]}]})");
    // A texture beside the index that is a link to a picture elsewhere.
    const corvane::testing::TempDir elsewhere{"ui-atlas-elsewhere"};
    WritePngFile(elsewhere / "sheet.png", 64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
    // The link has a plain file name, so the rule on names does not stop it. It is refused for
    // where it leads.
    fs::create_symlink(elsewhere / "sheet.png", dir / "linked.png");
    // Each entry pairs the text of bad.json with words the error must contain, which ties every
    // refusal to its own cause. The rect case, for instance, ends at 60 + 8 = 68 on a sheet 64
    // wide.
    const std::pair<const char*, const char*> broken[] = {
        {"not json", "not a JSON object"},
        {R"({"name": "b", "texture": "../sheet.png", "sprites": []})", "not a plain file name"},
        {R"({"name": "b", "texture": "/etc/passwd", "sprites": []})", "not a plain file name"},
        {R"({"name": "b", "texture": "missing.png", "sprites": []})", "cannot open"},
        {R"({"name": "b", "texture": "linked.png", "sprites": []})", "lies outside the atlas's folder"},
        {R"({"name": "b", "texture": "good.json", "sprites": []})", "cannot decode"},
        {R"({"name": "b", "texture": "sheet.png", "sprites": [{"name": "x", "rect": [60, 0, 8, 8]}]})",
         "outside"},
        {R"({"name": "b", "texture": "sheet.png", "sprites": [{"name": "x", "rect": [0, 0, 8]}]})",
         "4 numbers"},
        {R"({"name": "b", "texture": "sheet.png", "sprites": [{"name": "x", "rect": [0, 0, 8, 8]},
            {"name": "x", "rect": [0, 0, 8, 8]}]})",
         "two sprites"},
        {R"({"texture": "sheet.png", "sprites": []})", "needs a \"name\""},
    };
    for (const auto& [text, why] : broken) {
        SCOPED_TRACE(text);
        Write("bad.json", text);
        // The good atlas is listed first on purpose. It can be read without trouble before the bad
        // one fails, so finding it absent afterwards shows that a load adds either everything or
        // nothing.
        Write("atlases.json", R"({"atlases": ["good.json", "bad.json"]})");
        try {
            SpriteResources::LoadAtlases(dir);
            ADD_FAILURE() << "loaded";
        } catch (const SpriteAtlasError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
            // The message must also name the file at fault, since one index can list many atlases.
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
        EXPECT_EQ(SpriteResources::GetAtlas("good"), nullptr);
    }
    Write("atlases.json", R"({"atlases": ["../good.json"]})");
    EXPECT_THROW(SpriteResources::LoadAtlases(dir), SpriteAtlasError);
}

TEST_F(UiAtlasTest, PngFilesRoundTripAndFailedWritesKeepTheOldFile) {
    std::vector<std::uint8_t> px(3 * 2 * 4);
    // The last byte is 23 * 11 = 253, so no value wraps and all 24 bytes differ. A swapped
    // channel, pixel or row would therefore show up in the comparison.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 11);
    WritePngFile(dir / "p.png", 3, 2, px);
    auto t = Texture2D::LoadPng(dir / "p.png");
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->Pixels(), px);
    // Pixel (1, 0) is made of bytes 4 to 7, which are 44, 55, 66 and 77, or 2c, 37, 42 and 4d in
    // hex. The first byte, red, ends up highest in the packed value.
    EXPECT_EQ(t->GetPixel(1, 0), 0x2c37424du);

    // Bad data is refused before anything is written.
    EXPECT_THROW(WritePngFile(dir / "p.png", 4, 2, px), TextureError);
    // A 4 x 2 picture needs 32 bytes and px has 24, so the write above was refused. Reading the
    // earlier picture back shows that the file was left as it was.
    EXPECT_EQ(Texture2D::LoadPng(dir / "p.png")->Pixels(), px);
    EXPECT_THROW(WritePngFile(dir / "no_such_dir" / "p.png", 3, 2, px), TextureError);

    Write("broken.png", "\x89PNG broken");
    EXPECT_THROW(Texture2D::LoadPng(dir / "broken.png"), TextureError);
    EXPECT_THROW(Texture2D::LoadPng(dir / "absent.png"), TextureError);

    // The version grows when a pixel is set, so code that remembers the old number can tell that
    // the contents have changed.
    const auto version = t->Version();
    t->SetPixel(0, 0, 0x11223344);
    EXPECT_GT(t->Version(), version);
    // The width is 3, so the valid columns are 0 to 2. A column past the edge throws instead of
    // running on into the next row.
    EXPECT_THROW(t->SetPixel(3, 0, 0), std::out_of_range);
}

TEST(UiPlaceholderArtTest, GeneratedAtlasesLoadWithEveryTileFace) {
    const fs::path art = AppPaths::ContentPath() / "PlaceholderArt";
    SpriteResources::LoadAtlases(art);
    for (const char* name :
         {"tile_bg", "tile_apple", "tile_hat", "tile_coin", "blocker_box_closed", "blocker_box_open",
          "skill_bomb", "debuff_ice", "white", "frame_panel", "button_green", "icon_coin"})
        EXPECT_NE(SpriteResources::GetSprite(name), nullptr) << name;
    EXPECT_TRUE(SpriteResources::GetSprite("frame_panel")->HasBorder());
    EXPECT_TRUE(SpriteResources::GetSprite("button_green")->HasBorder());

    // Tile faces are told apart by their pixels.
    auto tiles = SpriteResources::GetAtlas("tiles");
    ASSERT_NE(tiles, nullptr);
    EXPECT_GT(tiles->SpriteCount(), 40u);
    // Equal faces collapse into one entry, so the set is as large as the sprite count only when no
    // two tiles look the same.
    std::set<std::vector<std::uint8_t>> faces;
    for (const auto& sprite : tiles->GetSprites()) {
        const Rect r = sprite->GetRect();
        std::vector<std::uint8_t> px;
        for (int y = int(r.y); y < int(r.YMax()); ++y)
            for (int x = int(r.x); x < int(r.XMax()); ++x) {
                const auto p = sprite->Texture()->GetPixel(x, y);
                // Unpacks each pixel from its highest byte to its lowest, so the face is stored as
                // red, green, blue, alpha.
                for (int k = 3; k >= 0; --k) px.push_back(std::uint8_t(p >> (8 * k)));
            }
        faces.insert(px);
    }
    EXPECT_EQ(faces.size(), tiles->SpriteCount());
    const Rect apple = SpriteResources::GetSprite("tile_apple")->GetRect();
    const Rect pear = SpriteResources::GetSprite("tile_pear")->GetRect();
    const auto& sheet = *tiles->GetSprites().front()->Texture();
    EXPECT_NE(sheet.GetPixel(int(apple.Center().x), int(apple.Center().y)),
              sheet.GetPixel(int(pear.Center().x), int(pear.Center().y)));
    // This test has no fixture to tidy up after it, so it empties the shared registry itself.
    SpriteResources::Clear();
}

}  // namespace
}  // namespace engine::ui
