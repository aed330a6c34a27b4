// A popup view asset drawn in a real window under a virtual display: the frame enters with its
// cover fade and content pop, and its title is a localised text with a parameter. A machine
// without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_kit/views/art_popup.h"
#include "ui_kit/views/art_text_view.h"
#include "ui_kit/views/art_view_components.h"

namespace {

using engine::ui::Vector2;

// Stands in for the language service: key 2001 yields a template with one {0} placeholder, and
// every other key gives back the caller's default, so the title in the asset is the one text the
// service supplies.
class Texts final : public ArtCore::IArtLanguageService {
public:
    std::string Get(std::int32_t key, const std::string& defaultValue) override {
        return key == 2001 ? "Level {0} reward" : defaultValue;
    }
};

// The frame is drawn in layout units, ten pixels each; the content at the window's centre.
constexpr const char* kPopup = R"({"format": 1, "root": {
  "name": "Popup", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "ArtPopupAniView", "fields": {"cover": {"ref": "cover"}, "contentTransform": {"ref": "content"}}}],
  "children": [
    {"name": "Cover", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "id": "cover", "fields": {"color": [0, 0, 0, 1]}}]},
    {"name": "Content", "rect": {"sizeDelta": [0, 0]},
     "components": [{"type": "CanvasGroup", "id": "content"}],
     "children": [
       {"name": "Frame", "scale": [10, 10, 1], "rect": {"sizeDelta": [0, 0]},
        "components": [{"type": "ArtCommonPopupView", "fields": {
          "titleText": {"ref": "title"}, "bgLeft": {"ref": "bgLeft"}, "bgRight": {"ref": "bgRight"},
          "centerBgLeft": {"ref": "centerLeft"}, "centerBgRight": {"ref": "centerRight"},
          "bgCircle": {"ref": "circle"}, "upNodeTrans": {"ref": "up"}, "bottomNodeTrans": {"ref": "bottom"},
          "mPopupHeightType": 1, "mPopupBottomType": 0}}],
        "children": [
          {"name": "BgLeft", "rect": {"pivot": [1, 0.5], "sizeDelta": [10, 1]},
           "components": [{"type": "Image", "id": "bgLeft", "fields": {"color": [0, 0, 1, 1]}}]},
          {"name": "BgRight", "rect": {"pivot": [0, 0.5], "sizeDelta": [10, 1]},
           "components": [{"type": "Image", "id": "bgRight", "fields": {"color": [0, 0, 1, 1]}}]},
          {"name": "CenterLeft", "rect": {"pivot": [1, 0.5], "sizeDelta": [8, 1]},
           "components": [{"type": "Image", "id": "centerLeft", "fields": {"color": [0, 1, 0, 1]}}]},
          {"name": "CenterRight", "rect": {"pivot": [0, 0.5], "sizeDelta": [8, 1]},
           "components": [{"type": "Image", "id": "centerRight", "fields": {"color": [0, 1, 0, 1]}}]},
          {"name": "Circle", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "CanvasGroup", "id": "circle"}]},
          {"name": "Bottom", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "CanvasGroup", "id": "bottom"}]},
          {"name": "Up", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "CanvasGroup", "id": "up"}],
           "children": [
             {"name": "Title", "scale": [0.1, 0.1, 1], "rect": {"sizeDelta": [180, 20]},
              "components": [
                {"type": "Text", "fields": {"fontSize": 16, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}},
                {"type": "ArtLanguageView", "id": "title", "fields": {"_languageKey": 2001}}]}]}]}]}]}})";

