#include "activities/races/space_race/space_race_popups.h"

#include <exception>

#include "activities/races/space_race/space_race_system.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup/popup_manager.h"
#include "launch/language/language_manager.h"

namespace ActivitySpaceRace {

namespace {

using Corvane::Activities::ActivityState;
using Corvane::Home::Popup::PopupManager;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// The text of the race's look: the shopping look's id is ten above, its default names its race.
std::string LookText(const SpaceRaceSystem& race, std::int32_t spaceId, const std::string& spaceDefault) {
    if (!race.IsShoppingRace()) return Text(spaceId, spaceDefault.c_str());
    std::string shopping = spaceDefault;
    if (const auto at = shopping.find("Space Race"); at != std::string::npos)
        shopping.replace(at, 10, "Shopping Race");
    return Text(spaceId + 10, shopping.c_str());
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

bool HeldRewardAvailable(SpaceRaceSystem& race) {
    auto* task = race.GetRankTask();
    auto* reward = task ? task->GetCurrentRankReward() : nullptr;
    return reward && reward->GetTaskRewardState() == ActivityCore::Enum::TaskRewardState::Available;
}

template <class Popup>
void RegisterPopup(const char* name) {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<Popup>(
        name, [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<Popup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.descText = f.RefAs<engine::ui::Text>("descText");
            popup.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            popup.boardText = f.RefAs<engine::ui::Text>("boardText");
            popup.rewardText = f.RefAs<engine::ui::Text>("rewardText");
            engine::Ref<Popup> self(&popup);
            if (auto* close = f.RefAs<engine::ui::Button>("closeButton"))
                close->onClick.Add([self] {
                    if (self) self->CloseButtonPressed();
                });
            if (auto* action = f.RefAs<engine::ui::Button>("actionButton"))
                action->onClick.Add([self] {
                    if (self) self->ActionButtonPressed();
                });
        });
}

}  // namespace

std::string SpaceRaceTexts::Format(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string SpaceRaceTexts::Title(const SpaceRaceSystem& race) {
    return Format(LookText(race, 152001, "Space Race  {0}"), ConvertToRoman(race.GetGrade()));
}

std::string SpaceRaceTexts::JoinDesc(const SpaceRaceSystem& race) {
    return Format(LookText(race, 152002,
                           "Space Race has started! Beat {0} grades before others to win amazing rewards!"),
                  std::to_string(race.GetRequirement()));
}

std::string SpaceRaceTexts::LostProgress(const SpaceRaceSystem& race) {
    return race.IsShoppingRace() ? Text(152020, "You lost your progress")
                                 : Text(152010, "You lost your progress");
}

std::string SpaceRaceTexts::JoinButton() {
    return Text(152003, "Start");
}

std::string SpaceRaceTexts::Desc(SpaceRaceSystem& race) {
    const std::string requirement = std::to_string(race.GetRequirement());
    switch (race.GetState()) {
        case ActivityState::Completed:
            if (HeldRewardAvailable(race) && !race.CurrentRankRewardText().empty())
                return Format(
                    LookText(race, 152005, "Congratulations! You finished {0} grades and won a reward!"),
                    requirement);
            return LookText(race, 152006, "Unfortunately, you didn't win any awards in the competition.");
        case ActivityState::Expired:
            return LookText(race, 152007, "Space Race has finished! See you next time!");
        default:
            return Format(LookText(race, 152004, "Beat {0} grades before others to win amazing rewards!"),
                          requirement);
    }
}

static std::shared_ptr<SpaceRaceSystem> SpacePopupRace() {
    return std::dynamic_pointer_cast<SpaceRaceSystem>(
        Corvane::Activities::ActivityZurHelper::GetSystemBase(SpaceRaceConst::ActivityId));
}

std::shared_ptr<SpaceRaceSystem> SpaceRacePopup::Race() {
    return SpacePopupRace();
}

void SpaceRacePopup::WillAppear() {
    PopupBaseV2::WillAppear();
    auto race = Race();
    if (!race) {
        Popup();
        return;
    }
    Fill(*race);
}

void SpaceRaceStartPopup::Fill(SpaceRaceSystem& race) {
    race.SetShowedJoinPopup(true);
    SetText(titleText, SpaceRaceTexts::Title(race));
    SetText(descText, SpaceRaceTexts::JoinDesc(race));
    SetText(buttonText, SpaceRaceTexts::JoinButton());
}

void SpaceRaceStartPopup::ActionButtonPressed() {
    if (auto race = Race()) race->ClaimJoinReward();
    Popup();
}

void SpaceRaceRankPopup::Fill(SpaceRaceSystem& race) {
    race.SetShowedRankPopup(true);
    if (race.RaceRecord()) race.RaceRecord()->RecordIsFirstShowInRace(false);
    SetText(titleText, SpaceRaceTexts::Title(race));
    SetText(descText, SpaceRaceTexts::Desc(race));
    std::string board;
    for (const auto& player : ActivityCore::PVP::RankPlayers(race.GetAllPlayers())) {
        if (!board.empty()) board += "\n";
        board += std::to_string(player->GetRank()) + ". " + player->GetName() + "  " +
                 std::to_string(player->GetCupCount()) + "/" + std::to_string(race.GetRequirement());
    }
    // Display names come from outside the game: no markup of theirs is read.
    if (boardText) boardText->SetSupportRichText(false);
    SetText(boardText, board);
    SetText(rewardText, HeldRewardAvailable(race) ? race.CurrentRankRewardText() : std::string());
    SetText(buttonText, Text(152008, "OK"));
}

void SpaceRaceRankPopup::ActionButtonPressed() {
    auto race = Race();
    if (race && HeldRewardAvailable(*race)) {
        // A refused grant keeps the reward to claim later.
        if (!race->GrantAndClaimRankReward()) return;
    } else if (race && race->GetState() == ActivityState::Completed) {
        race->ClaimRankReward();
    }
    Popup();
}

std::vector<Corvane::Activity::ActivityFlowItem> SpaceRacePopupFlow::GetFlowItems() {
    return {{SpaceRacePopupConst::FlowName, &SpaceRacePopupFlow::DoShow, &SpaceRacePopupFlow::CanShow, true}};
}

bool SpaceRacePopupFlow::CanShowJoinPopup() {
    auto race = SpacePopupRace();
    return race && race->GetState() == ActivityState::CanJoin && race->GetRequirement() >= 1 &&
           !race->GetShowedJoinPopup();
}

bool SpaceRacePopupFlow::CanShowRankPopup() {
    auto race = SpacePopupRace();
    if (!race) return false;
    const auto state = race->GetState();
    return (state == ActivityState::Completed || state == ActivityState::Expired) &&
           race->GetUnclaimedRewardCount() > 0;
}

bool SpaceRacePopupFlow::Open(const char* address, std::function<void()> closed) {
    auto& popups = PopupManager::Instance();
    engine::GameObject* view = nullptr;
    try {
        view = PopupManager::LoadTemplate(address, true, popups.PopupParent());
        if (view) popups.Show(*view, {}, std::move(closed));
    } catch (...) {
        Basic::Log::LogManager::LogFatal(std::string("space race popup did not open: ") + address,
                                         std::current_exception(), "Activity", "P2");
        return false;
    }
    if (!view)
        Basic::Log::LogManager::LogFatal(std::string("space race popup did not open: ") + address,
                                         std::exception_ptr(), "Activity", "P2");
    return view != nullptr;
}

void SpaceRacePopupFlow::DoShow(std::function<void()> finishCb) {
    auto finish = [finishCb = std::move(finishCb)] {
        if (finishCb) finishCb();
    };
    const char* address = CanShowRankPopup()   ? SpaceRacePopupConst::RankPopupAddress
                          : CanShowJoinPopup() ? SpaceRacePopupConst::StartPopupAddress
                                               : nullptr;
    // The flow goes on whether or not a popup opened.
    if (!address || !Open(address, finish)) finish();
}

void RegisterSpaceRacePopups() {
    RegisterPopup<SpaceRaceStartPopup>("SpaceRaceStartPopup");
    RegisterPopup<SpaceRaceRankPopup>("SpaceRaceRankPopup");
    Corvane::Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        SpaceRaceConst::ActivityId, [] { return std::make_unique<SpaceRacePopupFlow>(); });
}

}  // namespace ActivitySpaceRace
