/*
 * Serves the team screens with the game's level, coins, bonuses, reports and effects, mostly by
 * forwarding to the store and the shared managers. In the other direction, store and activity
 * changes reach the observer methods here, which raise TeamEvents for subscribers. The link to the
 * Duze Vezu activity is made only in OnLaunchFinished, and until then its expiration reads as 0.
 * Bonuses take two calls, prepare and then claim, joined by the same key and chance.
 */
#include "launch/modules/corvane_service.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "activities/duze_vezu_system.h"
#include "core/event_bus/event_bus.h"
#include "core/platform/qx_preferences.h"
#include "engine/game_object.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/view/coin_fly_in.h"
#include "home/view/top_view.h"
#include "level/bonus/bonus_manager.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/reporter.h"
#include "state/store/user_asset.h"
#include "teams/i_user_service.h"
#include "teams/ui_module.h"
#include "ui_kit/animation/transform_space.h"

namespace Corvane::Launch {
namespace {

using Activities::IDuzeVezuSystem;
using Basic::EventBus::EventBus;
using Basic::EventBus::GenericEventParam;
using ServerData::Actions::AssetEnum;

constexpr const char* LevelKeyPath = "level.current_level";
constexpr const char* TeamFlyFreeLifeAnimation = "TeamFlyFreeLifeAnimation";
constexpr const char* TextUpRoot = "textUpRoot";
constexpr float TextLift = 4;

// Null when the activity is not there and also when it has another type, so callers test the
// result.
std::shared_ptr<IDuzeVezuSystem> DuzeVezuSystem() {
    return std::dynamic_pointer_cast<IDuzeVezuSystem>(
        Activities::ActivityZurHelper::GetSystem(IDuzeVezuSystem::ActivityType));
}

}  // namespace

void TeamEvent::Add(Handler handler) {
    if (!handler) return;
    std::lock_guard guard(lock_);
    // Changes are made on a copy that then replaces the shared list, so a Raise already running
    // keeps walking the list it started with.
    auto next = std::make_shared<List>(*handlers_);
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
}

void TeamEvent::Remove(const Handler& handler) {
    std::lock_guard guard(lock_);
    auto next = std::make_shared<List>(*handlers_);
    // Takes out the first equal handler only: one that was added twice needs two removals. An
    // unknown handler leaves the list as it is.
    auto found = std::find(next->begin(), next->end(), handler);
    if (found == next->end()) return;
    next->erase(found);
    handlers_ = std::move(next);
}

bool TeamEvent::HasSubscribers() const {
    std::lock_guard guard(lock_);
    return !handlers_->empty();
}

void TeamEvent::Raise() const {
    std::shared_ptr<const List> handlers;
    {
        // The lock covers only taking the snapshot. Handlers run without it, so they may add or
        // remove handlers themselves; one removed meanwhile can still be called in this round.
        std::lock_guard guard(lock_);
        handlers = handlers_;
    }
    // An exception from a handler leaves the loop, and the handlers after it are not called.
    for (const auto& handler : *handlers) handler();
}

CorvaneService::CorvaneService() {
    // The observer is identified by the path, this object and the method, so the destructor has to
    // name the same three.
    ServerData::Durnel::AddObserver(LevelKeyPath, {this, &CorvaneService::OnLevelChanged});
}

CorvaneService::~CorvaneService() {
    // A destructor is noexcept by default, so an exception leaving it would end the process.
    try {
        ServerData::Durnel::RemoveObserver(LevelKeyPath, {this, &CorvaneService::OnLevelChanged});
    } catch (const std::exception&) {
        // The store has gone first: there is no observer left to remove.
    }
}

void CorvaneService::OnLevelChanged(const std::string&, const std::string&,
                                    const Infrastructure::Durnel::Attr::AttrValue&,
                                    const Infrastructure::Durnel::Attr::AttrValue&) {
    if (MainLevelChange.HasSubscribers()) MainLevelChange.Raise();
}

void CorvaneService::OnDuzeVezuPurchaseChanged() {
    if (DuzeVezuPurchaseChange.HasSubscribers()) DuzeVezuPurchaseChange.Raise();
}

void CorvaneService::OnLaunchFinished() {
    // Must be set before the report below, because GetDuzeVezuExpirationUtcTime returns 0 while
    // the flag is false.
    _launchFinished = true;
    auto system = DuzeVezuSystem();
    if (!system) return;
    system->AddPurchaseChangeCallback({this, &CorvaneService::OnDuzeVezuPurchaseChanged});
    if (auto users = Teams::UiModule::GetDataService<Teams::IUserService>())
        users->ReportDuzeVezuState(GetDuzeVezuExpirationUtcTime());
}

std::int64_t CorvaneService::GetDuzeVezuExpirationUtcTime() {
    if (!_launchFinished) return 0;
    auto system = DuzeVezuSystem();
    // An absent activity gives the same 0 as a launch that has not finished, so callers cannot
    // tell the two apart.
    return system ? system->GetDuzeVezuExpirationUtcTime() : 0;
}

std::int32_t CorvaneService::GetMyMainLevel() {
    const auto* root = ServerData::Durnel::RootAttr();
    // Level 0 stands for a store that has no root yet.
    return root ? root->level().current_level() : 0;
}

std::int32_t CorvaneService::MaxLevelNum() {
    return Home::Level::LevelManager::Instance().GetTotalLevelCount();
}

std::int32_t CorvaneService::GetUserCoin() {
    return ServerData::UserAsset::GetAssetCount(AssetEnum::coin);
}

void CorvaneService::OnChangeUserCoin(std::int32_t count, const std::string& reason) {
    ServerData::Durnel::DoAction("change_asset_by_count",
                                 Logic::List{Logic::Object::Make<AssetEnum>(AssetEnum::coin),
                                             Logic::Object(count), Logic::Object(reason)});
}

void CorvaneService::PrepareCoinBonus(const std::string& chance, const std::string& key,
                                      const std::string& bonusSource, std::int32_t bonusCount) {
    std::string reward = ServerData::Helper::RewardHelper::CreateReward2Str(AssetEnum::coin, bonusCount);
    // BonusInfo takes the key before the chance, the reverse of this method's parameters. Both are
    // strings, so a swap would compile and ClaimBonus would no longer find the bonus.
    Home::BonusSystem::BonusManager::Instance().PrepareBonus(
        std::make_shared<Home::BonusSystem::BonusInfo>(std::move(reward), bonusSource, key, chance));
}

void CorvaneService::ClaimBonus(const std::string& chance, const std::string& key) {
    auto& bonuses = Home::BonusSystem::BonusManager::Instance();
    // Nothing happens when no bonus was prepared under this pair.
    if (auto prepared = bonuses.GetPreparedBonus(key, chance)) bonuses.ClaimBonus(prepared);
}

void CorvaneService::ReportEs(const std::string& name, const Logic::Dictionary& params) {
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, name, params);
}

