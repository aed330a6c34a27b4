// The art reward view's box over the home screen in a real window under a virtual display: the
// box lands closed over the darkened screen; the first tap opens it and its items stand in their
// slots with their icons. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/context.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/rewards/art_reward_ui_prefab.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_binding/data/key_path.h"
#include "ui_kit/widgets/object_template.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using ArtReward::Art::ArtRewardUIPrefab;

class RewardBoxWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseCatalog();
    }
    void TearDown() override {
        home_.reset();
        WindowFixture::TearDown();
    }

    void Write(const std::string& key, const Logic::Object& value) {
        view_->Data()->SetAndChange(ctx_, Logic::Data::SplitKeys(key), value);
    }
    static Logic::Object Reward(int type, int count) {
        return Logic::Dictionary{{"type", type}, {"info", Logic::Dictionary{{"count", count}}}};
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // The box's wood and lid: strong red, some green, little blue.
    static bool Orange(std::uint32_t rgb) {
        return Channel(rgb, 16) > 150 && Channel(rgb, 8) > 60 && Channel(rgb, 0) < 90;
    }
    static engine::ui::Vector2 At(engine::GameObject* object) {
        const auto p = ArtCore::WorldSpace::Position(object->GetTransform());
        return {p.x, p.y};
    }
    static int Count(const Shot& shot, engine::ui::Vector2 centre, int half, bool (*test)(std::uint32_t)) {
        int n = 0;
        for (int dx = -half; dx <= half; dx += 2)
            for (int dy = -half; dy <= half; dy += 2)
                n += test(shot.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy)) ? 1 : 0;
        return n;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    ArtRewardUIPrefab* view_ = nullptr;
    std::shared_ptr<Logic::Context> ctx_ =
        std::make_shared<Logic::Context>("test", Logic::Context::NewID(), "");
};

TEST_F(RewardBoxWindowTest, TheBoxLandsClosedAndOpensToShowItsItems) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    auto* root = ArtCore::ObjectTemplate::InstantiateFromCatalog(ArtRewardUIPrefab::Address, nullptr);
    ASSERT_TRUE(root);
    view_ = root->GetComponent<ArtRewardUIPrefab>();
    ASSERT_TRUE(view_);
    Write("type", 3);
    Write("delay", 0);
    Write("coinCollectPoint", 0);
    Write("rewardList", Logic::List{Reward(100, 40), Reward(200, 1), Reward(502, 2)});
    home_->RunFor(1.5);

    auto* box = root->GetComponentInChildren<ArtReward::View::RewardBoxView>(true);
    ASSERT_TRUE(box);
    const Shot closed = Screenshot("reward_box_closed.png");
    EXPECT_GT(Count(closed, At(box->GetGameObject()), 60, Orange), 200) << "the box is drawn where it landed";
    // The shade darkens the home screen around it.
    const std::uint32_t corner = closed.At(20, 20);
    EXPECT_LT(Channel(corner, 16) + Channel(corner, 8) + Channel(corner, 0), 3 * 110) << std::hex << corner;

    view_->ClickForContinue();
    home_->RunFor(1.5);
    auto* popup = view_->rewardBoxPopup.Get();
    ASSERT_TRUE(popup->IsOpenBox());
    ASSERT_EQ(popup->rewardItemViews.size(), 3u);
    const Shot open = Screenshot("reward_box_open.png");
    for (const auto& item : popup->rewardItemViews) {
        ASSERT_TRUE(item);
        const auto at = At(item->GetGameObject());
        // An icon: bright, coloured pixels where the shade alone would be dark.
        const int bright = Count(open, at, 30, [](std::uint32_t rgb) {
            return Channel(rgb, 16) + Channel(rgb, 8) + Channel(rgb, 0) > 3 * 120;
        });
        EXPECT_GT(bright, 20) << "item " << item->Data().Type;
    }
}

}  // namespace
