#include "home/view/home_flow_popups.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "home/flow/flow_chance_manager.h"
#include "home/popup/popup_manager.h"
#include "home/popups/home_popup_components.h"
#include "home/popups/life_clock.h"
#include "home/popups/small_home_popups.h"
#include "home/view/disk_utils.h"
#include "home/view/life_recover_manager.h"
#include "state/config/client_config.h"
#include "teams/team_services.h"

namespace Corvane::Home::View {

namespace {

using FlowChance::FlowChanceConst;
using FlowChance::FlowChanceManager;

constexpr const char* ShowTeamGuildPopupName = "ShowTeamGuildPopup";

bool diskFullPopped = false;

// Calls `complete` once, whichever path gets there first.
std::function<void()> Once(std::function<void()> complete) {
    auto pending = std::make_shared<std::function<void()>>(std::move(complete));
    return [pending] {
        if (!*pending) return;
        auto call = std::move(*pending);
        *pending = nullptr;
        call();
    };
}

}  // namespace

bool HomeFlowPopups::CanShowDiskFullPopup() {
    if (diskFullPopped) return false;
    diskFullPopped = true;
    const std::int32_t freeMb = DiskUtils::GetAvailableSpace();
    const std::int32_t limit = Config::ClientConfig::GameIntValue("disk_full_limit", 0);
    return limit > 0 && freeMb >= 0 && freeMb < limit;
}

void HomeFlowPopups::DoShowDiskFullPopup(std::function<void()> complete) {
    auto done = Once(std::move(complete));
    try {
        Popup::PopupManager::Instance().Push<Popup::DiskFullPopup>(
            std::make_shared<Popup::DiskFullPopupParam>(DiskUtils::GetAvailableSpace()), done);
        return;
    } catch (...) {
        engine::Debug::LogError("DiskFullPopup did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    done();
}

bool HomeFlowPopups::CanShowTeamGuildPopup() {
    return Teams::TeamServices::Guide()->CanGuide();
}

void HomeFlowPopups::ShowTeamGuildPopup(std::function<void()> complete) {
    Teams::TeamServices::Guide()->DoGuide(Once(std::move(complete)));
}

void HomeFlowPopups::RegisterFlowItems() {
    auto& flows = FlowChanceManager::Instance();
    flows.RegisterFlowItem(FlowChanceConst::ShowDiskFullPopup, &HomeFlowPopups::DoShowDiskFullPopup,
                           &HomeFlowPopups::CanShowDiskFullPopup, true);
    flows.RegisterFlowItem(ShowTeamGuildPopupName, &HomeFlowPopups::ShowTeamGuildPopup,
                           &HomeFlowPopups::CanShowTeamGuildPopup, true);
}

void HomeFlowPopups::ResetForTests() {
    diskFullPopped = false;
}

void RegisterHomePopupViews() {
    Popup::RegisterHomePopupComponents();
    Popup::DiskFullPopup::SetSettingsOpener(&DiskUtils::GotoSettings);
    Popup::LifeClock::Install(Popup::LifeClockHooks{[] { return LifeRecoverMananger::GetLifeShowString(); },
                                                    [](const core::Delegate<void()>& listener) {
                                                        if (auto* manager = LifeRecoverMananger::Instance())
                                                            manager->OnRefresh.push_back(listener);
                                                    },
                                                    [](const core::Delegate<void()>& listener) {
                                                        if (auto* manager = LifeRecoverMananger::Instance())
                                                            RemoveRefresh(manager->OnRefresh, listener);
                                                    },
                                                    [] {
                                                        if (auto* manager = LifeRecoverMananger::Instance())
                                                            manager->SyncServer();
                                                    }});
}

}  // namespace Corvane::Home::View