void CorvaneService::ReportEsOnce(const std::string& name, const Logic::Dictionary& params) {
    std::string key = name;
    key += ReportOnceSuffix;
    // The mark depends on the name alone, so a second report with the same name but other params
    // is skipped too.
    if (QxFramework::QxPreferences::GetInt(key, 0) != 0) return;
    ReportEs(name, params);
    // Stored after the report, so if ReportEs throws, the next call tries again.
    QxFramework::QxPreferences::SetInt(key, 1);
}

void CorvaneService::OnUseFreeLife(std::int32_t count, const std::string& reason) {
    ServerData::IReporter::Instance().asset_use(AssetEnum::free_life, count, reason);
}

void CorvaneService::ShowToast(const std::string& msg, float duration) {
    if (auto* tips = Home::Popup::TipsManager::Instance()) tips->ShowTips(msg, duration);
}

void CorvaneService::ShowFlyCoinAnim(std::int32_t count, engine::GameObject* startPosition,
                                     engine::GameObject* flyCoinView, std::function<void()> callback) {
    auto* view = flyCoinView ? flyCoinView->GetComponent<Home::View::FlyCoinView>() : nullptr;
    // Thrown for a null object as well as for one without the component; the callback is not
    // called in either case.
    if (!view) throw std::invalid_argument("ShowFlyCoinAnim: no fly-coin view");
    engine::Transform* viewTransform = flyCoinView->GetTransform();
    if (startPosition)
        AnimationScript::SetWorldPosition(viewTransform,
                                          AnimationScript::WorldPosition(startPosition->GetTransform()));
    // The team screens' coin text sits higher than the home's: lift it and the coins' anchor once.
    if (!flyCoinView->FindChild(TextUpRoot)) {
        // This child also serves as the marker that the lift was done. Without it each call would
        // raise randomPos again, by 4 and then by 8 in total.
        auto* textUpRoot = engine::GameObject::Create(TextUpRoot, flyCoinView);
        textUpRoot->GetTransform()->localPosition = {0, TextLift, 0};
        if (view->addCoinText) view->addCoinText->GetGameObject()->SetParent(textUpRoot);
        if (view->randomPos) view->randomPos->GetTransform()->localPosition.y += TextLift;
    }
    view->PlayCoinChangeAnim(count, std::move(callback), 0);
}

void CorvaneService::ShowIapShopPopup(const std::string& source) {
    // Keeps the caller's exact source, while the names passed to ShowIAPShop below are fixed:
    // every source other than TeamCreateSource opens as the home page's shop button.
    Shop::IAPManager::Instance().UiSource = source;
    Shop::IAPShopParam param;
    param.InitiativeEntryShop = false;
    if (source == TeamCreateSource)
        Shop::IIAPHelper::Instance().ShowIAPShop("team_create", "coin_no_enough", param, nullptr);
    else
        Shop::IIAPHelper::Instance().ShowIAPShop("homepage", "shop_button", param, nullptr);
}

void CorvaneService::ShowFlyFreeLifeAnim(engine::Vector3 start) {
    // Listeners have to cast to this exact parameter type, since GenericEventParam of another type
    // does not match.
    EventBus::Trigger(TeamFlyFreeLifeAnimation, GenericEventParam<engine::Vector3>(start));
}

void CorvaneService::SetTopSoringGroup(const std::string& name, std::int32_t order) {
    // The parameter is a temporary, so a listener has to copy the name and order instead of
    // keeping a pointer to them.
    EventBus::Trigger(Home::View::Top::TopView::ChangeTopSortingGroupEvent,
                      GenericEventParam<std::string, int>(name, order));
}

void CorvaneService::ReSetTopSoringGroup() {
    Basic::EventBus::EventParam empty;
    EventBus::Trigger(Home::View::Top::TopView::ResetTopSortingGroupEvent, empty);
}

}  // namespace Corvane::Launch
