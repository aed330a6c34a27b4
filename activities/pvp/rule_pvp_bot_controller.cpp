/*
 * Runs the opponents of one race activity for its whole life: creates them, gives them display
 * users and picks who moves them. The constructor subscribes to the activity's updates, and when
 * the activity becomes joinable DressBots assigns display users to bots that have none.
 * UpdateBotInfos either asks the external strategy or falls through to the ranking bot model. The
 * ranking controller holds the working bots, while _botInfos is the list handed to callers, so
 * each method that changes the bots fetches it again afterwards. The player's own name and team
 * values are also read here.
 */
#include "activities/pvp/rule_pvp_bot_controller.h"

#include <algorithm>

#include "activities/activity_module.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/persist_helper.h"
#include "activities/pvp/activity_bot.h"
#include "activities/pvp/bot_model.h"
#include "activities/pvp/pvp_players.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"
#include "state/rules/request.h"
#include "teams/i_fake_user_service.h"
#include "teams/i_user_service.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVP {

namespace {

using QxFramework::DateTime;
namespace Model = ActivityCore::PVP::Bot;

constexpr float kLuaWaitSeconds = 0.8f;

// Null when the Teams module offers no user service; SelfTeam and IsVip pass that on as no team
// and not a VIP.
std::shared_ptr<const Teams::IMyUserBasicInfo> SelfBasicInfo() {
    auto users = Corvane::Activities::ActivityModule::GetTeamModuleService<Teams::IUserService>();
    return users ? users->GetUserBasicInfo() : nullptr;
}

std::shared_ptr<const Teams::IMyTeamBasicInfo> SelfTeam() {
    auto basic = SelfBasicInfo();
    return basic ? basic->MyTeamBasicInfo() : nullptr;
}

}  // namespace

std::string PvpPlayerSelf::GetName() {
    return Request::GetPvpActivitySelfDefaultName();
}

std::string PvpPlayerSelf::GetTeamName() {
    auto team = SelfTeam();
    return team ? team->ClanName() : std::string();
}

std::string PvpPlayerSelf::GetTeamLogo() {
    auto team = SelfTeam();
    return team ? team->Icon() : std::string();
}

std::string PvpPlayerSelf::GetTeamId() {
    auto team = SelfTeam();
    return team ? team->ClanID() : std::string();
}

// Needs both the member service and the user's id, so a lack of either reads as false.
bool PvpPlayerSelf::IsVip() {
    auto members = Corvane::Activities::ActivityModule::GetTeamModuleService<Teams::IMemberService>();
    auto basic = SelfBasicInfo();
    return members && basic && members->IsVip(basic->UserID());
}

// Initialization follows the declaration order in the class: _type reads _info and _controller
// reads _type, so those members must keep their order. A null info or missing meta gives the
// Unknown type.
PvpBotController::PvpBotController(std::shared_ptr<System::Interface::IInfo> info)
    : _info(std::move(info)),
      _type(_info && _info->GetMeta() ? _info->GetMeta()->GetActivityType() : ActivityType::Unknown),
      _controller(_type) {
    // The numeric type as text is the key under which display users are requested here and fetched
    // in DressBots; both must use the same one.
    _activityName = std::to_string(static_cast<std::int32_t>(_type));
    _fakeUsers = Corvane::Activities::ActivityModule::GetTeamModuleService<Teams::IFakeUserService>();
    if (!_info) return;
    // The callback holds a bare pointer to this object and is kept as a member so the destructor
    // can remove the same one.
    _stateCallback = ActivityUpdateCallback(this, &PvpBotController::StateChange);
    _info->AddUpdateCallback(_stateCallback);
    if (_fakeUsers && _info->GetMeta() && _info->GetMeta()->SwitchOnByServer())
        _fakeUsers->Request(_activityName, nullptr, 0, nullptr);
}

PvpBotController::~PvpBotController() {
    // Without this, a later activity update would call StateChange on a destroyed controller.
    if (_info && _stateCallback) _info->RemoveUpdateCallback(_stateCallback);
}

const std::vector<Attributes::ActivityRankingBotInfo>& PvpBotController::InitBotInfos(float difficulty) {
    _controller.InitBots(difficulty);
    _botInfos = _controller.GetBotInfos();
    // Reads _botInfos, so it has to follow the refresh above. It marks the users stored bots
    // already wear, which keeps DressBots from treating them as fresh.
    MarkUsedIds();
    return _botInfos;
}

// Ids are only ever added, so a user stays marked as used for the life of this controller.
void PvpBotController::MarkUsedIds() {
    for (const auto& bot : _botInfos)
        if (!bot.Fields().fakeuserid().empty()) _usedIds.insert(bot.Fields().fakeuserid());
}

