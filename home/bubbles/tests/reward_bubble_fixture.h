/*
 * Builds the surroundings the reward bubble tests run in and keeps what they later inspect.
 * RewardBubbleTest clears the singletons, installs a log recorder, registers the components, makes
 * the canvas and registers one AssetProvider under two bubble names. A request to BubbleManager
 * then reaches CreateBubbleByName, which instantiates the view and gives it its item templates.
 * The provider collects the roots in made and the recorder writes to logged, so tests can check
 * what was created and what was reported.
 */
#pragma once
// A 1080 x 1920 screen with a pixel canvas for anchors, and the reward bubbles made from their
// view assets in the packaged content (their item templates read from the same folder).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/bubbles/reward_tips.h"
#include "home/bubbles/tile_reward_bubble.h"
#include "home/currency/currency_components.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "ui_kit/pools/pools_components.h"
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace rewardbubble_testing {

using ArtCore::WorldSpace;
using Infrastructure::Bubble::BubbleManager;
using Infrastructure::Bubble::IBubble;

// The name includes the extension. CreateBubbleByName appends ".view" to a bubble name, while the
// item templates are passed as full file names.
inline std::shared_ptr<const engine::view::ViewAsset> BubbleAsset(const std::string& name) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / "Packages" /
                                         "art.bubble" / "Assets" / "Prefab" / name);
}

// The launch's provider reads the same view assets through the catalogs.
class AssetProvider : public Infrastructure::Bubble::IBubbleViewProvider {
public:
    IBubble* CreateBubbleByName(const std::string& bubbleName, engine::GameObject* parent) override {
        auto* root = BubbleAsset(bubbleName + ".view")->Instantiate(parent);
        // The kind is decided by the component on the root and not by the name. What is not a
        // contents bubble is treated as a tip, so a view registered with this provider must carry
        // one of the two components.
        if (auto* bubble = root->GetComponent<ArtTile::ArtBubble::Bubble::ArtAssetBubble>()) {
            // The templates are set before the bubble is returned, because its items are made from
            // them when it is shown.
            bubble->rewardItem = ArtCore::ObjectTemplate(BubbleAsset("BubbleRewardItem.view"));
            bubble->bubble->addIcon = ArtCore::ObjectTemplate(BubbleAsset("BubblePlusIcon.view"));
            made.push_back(root);
            return bubble;
        }
        auto* tips = root->GetComponent<ArtTile::ArtBubble::Bubble::ArtAssetRewardTips>();
        tips->rewardItem = ArtCore::ObjectTemplate(BubbleAsset("TipsRewardItem.view"));
        made.push_back(root);
        return tips;
    }
    // Entries are not removed when a view is destroyed; the Ref just turns false. The size
    // therefore counts creations in order, and made[0] can still be asked whether the first view
    // is alive.
    std::vector<engine::Ref<engine::GameObject>> made;
};

class RewardBubbleTest : public ::testing::Test {
protected:
    RewardBubbleTest() {
        // The reset comes first, since it would also throw away the logger and the providers set
        // up below. The components are registered before any view is instantiated from its asset.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        ArtCore::RegisterArtWidgetComponents();
        ArtCurrency::View::RegisterCurrencyComponents();
        // The grid of the bubble bodies is the toolkit's.
        Infrastructure::Component::RegisterPoolComponents();
        ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
        auto* rect = engine::ui::RectTransform::Create("Screen");
        rect->GetGameObject()->AddComponent<engine::ui::Canvas>();
        screen = rect->GetGameObject();
        provider = std::make_shared<AssetProvider>();
        // Both names share one provider, so contents bubbles and tips land in the same list in the
        // order they were made.
        BubbleManager::Instance().RegisterPrefabPath("ArtAssetBubble", provider);
        BubbleManager::Instance().RegisterPrefabPath("ArtAssetRewardTips", provider);
    }
    // A destructor body runs before the members are destroyed, so the recorder that points at
    // logged is released while logged still exists.
    ~RewardBubbleTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // An anchor at a pixel position of the screen.
    engine::Transform* Anchor(engine::ui::Vector2 at) {
        auto* rect = engine::ui::RectTransform::Create("anchor", screen);
        rect->SetSizeDelta({100, 100});
        // Set as a world position after parenting, so the pixel coordinates hold whatever the
        // parent's origin is.
        WorldSpace::SetPosition(rect, {at.x, at.y, 0});
        return rect;
    }

    static float Width() { return static_cast<float>(engine::ui::Screen::Width()); }
    static float Height() { return static_cast<float>(engine::ui::Screen::Height()); }

    // Matches a part of the message, and an empty level accepts any level. Lines pile up over a
    // test, so a count covers all that was logged since the fixture was set up.
    int Fatals(const std::string& text, const std::string& level = {}) const {
        int n = 0;
        for (const auto& line : logged)
            n += line.fatal && line.msg.find(text) != std::string::npos &&
                 (level.empty() || line.level == level);
        return n;
    }

    // The item icons are not in a catalog here; their errors stay off the console.
    corvane::testing::LogCapture engineLog;
    // Members are built in this order and destroyed in reverse, so the capture is in place for the
    // engine's whole life, and the engine is there before the constructor body makes its first
    // object.
    engine::Engine engine;
    std::vector<corvane::testing::LoggedLine> logged;
    engine::GameObject* screen = nullptr;
    std::shared_ptr<AssetProvider> provider;
};

}  // namespace rewardbubble_testing
