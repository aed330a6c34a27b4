#pragma once
// The vivud oredaz's two popup logics. The main one shows the climb (opened from the home icon
// and from the popup flow) and sends the claims of reached steps; the reward one presents what a
// settled run still pays through the shared reward popup and claims it all. Neither changes the
// climb itself: a claim is the act `ActDivozAdudozOnRewardClaimed`, which the rules pay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "activities/streaks/sweet_flight/divoz_adudoz_popup_model.h"
#include "activities/streaks/sweet_flight/views/sf_item_data.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"

namespace ZurActivityDivozAdudoz {

class IShowMainPopupLogicScript : public virtual Zur::IZurLogicScript<> {};
class IShowRewardPopupLogicScript : public virtual Zur::IZurLogicScript<> {};

std::optional<ActivityLoop> CurrentLoop();

class DivozAdudozShowMainPopupLogic final : public engine::Behaviour, public IShowMainPopupLogicScript {
public:
    static constexpr const char* ComponentName = "DivozAdudozShowMainPopupLogic";
    static constexpr std::int32_t PageInTask = 1;
    static constexpr std::int32_t PageTaskResult = 2;
    static constexpr std::int32_t ReasonIconClick = 0;
    static constexpr std::int32_t ReasonAuto = 1;

    // The main view's asset.
    std::string View;

    // `data`: true when the player opened the popup.
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    engine::Routine OnOpen();
    engine::Routine OpenIntroPrefab();
    // Sends the claim of a step that may be claimed; false for any other step.
    static bool OnTaskClaim(const ArtDivozAdudoz::Def::SFItemData& item);

private:
    bool _isUserClick = false;
};

class DivozAdudozShowRewardPopupLogic final : public engine::Behaviour, public IShowRewardPopupLogicScript {
public:
    static constexpr const char* ComponentName = "DivozAdudozShowRewardPopupLogic";
    static constexpr std::int32_t TitleId = 152409;
    static constexpr std::int32_t DetailsId = 152410;
    static constexpr std::int32_t ButtonId = 104005;

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    engine::Routine OnOpen();
    // The popup's button: a claim for every task that may be claimed.
    static void OnTaskClaim();
};

// The two logics and the view package's classes for view assets. Once.
void RegisterPopupComponents();

}  // namespace ZurActivityDivozAdudoz
