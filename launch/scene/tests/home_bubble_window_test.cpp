// Reward bubbles on the home page in a real window under a virtual display: a tap on the reward
// mark of an entrance icon in the right icon column, and on one at the top of the page, opens the
// reward's contents bubble laid out inside the screen with its arrow at the tap. A machine
// without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app_paths.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/bubble_opener.h"
#include "home/bubbles/tile_reward_bubble.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"

namespace {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;
using ArtTile::ArtBubble::Bubble::ArtAssetBubble;
using ArtTile::ArtBubble::Bubble::RewardBubbleOpener;
using Infrastructure::Bubble::BubbleManager;

class HomeBubbleWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseCatalog();
        if (HasFatalFailure()) return;
        // As the launch's common managers register the shared bubble views.
        auto provider = std::make_shared<Infrastructure::Bubble::DefaultPrefabBubbleProvider>();
        for (const auto& name : Infrastructure::Bubble::DefaultPrefabBubbleProvider::BubbleNames())
            BubbleManager::Instance().RegisterPrefabPath(name, provider);
        home_->OpenHome();
    }
    void TearDown() override {
        home_.reset();
        WindowFixture::TearDown();
    }

    // An entrance icon under `parent` whose reward mark holds `reward`; returns the mark.
    engine::GameObject* RewardIcon(engine::GameObject* parent, const std::string& reward) {
        auto* object =
            engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / "Packages" /
                                          "art.tile" / "Assets" / "Art" / "ActivityIconUIPrefab.view")
                ->Instantiate(parent);
        auto* icon = object->GetComponent<ArtActivityIconUIPrefab>();
        EXPECT_TRUE(icon);
        home_->RunFor(0.1);
        IconData data;
        data.RewardNumber = 3;
        data.AngleMaskType = IconData::AngleMaskTypeReward;
        icon->Scheme().iconData.Set(nullptr, *icon->Data(), Logic::Object::Make<IconData>(data));
        home_->RunFor(0.1);
        engine::GameObject* mark = nullptr;
        for (auto* t : object->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == "MarkReward") mark = t->GetGameObject();
        EXPECT_TRUE(mark && mark->ActiveInHierarchy());
        auto* opener = mark ? mark->GetComponent<RewardBubbleOpener>() : nullptr;
        EXPECT_TRUE(opener);
        if (opener) opener->SetReward(reward);
        return mark;
    }

    static engine::ui::Vector2 CentreOf(const engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    static engine::ui::Rect RectOf(const engine::GameObject* object) {
        return dynamic_cast<const engine::ui::RectTransform*>(object->GetTransform())->WorldRect();
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // The bubble body's cream.
    static bool Cream(std::uint32_t rgb) {
        return Channel(rgb, 16) > 235 && Channel(rgb, 8) > 225 && Channel(rgb, 0) > 190 &&
               Channel(rgb, 0) < 235;
    }
    template <class Test>
    static int Count(const Shot& shot, engine::ui::Vector2 at, int halfWidth, int halfHeight, Test test) {
        int n = 0;
        for (int dx = -halfWidth; dx <= halfWidth; dx += 2)
            for (int dy = -halfHeight; dy <= halfHeight; dy += 2)
                n += test(shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)) ? 1 : 0;
        return n;
    }

    // Taps the mark and checks the bubble it opens: on screen, drawn, its arrow at the tap.
    void TapAndCheck(engine::GameObject* mark, const std::string& shotName, bool expectBelow) {
        const auto tap = CentreOf(mark);
        home_->press(tap);
        home_->RunFor(0.2);
        auto* bubble = dynamic_cast<ArtAssetBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
        ASSERT_TRUE(bubble) << "the tap opened the contents bubble";
        EXPECT_FALSE(bubble->ShowsError());
        EXPECT_EQ(bubble->bubble->Items().size(), 3u);
        const Shot shot = Screenshot(shotName);

        const auto body = RectOf(bubble->bubble->body->GetGameObject());
        EXPECT_GE(body.XMin(), 0.0f);
        EXPECT_LE(body.XMax(), static_cast<float>(width_));
        EXPECT_GE(body.YMin(), 0.0f);
        EXPECT_LE(body.YMax(), static_cast<float>(height_));
        EXPECT_EQ(body.YMax() < tap.y, expectBelow);
        // Both ends of the body are drawn, so none of it lies off screen.
        const float midY = body.y + body.height / 2;
        const float edgeY = expectBelow ? body.YMax() - 3 : body.YMin() + 3;  // beside the items
        EXPECT_GT(Count(shot, {body.XMin() + 4, edgeY}, 1, 1, Cream), 0) << "the left end";
        EXPECT_GT(Count(shot, {body.XMax() - 4, edgeY}, 1, 1, Cream), 0) << "the right end";
        EXPECT_GT(Count(shot, {body.x + body.width / 2, midY}, 20, 10, Cream), 10) << "the body";
        auto* arrow = (expectBelow ? bubble->bubble->upArrow : bubble->bubble->downArrow).Get();
        ASSERT_TRUE(arrow && arrow->ActiveSelf());
        EXPECT_NEAR(CentreOf(arrow).x, tap.x, 1.0f) << "the arrow points at the tap";
        EXPECT_GT(Count(shot, CentreOf(arrow), 1, 1, Cream), 0) << "the arrow is drawn";
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(HomeBubbleWindowTest, AnIconAtTheRightEdgeOpensItsBubbleInsideTheScreen) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* column = home_->Find("RightIconColumn");
    ASSERT_TRUE(column);
    auto* mark = RewardIcon(column, "100_50;201_2;401_3");
    ASSERT_TRUE(mark);
    EXPECT_GT(CentreOf(mark).x, width_ * 0.75f) << "near the right edge";
    TapAndCheck(mark, "home_bubble_right.png", CentreOf(mark).y >= height_ / 2.0f);
}

TEST_F(HomeBubbleWindowTest, AnIconInTheTopRightCornerOpensItsBubbleBelowIt) {
    if (IsSkipped() || HasFatalFailure()) return;
    // An icon in the page's top right corner, its mark just below the top bar.
    auto* mark = RewardIcon(home_->view->GetGameObject(), "100_50;201_2;401_3");
    ASSERT_TRUE(mark);
    auto* icon = mark->Parent()->GetTransform();
    const auto markAt = ArtCore::WorldSpace::Position(mark->GetTransform());
    const auto iconAt = ArtCore::WorldSpace::Position(icon);
    ArtCore::WorldSpace::SetPosition(
        icon, {width_ - 45.0f - (markAt.x - iconAt.x), height_ - 75.0f - (markAt.y - iconAt.y), 0});
    home_->RunFor(0.1);
    EXPECT_GT(CentreOf(mark).y, height_ * 0.8f) << "near the top";
    EXPECT_GT(CentreOf(mark).x, 0.0f);
    EXPECT_LT(CentreOf(mark).x, static_cast<float>(width_));
    TapAndCheck(mark, "home_bubble_top.png", true);
}

}  // namespace
