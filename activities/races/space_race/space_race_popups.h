#pragma once
// The Space Race's start and rank popups and the home flow item "ShowSpaceRaceStatusPopup" that
// opens them: the start popup once per race while it is joinable (its button joins), the rank
// popup once the race has ended with something to settle (its button pays the held rank's reward
// and offers the next race). Both read the race as they open; the shopping look only changes the
// texts. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"
#include "engine/ref.h"
#include "home/popup/popup_base.h"

namespace engine::ui {
class Text;
}

namespace ActivitySpaceRace {

class SpaceRaceSystem;

struct SpaceRacePopupConst {
    static constexpr const char* FlowName = "ShowSpaceRaceStatusPopup";
    static constexpr const char* StartPopupAddress =
        "Packages/art.space.race.activity/Assets/Art/ArtSpaceRaceStartPopup.view";
    static constexpr const char* RankPopupAddress =
        "Packages/art.space.race.activity/Assets/Art/ArtSpaceRaceRankPopup.view";
};

// The race's texts; the shopping look takes the second id of each pair.
struct SpaceRaceTexts {
    static std::string Title(const SpaceRaceSystem& race);
    static std::string JoinDesc(const SpaceRaceSystem& race);
    static std::string JoinButton();
    // What the icon tells after a lost level.
    static std::string LostProgress(const SpaceRaceSystem& race);
    // By the race's state and the held rank's reward.
    static std::string Desc(SpaceRaceSystem& race);
    // "{0}" replaced by `value`.
    static std::string Format(std::string text, const std::string& value);
};

class SpaceRacePopup : public Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {
public:
    engine::Ref<engine::ui::Text> titleText, descText, buttonText, boardText, rewardText;

    void CloseButtonPressed() { Popup(); }
    virtual void ActionButtonPressed() = 0;

protected:
    void WillAppear() override;
    virtual void Fill(SpaceRaceSystem& race) = 0;
    static std::shared_ptr<SpaceRaceSystem> Race();
};

class SpaceRaceStartPopup final : public SpaceRacePopup {
public:
    void ActionButtonPressed() override;

protected:
    void Fill(SpaceRaceSystem& race) override;
};

class SpaceRaceRankPopup final : public SpaceRacePopup {
public:
    void ActionButtonPressed() override;

protected:
    void Fill(SpaceRaceSystem& race) override;
};

class SpaceRacePopupFlow final : public Corvane::Activity::IActivityPopupFlow {
public:
    std::vector<Corvane::Activity::ActivityFlowItem> GetFlowItems() override;
    static bool CanShowJoinPopup();
    static bool CanShowRankPopup();
    static bool CanShow() { return CanShowJoinPopup() || CanShowRankPopup(); }
    static void DoShow(std::function<void()> finishCb);
    // Opens a popup view asset and pushes it; false when the asset does not open.
    static bool Open(const char* address, std::function<void()> closed);
};

// The popups' components and the race's flow.
void RegisterSpaceRacePopups();

}  // namespace ActivitySpaceRace
