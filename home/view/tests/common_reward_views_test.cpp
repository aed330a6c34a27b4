// The classic reward popups' shared pieces: content scaled to the screen width, the box
// pictures loaded only for the box kinds that have their own, and the box icon's failure logs.
#include "home/reward/common_reward_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/texture2d.h"
#include "launch/loading/load_asset_path.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/layout/layout_control.h"

namespace {

using namespace Corvane::Home::View::CommonReward;
using Corvane::Assets::LoadAssetPath;
using Corvane::ServerData::Actions::AssetEnum;

class CommonRewardTest : public ::testing::Test {
protected:
    CommonRewardTest() {
        // Comes before the logger is added: a log manager kept from an earlier test would still
        // hold a recorder that writes to that test's destroyed `logged`.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        saved = CommonSpriteLoader();
        // Replaces the loader with one that notes each name and answers with `answer`, read when
        // the routine runs, so a test can change it beforehand. The coroutine reaches `this`
        // through the closure, so the closure must outlive it.
        CommonSpriteLoader() = [this](std::string, std::string name, SpriteResult result) -> engine::Routine {
            asked.push_back(name);
            if (result) result(nullptr, answer);
            co_return;
        };
    }
    ~CommonRewardTest() override {
        // The stub captures this fixture, so it must not stay in the global loader after the test.
        CommonSpriteLoader() = saved;
        Infrastructure::Layout::LayoutControl::ResetForTests();
    }

    engine::Engine engine;
    SpriteLoader saved;
    std::vector<std::string> asked;
    std::shared_ptr<engine::ui::Sprite> answer =
        engine::ui::Sprite::Create(std::make_shared<engine::ui::Texture2D>(4, 4), "box");
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(CommonRewardTest, ContentIsScaledDownOnNarrowScreensOnlyAndForTheMainStory) {
    struct Case {
        float width;
        std::int32_t scene;
        float scale;
    };
    // The full width is 11.7: 9.36 / 11.7 = 0.8, while 12 would give more than 1 and is held at 1.
    // Scene 1 expects half of the narrow scale, 0.4; scene 2 at full width stays at 1.
    for (const Case& c : std::vector<Case>{{9.36f, 0, 0.8f}, {12, 0, 1}, {11.7f, 2, 1}, {9.36f, 1, 0.4f}}) {
        Infrastructure::Layout::LayoutControl::SetData(1, 1, {c.width, 25.32f}, 25.32f, 1);
        auto* view = engine::GameObject::Create("Content")->AddComponent<CommonRewardAutoSize>();
        view->AutoSize(c.scene);
        EXPECT_NEAR(view->GetTransform()->localScale.x, c.scale, 1e-5) << c.width << " scene " << c.scene;
    }
}

TEST_F(CommonRewardTest, OnlyTheStoryAndWaterRaceBoxesLoadTheirOwnPictures) {
    auto* object = engine::GameObject::Create("Box");
    auto* box = object->AddComponent<CommonRewardBoxView>();
    box->boxBodySprite = engine::GameObject::Create("Body", object)->AddComponent<engine::ui::Image>();
    box->UpdateBoxIcon(905);
    box->UpdateBoxIcon(900);
    // Loads run as routines, so frames have to pass before an empty list proves that 905 and 900
    // asked for nothing.
    engine.RunFrames(2);
    EXPECT_TRUE(asked.empty());

    box->UpdateBoxIcon(909);
    engine.RunFrames(3);
    const auto id = static_cast<AssetEnum>(909);
    // Comparing whole vectors also fixes the order: body, open lid, closed lid. Only the body
    // image is set on the view, yet both lid pictures are asked for.
    EXPECT_EQ(asked, (std::vector<std::string>{LoadAssetPath::GetAssetSpriteName(id, "imgBoxBody"),
                                               LoadAssetPath::GetAssetSpriteName(id, "imgBoxLidOpen"),
                                               LoadAssetPath::GetAssetSpriteName(id, "imgBoxLidClose")}));
    EXPECT_EQ(box->boxBodySprite->GetSprite(), answer);
}

TEST_F(CommonRewardTest, TheBoxIconShowsOnlyOnceItsPictureArrivedAndLogsWhatWasMissing) {
    auto* icon = engine::GameObject::Create("Icon")->AddComponent<CommonRewardBoxIconView>();
    icon->boxSprite = icon->GetGameObject()->AddComponent<engine::ui::Image>();
    icon->UpdateSmallSprite(901);
    engine.RunFrames(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], LoadAssetPath::GetAssetSpriteName(static_cast<AssetEnum>(901), "reward_box_small"));
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());

    // A null picture stands for a failed load. The log is emptied so that the lines checked below
    // come from this second update.
    answer = nullptr;
    logged.clear();
    icon->UpdateInvertedSprite(901);
    engine.RunFrames(2);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "left hidden";
    ASSERT_FALSE(logged.empty());
    // The text is compared exactly, double space included, so rewording the message, its module or
    // its level breaks this test.
    EXPECT_EQ(logged.back().msg, "CommonReward - CommonRewardBoxIconView is Destroy  : False False");
    EXPECT_EQ(logged.back().module, "CommonReward");
    EXPECT_EQ(logged.back().level, "P2");
}

}  // namespace
