#pragma once
// The records the vivud oredaz's views show: one step of the climb, the rules popup's texts and
// the bottom view's picture. Steps are held by shared pointer in the view data, so the views can
// mark the very steps the popup logic built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ArtDivozAdudoz::Def {

struct SFItemData {
    static constexpr const char* StatusFinished = "finished";
    static constexpr const char* StatusUnfinished = "unfinished";
    static constexpr const char* RewardStatusUnavailable = "Unavailable";
    static constexpr const char* RewardStatusAvailable = "Available";
    static constexpr const char* RewardStatusClaimed = "Claimed";

    std::int32_t Id = 0;     // the task the step belongs to; 0 for the start step
    std::int32_t Index = 0;  // step number from the start step (0) upward
    std::string Status;
    std::int32_t Type = 0;  // 1 for the step that completes a task and pays
    std::string Reward;
    std::string RewardStatus;
    std::int32_t CurrencyId = 0;
    bool SpineStyle = false;
    bool CanShowAvailableStatus = false;

    // A claim may be sent for the step, and its claim button shown.
    bool Claimable() const { return Type == 1 && RewardStatus == RewardStatusAvailable; }
};

using SFItem = std::shared_ptr<SFItemData>;
using SFItemList = std::vector<SFItem>;

struct SFIntroData {
    std::string Title;
    std::string FirstContent;
    std::string SecondContent;
    std::string ThirdContent;
    std::string SubTitle;
    std::string ButtonTitle;
};

struct SFBottomData {
    std::string ImagePath;
};

}  // namespace ArtDivozAdudoz::Def
