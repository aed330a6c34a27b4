// Two popups over a scene in a real window under a virtual display: each popup's cover darkens
// what lies below it and the newer popup draws above the older one. A machine without Xvfb
// skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/tests/popup_fixture.h"

namespace popuptest {
namespace {

class PopupWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterRaycaster();
        RegisterPopupType<PopA>("PopA");
        RegisterPopupType<PopB>("PopB");
        auto& popups = PopupManager::Instance();
        popups.Init({std::make_shared<TestProvider>()});
        // A: a red panel left of the centre; B: a blue one right of it, overlapping A's.
        popups.SetTemplateLoader([](const std::string& path, bool, engine::GameObject* parent) {
            const bool a = path.find("PopA") != std::string::npos;
            const std::string asset =
                PopupAsset(a ? "PopA" : "PopB", "[0, 0, 0, 1]", a ? "[1, 0, 0, 1]" : "[0, 0, 1, 1]",
                           a ? "[-40, 0]" : "[40, 0]");
            return engine::view::ViewAsset::Parse(asset, path)->Instantiate(parent);
        });
    }
    void TearDown() override {
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        WindowFixture::TearDown();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
};

int Red(std::uint32_t rgb) {
    return static_cast<int>(rgb >> 16 & 0xFF);
}
int Green(std::uint32_t rgb) {
    return static_cast<int>(rgb >> 8 & 0xFF);
}
int Blue(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}

TEST_F(PopupWindowTest, EachBackdropDarkensWhatIsBelowAndTheNewerPopupDrawsOnTop) {
    // The scene: a green screen.
    auto* scene = engine::ui::RectTransform::Create("Scene");
    scene->GetGameObject()->AddComponent<engine::ui::Canvas>();
    scene->SetAnchorMin({0, 0});
    scene->SetAnchorMax({1, 1});
    scene->SetSizeDelta({0, 0});
    auto* ground = engine::ui::RectTransform::Create("Ground", scene->GetGameObject());
    ground->SetAnchorMin({0, 0});
    ground->SetAnchorMax({1, 1});
    ground->SetSizeDelta({0, 0});
    ground->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 1, 0, 1});
    engine_->RunFrames(2);
    ASSERT_EQ(Green(LastFrame().At(10, 10)), 255);

    auto& popups = PopupManager::Instance();
    PopA* a = popups.Push<PopA>();
    a->autoDeactive = false;  // stays visible under B
    engine_->RunFrames(40);
    Shot one = Screenshot("popup_window_one.png");
    const int cx = one.width / 2, cy = one.height / 2;
    EXPECT_EQ(one.At(cx - 60, cy), 0xFF0000u) << "A's panel";
    EXPECT_NEAR(Green(one.At(10, 10)), 51, 3) << "the scene under A's backdrop at 0.8";

    popups.Push<PopB>();
    engine_->RunFrames(40);
    Shot two = Screenshot("popup_window_two.png");
    EXPECT_EQ(two.At(cx + 60, cy), 0x0000FFu) << "B's panel";
    EXPECT_EQ(two.At(cx, cy), 0x0000FFu) << "B above A where they overlap";
    EXPECT_NEAR(Red(two.At(cx - 60, cy)), 51, 3) << "A under B's backdrop";
    EXPECT_EQ(Blue(two.At(cx - 60, cy)), 0);
    EXPECT_NEAR(Green(two.At(10, 10)), 10, 3) << "the scene under both backdrops";
}

}  // namespace
}  // namespace popuptest
