#include "activities/races/water_race/water_race_icon_view.h"

#include <string>

#include "activities/races/water_race/water_race_popups.h"
#include "core/platform/network_utils.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/home_services.h"

namespace Corvane::Activity::Systems::WaterRace {

namespace {

using Entrance::Ui::ActivityEntranceLocation;
using Entrance::Ui::ActivityUpdateSource;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string FinishReward() {
    auto system = WaterRacePopupHelper::System();
    return system ? system->GetFinishReward() : std::string();
}

}  // namespace

void WaterRaceIconView::Init() {
    activityType = WaterRacePopupHelper::ActivityId;
}

bool WaterRaceIconView::IconEnabled() {
    return WaterRacePopupHelper::State() != ActivityState::NotEnable;
}

std::vector<ActivityUpdateSource> WaterRaceIconView::GetNeedUpdateSources() {
    return {ActivityUpdateSource::WaterRaceInit, ActivityUpdateSource::WaterRaceOpenPopup,
            ActivityUpdateSource::WaterRaceStateChange, ActivityUpdateSource::WaterRaceSystemState};
}

void WaterRaceIconView::UpdateUi() {
    const auto state = WaterRacePopupHelper::State();
    const std::string reward = FinishReward();
    Show(exclamationLeft, false);
    Show(exclamationRight, false);
    if (state != ActivityState::Active && reward.empty())
        Show(activityEntranceLocation == ActivityEntranceLocation::Right ? exclamationLeft : exclamationRight,
             true);
    if (timerView) timerView->Init(WaterRacePopupHelper::ActivityId, nullptr);
    if (state == ActivityState::Expired || state == ActivityState::Completed) {
        const bool open = !reward.empty();
        if (!open) {
            const std::string finished = WaterRacePopupHelper::Text(151309, "Finished");
            SetText(finishText, finished);
            SetText(finishShadowText, finished);
        } else {
            SetText(openText, WaterRacePopupHelper::Text(151101, "OPEN"));
        }
        Show(finishBg, !open);
        Show(openBg, open);
    } else {
        Show(finishBg, true);
        Show(openBg, false);
    }
    UpdateRank();
}

void WaterRaceIconView::UpdateRank() {
    const auto state = WaterRacePopupHelper::State();
    if (state == ActivityState::NotEnable || state == ActivityState::CanJoin) {
        SetText(rankText, "");
        Show(rankText ? engine::Ref<engine::GameObject>(rankText->GetGameObject()) : nullptr, false);
        Show(rankTextBg, false);
        return;
    }
    auto system = WaterRacePopupHelper::System();
    auto player = system ? system->GetCurrentPlayer() : nullptr;
    const bool ranked = player && player->Rank > 0;
    if (rankText) rankText->GetGameObject()->SetActive(true);
    SetText(rankText, ranked ? std::to_string(player->Rank) : std::string());
    Show(rankTextBg, ranked);
}

void WaterRaceIconView::IconPressed() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Home::IHomeServices::Instance().ShowTips(
            WaterRacePopupHelper::Text(151312, "You need an internet connection to see your progress!"),
            NoNetworkTipSeconds);
        return;
    }
    switch (WaterRacePopupHelper::State()) {
        case ActivityState::NotEnable:
            WaterRacePopupHelper::OpenFinishWindow(true, nullptr);
            break;
        case ActivityState::CanJoin:
            WaterRacePopupHelper::OpenJoinWindow(true, nullptr);
            break;
        case ActivityState::Expired:
            if (FinishReward().empty())
                WaterRacePopupHelper::OpenFinishWindow(true, nullptr);
            else
                WaterRacePopupHelper::OpenRankWindow(true, nullptr);
            break;
        default:
            WaterRacePopupHelper::OpenRankWindow(true, nullptr);
            break;
    }
    UpdateRank();
}

bool WaterRaceTimerView::HasTimer() {
    const auto state = WaterRacePopupHelper::State();
    return state == ActivityState::Active || state == ActivityState::CanJoin ||
           state == ActivityState::Completed;
}

void RegisterWaterRaceIconViews() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<WaterRaceTimerView>(
        "WaterRaceTimerView", [](engine::Component& c, const ComponentFields& f) {
            auto& timer = static_cast<WaterRaceTimerView&>(c);
            timer.timerText = f.RefAs<engine::ui::Text>("timerText");
            timer.timerTextShadow = f.RefAs<engine::ui::Text>("timerTextShadow");
            timer.stateText = f.RefAs<engine::ui::Text>("stateText");
            timer.clockAni = f.RefAs<engine::Behaviour>("clockAni");
        });
    engine::view::ComponentRegistry::Register<WaterRaceIconView>(
        "WaterRaceIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<WaterRaceIconView&>(c);
            icon.activityType = WaterRacePopupHelper::ActivityId;
            auto object = [&f](const char* name) {
                return engine::Ref<engine::GameObject>(f.RefObject(name));
            };
            icon.exclamationLeft = object("exclamationLeft");
            icon.exclamationRight = object("exclamationRight");
            icon.rankTextBg = object("rankTextBg");
            icon.finishBg = object("finishBg");
            icon.openBg = object("openBg");
            icon.rankText = f.RefAs<engine::ui::Text>("rankText");
            icon.finishText = f.RefAs<engine::ui::Text>("finishText");
            icon.finishShadowText = f.RefAs<engine::ui::Text>("finishShadowText");
            icon.openText = f.RefAs<engine::ui::Text>("openText");
            icon.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                engine::Ref<WaterRaceIconView> self(&icon);
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
}

}  // namespace Corvane::Activity::Systems::WaterRace