void PvpBotController::StateChange(ActivityUpdateSource) {
    if (_info && _info->GetState() == Enums::ActivityState::CanJoin) DressBots();
}

// Safe to repeat: a bot that already has a user is skipped and keeps it. With three bots undressed
// and two users in the pool, two get dressed and the third waits for a later state change.
void PvpBotController::DressBots() {
    if (!_fakeUsers) return;
    using User = Teams::FakeUserDisplayInfo;
    const auto pool = Model::DisplayUserPool<User>(
        _fakeUsers->GetUserInfos(_activityName), _usedIds, [](const User& u) { return u.UserID; },
        [](const User& u) { return u.UserName; }, Model::SharedRandom());
    std::size_t next = 0;
    // Works on the controller's own bots by reference; changing the copies in _botInfos would be
    // lost at the next refresh.
    for (auto& bot : _controller.Bots()) {
        auto& info = bot.GetInfo();
        if (!info.Fields().fakeuserid().empty()) continue;
        // Once the pool is used up no later bot can be served either, so the loop ends.
        if (next >= pool.size()) break;
        info.SetFakeInfo(pool[next++]);
        Helper::PersistHelper::RecordBotInfo(_type, info.Record());
    }
    _botInfos = _controller.GetBotInfos();
    MarkUsedIds();
}

void PvpBotController::UpdateBotInfos(bool isForce, const DateTime& lastTime,
                                      const BotRelated::ActivityRankingBotEnterModel& enterModel) {
    // The record may be absent, for example before a race exists; the built-in model is used then.
    const auto* race = Helper::PersistHelper::LoadIRecordActivityPvpEventGetter(_type);
    const bool strategy = race && ActivityCore::PVP::PvpStrategyHelper::IsNewStrategyOpen(
                                      std::optional<std::string>(race->_botmodel()));
    if (strategy) {
        if (auto* bus = Zur::IZurActService::GetInstance()) {
            Zur::ZurActActivityBotUpdated act;
            const auto meta = _info ? _info->GetMeta() : nullptr;
            act.activityName = meta ? meta->Name : std::string();
            act.activityId = static_cast<std::int32_t>(_type);
            // Without loop information both times keep the act's own defaults.
            if (const auto loop = _info ? _info->GetLoopInfo() : nullptr) {
                act.startTime = Model::UnixSeconds(loop->StartTime);
                act.endTime = Model::UnixSeconds(loop->EndTime);
            }
            act.userCupNumber = enterModel.UserCupNumber;
            act.userCost = enterModel.UserCost;
            act.userCupNumberMax = enterModel.UserCupNumberMax;
            act.needStop = enterModel.NeedStop;
            // The strategy is given the stored records, not the bots in memory, so changes have to
            // be persisted before they can reach it.
            for (const auto& [id, bot] : Helper::PersistHelper::LoadBotInfos(_type)) {
                const Attributes::ActivityRankingBotInfo info(bot);
                act.botInfos.push_back(Logic::Object::Make<Model::BotLuaInput>(Model::BotLuaInput{
                    info.BotUserId(), info.CupNumber(), Model::UnixSeconds(info.LastTime())}));
            }
            act.currTime = Model::UnixSeconds(DateTime::Now());
            act.isForce = isForce;
            // Blocks the caller until the act is done or the time is up. The method then returns
            // either way without moving the bots itself, so strategy and built-in model never both
            // move them in one call.
            RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kLuaWaitSeconds, nullptr);
            return;
        }
        // The flag belongs to this controller, so repeated updates log once, while a newly built
        // controller may log again.
        if (!_loggedNoActBus) {
            _loggedNoActBus = true;
            Basic::Log::LogManager::LogFatal(
                "bot strategy " + race->_botmodel() + " has no act bus; the built-in model moves the bots",
                std::exception_ptr(), "Activity", "P2");
        }
    }
    _controller.UpdateBotInfos(isForce, lastTime, enterModel);
    _botInfos = _controller.GetBotInfos();
}

void PvpBotController::UpdateBotInfosByFormula(bool isForce, const DateTime& lastTime,
                                               const BotRelated::ActivityRankingBotEnterModel& enterModel) {
    _controller.UpdateBotInfos(isForce, lastTime, enterModel);
    _botInfos = _controller.GetBotInfos();
}

// The refresh is what makes the strategy's scores visible through BotInfos.
void PvpBotController::UpdateBotRecords(const ZurActivityBotUpdateInterface::Gen::BotSet& botSet) {
    _controller.UpdateBotRecords(botSet);
    _botInfos = _controller.GetBotInfos();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVP
