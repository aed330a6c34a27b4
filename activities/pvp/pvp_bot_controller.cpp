/*
 * Connects a race's bot records to the activity's state, the host's display users and the external
 * strategy. Start has to run before InitBotInfos or UpdateBotInfos, since both use the inner
 * controller without a check. InitBotInfos fills the shared entry list, which the dressing code
 * then walks; a change to the joinable state dresses entries that still lack a user. Strategy
 * scores arrive separately through OnBotSet, which hands them to the inner controller and then
 * tells the listener.
 */
#include "activities/pvp/pvp_bot_controller.h"

#include <algorithm>

#include "core/log/log_manager.h"

namespace ActivityCore::PVP {

using Corvane::Activities::ActivityState;
namespace BotUpdate = ZurActivityBotUpdateInterface::Gen;

PvpBotController::PvpBotController(Core::Interface::IInfo& info, const IPvpConfig& config, PvpRecord& record)
    : _info(info), _config(config), _record(record), _activityName(std::to_string(info.ActivityId())) {}

// Both registrations were made with this object's address, so they must go before it does. Each is
// tested because Start may not have run, or may have found no update data.
PvpBotController::~PvpBotController() {
    if (_stateCallback) _info.RemoveUpdateCallback(_stateCallback);
    if (_botUpdateData)
        _botUpdateData->Off({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
}

void PvpBotController::Start() {
    _controller = CreateBotController();
    _stateCallback = Core::Interface::IInfo::UpdateCallback(this, &PvpBotController::StateChange);
    _info.AddUpdateCallback(_stateCallback);
    // The strategy answers by writing its scores into the bot update interface's data.
    try {
        _botUpdateData = ZurActivityBotUpdateInterface::App::Instance().Data();
        _botSetObserver = RuvelData::OnDataObserver(this, &PvpBotController::OnBotSet);
        _botUpdateData->On({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
    } catch (...) {
        // A null here makes the destructor and OnBotSet skip the strategy data; the race carries
        // on without its scores.
        _botUpdateData = nullptr;
        Basic::Log::LogManager::LogFatal("no bot update data for " + _activityName, std::current_exception(),
                                         "PvpSystem", "P2");
    }
    if (_info.IsSwitchOnByServer()) {
        if (auto request = TileProvider::RequestBotFakeUsersFunc()) request(_activityName);
    }
}

std::unique_ptr<Bot::ActivityBotController> PvpBotController::CreateBotController() {
    return std::make_unique<Bot::ActivityBotController>(_info, _config, _record);
}

const std::vector<std::shared_ptr<Bot::ActivityBotRecord>>& PvpBotController::InitBotInfos(float difficulty) {
    _botInfos.clear();
    auto [made, entries, hadNone] = _controller->InitBots(difficulty);
    // Only a set that had no earlier bots is shuffled, so existing bots keep their locations.
    if (hadNone && NeedRandomBots()) {
        Bot::Shuffle(entries, Bot::SharedRandom());
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i]->UpdateLocation(static_cast<std::int32_t>(i));
    }
    // Highest location comes first: three shuffled entries given 0, 1, 2 end up as 2, 1, 0. The
    // stable sort leaves equal locations in their incoming order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->Location() > b->Location(); });
    // The list must be stored before the next two calls, as both work on the member. Marking comes
    // last so that users handed out just now count as used in later pools.
    _botInfos = std::move(entries);
    if (made) UpdateBotsFakeInfo();
    MarkOldUserIds();
    return _botInfos;
}

void PvpBotController::UpdateBotInfos(bool isForce, const QxFramework::DateTime& lastTime,
                                      const ActivityBotEnterModel& enterModel) {
    _controller->UpdateBotInfos(isForce, lastTime, enterModel);
}

void PvpBotController::StateChange(Enum::ActivityUpdateSource) {
    if (_info.GetState() == ActivityState::CanJoin) UpdateBotsFakeInfo();
}

FakeUserList PvpBotController::FillFakeUserInfos() {
    auto lookup = TileProvider::GetBotFakeUsersFunc();
    const FakeUserList users = lookup ? lookup(_activityName) : FakeUserList{};
    using User = std::shared_ptr<const IFakeUserInfo>;
    // Null users are dropped first because the id and name readers below dereference every entry.
    FakeUserList present;
    for (const auto& user : users)
        if (user) present.push_back(user);
    return Bot::DisplayUserPool<User>(
        present, _oldFakeUserIds, [](const User& u) { return u->UserID(); },
        [](const User& u) { return u->UserName(); }, Bot::SharedRandom());
}

void PvpBotController::UpdateBotsFakeInfo() {
    // Compares by numeric value, so this relies on the order of the state enum.
    if (static_cast<std::int32_t>(_info.GetState()) < static_cast<std::int32_t>(ActivityState::CanJoin))
        return;
    if (_botInfos.empty()) return;
    // Leaving early saves the host lookup and avoids drawing from the shared generator when nobody
    // needs a user.
    if (std::all_of(_botInfos.begin(), _botInfos.end(),
                    [](const auto& e) { return !e->FakeUserId().empty(); }))
        return;
    const FakeUserList pool = FillFakeUserInfos();
    std::size_t next = 0;
    for (const auto& entry : _botInfos) {
        if (!entry->FakeUserId().empty()) continue;
        // A short pool is no error: with three undressed bots and two users, the third keeps its
        // empty id and is tried again on a later call.
        if (next >= pool.size()) break;
        entry->SetFakeInfo(*pool[next++]);
    }
}

void PvpBotController::OnBotSet(const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                                const RuvelData::KeyPath&) {
    if (!_botUpdateData || !_controller) return;
    const Logic::Object id =
        _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::ActivityIdKey});
    const auto* activityId = id.As<std::int32_t>();
    // The update data is shared between activities, so an answer carrying another id, or none, is
    // ignored.
    if (!activityId || *activityId != _info.ActivityId()) return;
    const Logic::Object set = _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey});
    const auto* botSet = set.As<BotUpdate::BotSet>();
    if (!botSet) return;
    _controller->UpdateBotRecords(*botSet);
    if (_onBotsMoved) _onBotsMoved();
}

void PvpBotController::MarkOldUserIds() {
    for (const auto& entry : _botInfos)
        if (!entry->FakeUserId().empty()) _oldFakeUserIds.insert(entry->FakeUserId());
}

}  // namespace ActivityCore::PVP
