#pragma once
// The reward API the card module adds to its own objects: reward texts as view records, and the
// card-book reward popup.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ArtTile::ArtRewardView::Def {

// One prop (its sprite and count text) or one box, for the module's reward view.
struct RewardData {
    static constexpr const char* ShowTypeRed = "red";
    static constexpr const char* ShowTypeGreen = "green";

    std::string PropPath;
    std::string BoxPath;
    std::string PropContent;
    std::string ShowType;
};

}  // namespace ArtTile::ArtRewardView::Def

namespace ArtReward::Def {

struct CurrencyInfo {
    std::int64_t Count = 0;
};

// A box's asset id, 999 for several items, or the one item's asset id with its count.
struct RewardData {
    std::int32_t Type = 0;
    std::optional<CurrencyInfo> Info;
};

}  // namespace ArtReward::Def

namespace ZurTile {

class ITileReward {
public:
    virtual ~ITileReward() = default;
    // The one item of a single reward; false (and 0, 0) for any other.
    virtual bool IsSingleReward(const std::string& rewardStr, std::int32_t& assetId, std::int32_t& count) = 0;
    virtual void ShowCardBookRewardPopup(const std::string& rewardStr, const std::string& bookPath,
                                         std::function<void()> onTap, std::function<void()> onClose) = 0;
    virtual ArtTile::ArtRewardView::Def::RewardData GetRewardData(const std::string& assetReward) = 0;
    virtual ArtReward::Def::RewardData GetArtRewardData(const std::string& assetReward) = 0;
};

}  // namespace ZurTile
