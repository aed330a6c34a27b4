// The shipped classic reward popup drawn in a real window under a virtual display: the items
// show their currency pictures on their slots over the dimmed page, and a box lands, opens at
// the first tap to let its items out and goes at the second. A machine without Xvfb skips the
// test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/reward/assets_popup_helper.h"
#include "home/reward/tests/reward_support.h"

namespace rewardtest {
namespace {

using Corvane::Home::Popup::AssetPopupData;
using Corvane::Home::Popup::AssetsPopupHelper;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::Assets::AssetsPopupBase;
using Corvane::Home::Popup::Assets::CommonRewardPopup;

class ClassicPopupWindowTest : public engine::testing::WindowFixture {
protected:
    ClassicPopupWindowTest() {
        width_ = 360;
        height_ = 640;
    }
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        Corvane::Config::CommonRewardManager::ResetForTests();
        engine::view::ComponentRegistry::Register<engine::ui::GraphicRaycaster>(
            "GraphicRaycaster", [](engine::Component&, const engine::view::ComponentFields&) {});
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        Corvane::Home::Popup::Assets::RegisterRewardPresentationComponents();
        bool ready = false;
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        ASSERT_TRUE(engine_->RunUntil([&ready] { return ready; }, 600));
        PopupManager::Instance().Init({std::make_shared<ContentProvider>()});
        Corvane::Cards::ICardPackService::SetInstance(std::make_shared<RecordingPacks>(trace));
        Corvane::Home::IHomeServices::SetInstance(std::make_shared<RecordingHome>(trace));
        // The page under the popup: green.
        auto* page = engine::ui::RectTransform::Create("Page");
        page->GetGameObject()->AddComponent<engine::ui::Canvas>();
        page->SetAnchorMin({0, 0});
        page->SetAnchorMax({1, 1});
        page->SetSizeDelta({0, 0});
        page->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 1, 0, 1});
    }
    void TearDown() override {
        Corvane::Cards::ICardPackService::SetInstance(nullptr);
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        WindowFixture::TearDown();
        engine::view::ComponentRegistry::ResetForTests();
        Corvane::Config::CommonRewardManager::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    AssetsPopupBase* Shown() {
        auto shown = PopupManager::Instance().PopupParent()->GetComponentsInChildren<AssetsPopupBase>(false);
        return shown.empty() ? nullptr : shown.front();
    }
    void Push(const std::string& reward, bool box) {
        AssetPopupData data;
        data.Reward = Parse(reward);
        data.IsBox = box;
        data.OnClick = [this] { trace.push_back("click"); };
        AssetsPopupHelper::Push(data, [this] { trace.push_back("finish"); });
    }
    // Pixels of a rect on the shot that are neither the dimmed page nor the bare page.
    static int Drawn(const Shot& shot, const engine::Component* on) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(on->GetTransform())->WorldRect();
        int n = 0;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
                const std::uint32_t rgb = shot.At(x, y);
                const bool page = (rgb >> 16) < 8 && (rgb & 0xFF) < 8;  // green at any dimming
                n += !page;
            }
        return n;
    }
    static int Area(const engine::Component* on) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(on->GetTransform())->WorldRect();
        return static_cast<int>(r.width * r.height);
    }
    static const engine::Component* Picture(
        const Corvane::Home::View::CommonReward::CommonRewardItemView* item) {
        return item->artCurrencyView.Get();
    }
    static std::uint32_t Green(std::uint32_t rgb) { return rgb >> 8 & 0xFF; }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    Trace trace;
};

TEST_F(ClassicPopupWindowTest, TheItemsShowTheirPicturesOnTheirSlotsOverTheDimmedPage) {
    Push("100_50;200_1;502_1", false);
    engine_->RunFrames(60);
    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    const auto items = shown->Items();
    ASSERT_EQ(items.size(), 3u);
    const Shot shot = Screenshot("classic_reward_items.png");
    EXPECT_NEAR(Green(shot.At(5, 5)), 51, 4) << "the page under the cover at 0.8";
    for (const auto* item : items) {
        SCOPED_TRACE(item->Item().AssetId);
        ASSERT_TRUE(item->artCurrencyView);
        EXPECT_GT(Drawn(shot, Picture(item)), Area(Picture(item)) / 4) << "the item's picture is drawn";
    }
    // Three items stand side by side on the three-slot layout.
    const auto at = [](const engine::Component* c) {
        return dynamic_cast<const engine::ui::RectTransform*>(c->GetTransform())->WorldRect();
    };
    EXPECT_LT(at(Picture(items[0])).x + 50, at(Picture(items[1])).x);
    EXPECT_LT(at(Picture(items[1])).x + 50, at(Picture(items[2])).x);
    EXPECT_NEAR(at(Picture(items[0])).y, at(Picture(items[2])).y, 1);
}

TEST_F(ClassicPopupWindowTest, TheBoxOpensAtTheFirstTapAndGoesAtTheSecond) {
    Push("901|100_50;502_1", true);
    engine_->RunFrames(60);
    auto* box = dynamic_cast<CommonRewardPopup*>(Shown());
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->BoxView());
    auto* body = box->BoxView()->boxBodySprite.Get();
    ASSERT_TRUE(body);
    const Shot closed = Screenshot("classic_reward_box_closed.png");
    EXPECT_GT(Drawn(closed, body), Area(body) / 2) << "the box is drawn";
    EXPECT_TRUE(box->Items().empty()) << "nothing out before the first tap";

    box->OnTapped();
    engine_->RunFrames(90);
    const auto items = box->Items();
    ASSERT_EQ(items.size(), 2u);
    const Shot open = Screenshot("classic_reward_box_open.png");
    for (const auto* item : items)
        EXPECT_GT(Drawn(open, Picture(item)), Area(Picture(item)) / 4) << "out of the box on its slot";
    EXPECT_TRUE(trace.empty()) << "the first tap only opens";

    box->OnTapped();
    engine_->RunFrames(150);
    EXPECT_EQ(trace, (Trace{"click", "coins 50", "finish"}));
    const Shot after = Screenshot("classic_reward_box_done.png");
    EXPECT_EQ(Green(after.At(5, 5)), 255u) << "the popup is gone";
}

}  // namespace
}  // namespace rewardtest
