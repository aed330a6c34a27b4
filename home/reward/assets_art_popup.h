#pragma once
// The art reward view opener: opens the reward view package's view outside the popup stack,
// writes the reward into its data keys, reports its two actions and closes it on request.
//
//   CoroutineUtil::StartCoroutine(AssetsArtPopup::Open(data, loaded, onClaimClick, onCollected));
//   ... CoroutineUtil::StartCoroutine(AssetsArtPopup::Close(1, done));
//
// One view slot: a second Open replaces it and Close acts on the view opened last. Main thread
// only; both operations are routines of the frame loop.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/asset_popup_param.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::Home::Popup {

// A world position as the reward view takes it.
struct Point {
    float X = 0;
    float Y = 0;
    float Z = 0;
};

// One entry of the view: an asset id and its amount.
struct RewardData {
    std::int32_t Type = 0;
    std::int32_t Count = 0;
};

class AssetsArtPopupShowData {
public:
    AssetsArtPopupShowData() = default;
    AssetsArtPopupShowData(std::int32_t title, std::int32_t btnTitle, std::int32_t details,
                           Assets::AssetsPopupType type, std::string rewards,
                           std::vector<RewardData> rewardList, ArtConst::ArtAnchorType propCollectPoint,
                           ArtConst::ArtAnchorType lifeCollectPoint, ArtConst::ArtAnchorType coinCollectPoint,
                           float delay, std::string boxBodyPath, std::string boxOpenPath,
                           std::string boxClosePath, std::optional<Point> startPoint,
                           std::optional<Point> controlPoint, std::optional<Point> endPoint,
                           float startScale);

    std::int32_t Title = 0;
    std::int32_t BtnTitle = 0;
    // 0 = none.
    std::int32_t Details = 0;
    Assets::AssetsPopupType Type = Assets::AssetsPopupType::OneAsset;
    std::string Rewards;
    std::vector<RewardData> RewardList;
    ArtConst::ArtAnchorType PropCollectPoint = ArtConst::ArtAnchorType::None;
    ArtConst::ArtAnchorType LifeCollectPoint = ArtConst::ArtAnchorType::None;
    ArtConst::ArtAnchorType CoinCollectPoint = ArtConst::ArtAnchorType::None;
    float Delay = 0;
    std::string BoxBodyPath;
    std::string BoxOpenPath;
    std::string BoxClosePath;
    std::optional<Point> StartPoint;
    std::optional<Point> ControlPoint;
    std::optional<Point> EndPoint;
    float StartScale = 0;
};

// An opened reward view, as the opener drives it.
class IRewardUIPrefab {
public:
    // The action's name and value, or no name once the view's actions have ended.
    using OnAction = std::function<void(std::optional<std::string> name, Logic::Object value)>;

    virtual ~IRewardUIPrefab() = default;
    virtual void SetValue(const std::string& key, const Logic::Object& value) = 0;
    // Hands out the next action, waiting frames for it, then ends.
    virtual engine::Routine NextAction(OnAction onAction) = 0;
    virtual void Close() = 0;
};

using RewardViewOpened = std::function<void(std::shared_ptr<IRewardUIPrefab> view, std::exception_ptr error)>;
// A routine that opens the reward view and answers once.
using RewardViewOpener = std::function<engine::Routine(RewardViewOpened opened)>;

class AssetsArtPopup {
public:
    static constexpr const char* RewardViewPath = "Packages/art.reward/Assets/Art/ArtRewardUIPrefab.prefab";
    static constexpr const char* ActionOnCloseClick = "actionOnCloseClick";
    static constexpr const char* ActionOnClaimCompleted = "actionOnClaimCompleted";

    AssetsArtPopup() = delete;

    // loadFinished once (view filled or open failed); clickCb at each claim or close press;
    // finishCb(point, coins) at each reported collect end, and once after a failed open.
    static engine::Routine Open(AssetsArtPopupShowData showData, std::function<void()> loadFinished,
                                std::function<void()> clickCb,
                                std::function<void(engine::Vector3, std::int32_t)> finishCb);
    // Waits `delay` seconds of game time, closes the view opened last, then finishCb.
    static engine::Routine Close(float delay, std::function<void()> finishCb);

    // The keys written into the view, in writing order.
    static std::vector<std::pair<std::string, Logic::Object>> DataKeys(const AssetsArtPopupShowData& data);

    // Null puts back the reward view package's opener.
    static void SetViewOpener(RewardViewOpener opener);
    // Drops the view slot.
    static void ResetForTests();
};

}  // namespace Corvane::Home::Popup
