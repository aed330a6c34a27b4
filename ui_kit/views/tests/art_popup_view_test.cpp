/*
 * Loads popup frames from a view asset and drives them through the popup manager, stepping the
 * engine to let fades and destruction happen. Singletons are reset before the view types are
 * registered, and that registration must precede Load, which builds its frame by type name.
 * Teardown clears tweens, coroutines, the registry and the singletons, so no test inherits
 * another's popups.
 */
#include "ui_kit/views/art_popup_view.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"

namespace {

using ArtCore::ArtPopupView;
using Corvane::Home::Popup::PopupManager;

class ArtPopupViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        ArtCore::RegisterArtPopupViews();
    }
    void TearDown() override {
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // The flag goes into the asset as text, and the cover reference is resolved to the child image
    // whose id is "dim".
    ArtPopupView* Load(bool stays) {
        const std::string asset = R"({"format": 1, "root": {"name": "Frame", "rect": {},
          "components": [{"type": "ArtPopupView", "fields": {"cover": {"ref": "dim"}, "isShowAnimated": false,
                          "coverAlpha": 0.5, "disabledBeAutoDeactive": )" +
                                  std::string(stays ? "true" : "false") + R"(}}],
          "children": [{"name": "Dim", "rect": {}, "components": [{"type": "Image", "id": "dim"}]}]}})";
        return engine::view::ViewAsset::Parse(asset, "Frame.view")
            ->Instantiate(nullptr)
            ->GetComponent<ArtPopupView>();
    }

    engine::Engine engine;
};

TEST_F(ArtPopupViewTest, AHeldFrameStaysVisibleUnderTheNextAndNoFrameIsReused) {
    ArtPopupView* below = Load(true);
    ArtPopupView* above = Load(false);
    ASSERT_NE(below, nullptr);
    auto& popups = PopupManager::Instance();
    popups.Show(*below->GetGameObject());
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(below->cover->GetColor().a, 0.5f) << "faded in to its own cover alpha";
    popups.Show(*above->GetGameObject(), std::any(7));
    EXPECT_EQ(std::any_cast<int>(*above->Param()), 7) << "any parameter";
    // The frame below was loaded with the flag set, which keeps it active under the next one.
    EXPECT_TRUE(below->GetGameObject()->ActiveSelf());

    // This reference turns false once the object is destroyed, so it can be tested after the raw
    // pointer has gone stale.
    engine::Ref<engine::GameObject> gone(above->GetGameObject());
    above->Popup();
    engine.RunFrames(1);
    EXPECT_FALSE(gone);
    // An empty pool shows that the closed frame was destroyed, not kept for reuse; the one popup
    // left is the frame below.
    EXPECT_EQ(popups.PoolCount(), 0u);
    EXPECT_EQ(popups.PopupCount(), 1);
}

}  // namespace