// Builds the scene that the popup is instantiated into and undoes the process-wide registrations
// afterwards, because the language service, the component registry and the tween list outlive a
// single test.
class ArtViewsWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be checked here before any scene object is created.
        if (IsSkipped() || HasFatalFailure()) return;
        // The asset names its components by string, so the types are registered before the test
        // body parses and instantiates it.
        ArtCore::RegisterArtViewComponents();
        ArtCore::IArtLanguageService::SetInstance(std::make_shared<Texts>());
        auto* canvasRect = engine::ui::RectTransform::Create("Canvas");
        canvas_ = canvasRect->GetGameObject();
        canvas_->AddComponent<engine::ui::Canvas>();
        // An opaque white sheet over the whole 320 x 240 window. The cover is black, so the
        // brightness of a bare backdrop pixel tells how far the fade has gone.
        auto* background = Box("Background", canvas_, {0, 0}, {320, 240});
        background->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 1});
    }
    // gtest runs this even after a skipped or failed SetUp, so each step has to work when nothing
    // was installed.
    void TearDown() override {
        engine::tween::Tweens::Clear();
        ArtCore::IArtLanguageService::SetInstance(nullptr);
        WindowFixture::TearDown();
        RuvelCoroutine::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
    }
    // Fractions of a pixel are cut off, so probes are best given as whole numbers.
    static std::uint32_t At(const Shot& shot, Vector2 p) {
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Counts pixels in a half-open rectangle whose red byte is above 192. The frame is pure blue
    // and its centre pure green, both with no red, so over the frame only the white title can be
    // counted.
    static int Bright(const Shot& shot, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if ((shot.At(x, y) >> 16) > 0xC0) ++count;
        return count;
    }

    // A plain pointer that the fixture does not delete; it stays null when SetUp stops early.
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(ArtViewsWindowTest, APopupFrameEntersWithItsCoverFadeAndPopAndShowsItsLocalisedTitle) {
    auto asset = engine::view::ViewAsset::Parse(kPopup, "Popup.view");
    engine::GameObject* popup = asset->Instantiate(canvas_);
    ASSERT_NE(popup, nullptr);
    auto* title = popup->GetComponentInChildren<ArtCore::ArtLanguageView>();
    ASSERT_NE(title, nullptr);
    // The parameter fills {0} in the template from Texts, which turns "Level {0} reward" into the
    // string checked next.
    title->SetParamsValue({"7"});
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->GetText(), "Level 7 reward");

    // Probes: a screen corner (the backdrop), just outside the frame's right edge at rest (100
    // pixels from the centre), the centre panel, the title's band.
    const Vector2 corner{5, 5}, edge{261, 150}, panel{160, 100};
    // One frame is enough to start both animations and too short to finish them, which the three
    // probes below rely on.
    engine_->RunFrames(1);
    Shot entering = Screenshot("art_popup_entering.png");
    // A black cover of alpha a leaves 255 * (1 - a) of the white, so a red byte above 208 means
    // that a is still below about 0.18.
    EXPECT_GT(At(entering, corner) >> 16, 0xD0u) << "the cover has only begun to fade in";
    // At rest the frame ends at x = 160 + 10 * 10 = 260. Blue at 261 can therefore appear only
    // while the content is scaled above 1.
    EXPECT_EQ(At(entering, edge), 0x0000FFu) << "the content is popped above its own size";
    EXPECT_EQ(At(entering, panel), 0x00FF00u);

    // Leaves both animations time to end, so the values below are those of the resting popup.
    engine_->RunFrames(40);
    Shot shown = Screenshot("art_popup_shown.png");
    const std::uint32_t dimmed = At(shown, corner);
    // 255 * (1 - 0.8) = 51. The cover image is opaque in the asset, so this also shows that the
    // fade ends at 0.8 and not at the image's own alpha.
    EXPECT_NEAR(static_cast<int>(dimmed >> 16), 51, 3) << "white under a cover of alpha 0.8";
    // With the pop over, this pixel lies outside the frame and shows the same dimmed backdrop as
    // the corner, so the two samples must match exactly.
    EXPECT_EQ(At(shown, edge), dimmed) << "back at its own size";
    EXPECT_EQ(At(shown, panel), 0x00FF00u);
    // This probe is 50 pixels, or 5 layout units, below the centre at y = 120, just inside the
    // panel's lower end at -6 units.
    EXPECT_EQ(At(shown, Vector2{160, 70}), 0x00FF00u) << "the middle panel reaches down to -6";
    // The title sits 54 pixels above the centre, over the frame's upper band.
    EXPECT_GT(Bright(shown, 100, 167, 220, 184), 20) << "the title's text is drawn";
    // This strip starts just inside the frame's left edge at x = 60 and overlaps the title's rect
    // from 70 on, so left-aligned text would leave bright pixels here.
    EXPECT_EQ(Bright(shown, 62, 167, 92, 184), 0) << "centred: nothing at the band's far left";
}

}  // namespace
