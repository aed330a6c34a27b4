#pragma once
// The parameters of one classic reward presentation, and the presentation kinds and contexts the
// reward views share.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "state/rules/reward2.h"

namespace Corvane::Home::Popup::Assets {

enum class AssetsPopupType : std::int32_t {
    None = -1,
    AutoMatch = 0,
    OneAsset = 1,
    MultiAssets = 2,
    RewardBox = 3,
    AssetTip = 4,
    AssetBubble = 5,
    CardAssets = 6,
};

enum class AssetsPopupScene : std::int32_t { Home = 0, MainStory = 1, LevelPass = 2 };

enum class BoxFlyType : std::int32_t {
    HomeLevelBox = 0,
    MainStoryBox = 1,
    WaterRaceBox1 = 2,
    WaterRaceBox2 = 3,
    WaterRaceBox3 = 4,
    LevelPassBox = 5,
};

class AssetPopupParam {
public:
    // AutoMatch asks the popup to derive the presentation from the reward.
    AssetsPopupType PopupType = AssetsPopupType::AutoMatch;
    AssetsPopupScene FromScene = AssetsPopupScene::Home;
    BoxFlyType FlyType = BoxFlyType::HomeLevelBox;
    // Required.
    ServerData::Model::Reward2 Reward;
    std::vector<ServerData::Model::Reward2> ExtraRewards;
    // At the claim, and when the presentation hides.
    std::function<void()> OnClick;
    std::function<void()> OnClose;
    std::int32_t TitleId = 0;
    std::int32_t TipId = 0;
    engine::Vector3 InputPosition{};
    // The zero vector keeps the box's own scale.
    engine::Vector3 InputScale{};
    std::string CardBookIconPath;
};

}  // namespace Corvane::Home::Popup::Assets
