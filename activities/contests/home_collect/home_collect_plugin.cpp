/*
 * Keeps a won level's item count for the home screen and flies the items onto the event's icon.
 * The level click fixes whether the count will be doubled, click and level end both zero the
 * counts, and CalculateDoubleBuffCollect then stores the new ones. Load has to find the view
 * before Play can fly anything; Play hands the view a copy of the counts and zeroes them while the
 * flight is still running. Play is a coroutine that can outlast its component, so it works through
 * a Ref and tests it again after waiting. The classes at the end supply constants and a config
 * lookup.
 */
#include "activities/contests/home_collect/home_collect_plugin.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/contests/home_collect/home_collect_view.h"
#include "core/log/log_manager.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/waits.h"
#include "home/animations/activity_collect_data.h"
#include "home/animations/art_activity_collect.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/host/i_zur_tile_temp.h"
#include "modules/host/tile_host_apis.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "ui_kit/views/art_anchor_view.h"

namespace Corvane::Activities::Contests {

namespace {

using ArtTile::Outlet::ArtTileHomeActivityLocation;
using Home::Animations::ActivityCollectData;
using Home::Animations::ArtActivityCollectNormalPrefab;

// The collect view's art may not ship yet: then there is nothing to show, and nothing is wrong.
bool Shipped(const std::string& path) {
    namespace catalog = engine::catalog;
    // Load asks this before it loads, so absent art ends quietly instead of reaching the load
    // whose failure is logged as fatal.
    for (const catalog::LocatorPtr& locator : catalog::ContentCatalogs::Locators()) {
        std::vector<catalog::LocationPtr> locations;
        if (locator && locator->Locate(path, catalog::AssetType::View, locations) && !locations.empty())
            return true;
    }
    return false;
}

std::string Plus(std::int32_t count) {
    return "+" + std::to_string(count);
}

}  // namespace

void HomeCollectPlugin::Awake() {
    auto* bus = Zur::IZurActService::GetInstance();
    // Without the bus nothing is subscribed and both handles stay empty, which OnDestroy allows
    // for.
    if (!bus) return;
    // The handlers hold a Ref instead of a bare this, so that an act arriving after the component
    // is gone finds it false and does nothing.
    engine::Ref<HomeCollectPlugin> self = this;
    offClick_ = bus->On<Zur::ZurActTileLevelClick>(
        Zur::ZurActTileLevelClick::ActName,
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurActTileLevelClick&) {
            if (self) {
                // Fixed for the whole level: a buff running out mid-level still doubles it.
                self->doubleBuffState_ = self->HasDoubleBuff();
                self->ResetCollectState();
            }
            return engine::Routine{};
        });
    // Only the counts are cleared here. The double state must survive the level's end, because
    // CalculateDoubleBuffCollect still reads it when the new count is handed in.
    offEnd_ = bus->On<Zur::ZurActTileLevelEnd>(
        Zur::ZurActTileLevelEnd::ActName,
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurActTileLevelEnd&) {
            if (self) self->ResetCollectState();
            return engine::Routine{};
        });
}

// The handles are emptied after use, so a second call would not unsubscribe twice.
void HomeCollectPlugin::OnDestroy() {
    if (offClick_) offClick_();
    if (offEnd_) offEnd_();
    offClick_ = offEnd_ = nullptr;
}

// The module's config has the say; the id in the traits serves only when no config is placed.
std::int32_t HomeCollectPlugin::ActivityId() const {
    const auto* config = Config();
    return config ? config->ActivityId() : traits_.activityId;
}

ArtTileHomeActivityLocation HomeCollectPlugin::Location() const {
    const auto* config = Config();
    return config ? static_cast<ArtTileHomeActivityLocation>(config->IconLocation())
                  : ArtTileHomeActivityLocation::Left;
}

std::int32_t HomeCollectPlugin::LocationIndex() const {
    if (traits_.countsOnly) return 0;
    auto* icon = Icon(ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(traits_.anchor));
    return icon ? icon->GetLocationIndex() : 0;
}

// Caches the icon together with a Ref to the component it was found on, since the bare interface
// pointer cannot tell when its owner has gone. While that owner lives, the anchor argument is
// ignored; afterwards the cache is dropped and the anchor searched again. The first component that
// implements the icon interface wins.
ZurTile::IZurActivityIcon* HomeCollectPlugin::Icon(engine::GameObject* anchor) const {
    if (icon_ && iconOwner_) return icon_;
    icon_ = nullptr;
    if (!anchor) return nullptr;
    for (auto* component : anchor->GetComponents<engine::Component>())
        if (auto* icon = dynamic_cast<ZurTile::IZurActivityIcon*>(component)) {
            icon_ = icon;
            iconOwner_ = engine::Ref<engine::Component>(component);
            break;
        }
    return icon_;
}

// The larger of the two is the doubled count when there is one: 5 and 10 give 10, 5 and 0 give 5.
std::int32_t HomeCollectPlugin::GetCollectNumber() {
    return std::max(collectNum_, collectDoubleNum_);
}

// Stores the plain count and returns the one that applies: 6 with the buff keeps 6 and 12 and
// returns 12. Without the buff collectDoubleNum_ is not written, so it has to be zero already from
// the reset at level start or end.
std::int32_t HomeCollectPlugin::CalculateDoubleBuffCollect(std::int32_t normalCollectNum) {
    collectNum_ = normalCollectNum;
    if (!doubleBuffState_) return normalCollectNum;
    collectDoubleNum_ = 2 * normalCollectNum;
    return collectDoubleNum_;
}

bool HomeCollectPlugin::HasDoubleBuff() const {
    auto* host = Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>();
    if (!host) return false;
    return host->ActivitySupportDoubleBuff(ActivityId()) &&
           host->GetUnlimitedAssetRemainingTime(static_cast<ZurTile::AssetEnum>(DoubleBuffAsset)) > 0;
}

void HomeCollectPlugin::ResetCollectState() {
    collectNum_ = 0;
    collectDoubleNum_ = 0;
}

// A snapshot by value, which a later reset does not touch. A count of 5 with the buff gives 10,
// "+5" and "+10"; without it 5, "+5" and "+0", with HasDouble false.
ActivityCollectData HomeCollectPlugin::CollectData() const {
    ActivityCollectData data;
    data.Direction = static_cast<std::int32_t>(Location());
    data.CollectType = traits_.collectType;
    data.HasDouble = doubleBuffState_;
    data.CollectCount = std::max(collectNum_, collectDoubleNum_);
    data.CollectNormalString = Plus(collectNum_);
    data.CollectDoubleString = Plus(collectDoubleNum_);
    return data;
}

engine::Routine HomeCollectPlugin::Load(std::function<void()>) {
    if (traits_.countsOnly) co_return;
    // Dropped first, so that a load which stops early leaves no older view behind and Play takes
    // its path without a flight.
    view_ = nullptr;
    if (!Shipped(CollectViewAddress)) co_return;
    ArtActivityCollectNormalPrefab* view = nullptr;
    try {
        view = LoadCollectView(CollectViewAddress, GetGameObject(), traits_.currencyId);
    } catch (...) {
        // Plays then end at once and the counts wait for the next level start.
        Basic::Log::LogManager::LogFatal(
            "ZurActivityFlowerFestival.ArtTileHomeActivityCollectPlugin.CreateGameObject",
            std::current_exception(), "Activity", "P2");
        co_return;
    }
    if (!view) co_return;
    view_ = engine::Ref<ArtActivityCollectNormalPrefab>(view);
    // Remembered as the place the view returns to once a flight is over.
    rootParent_ = engine::Ref<engine::GameObject>(GetGameObject());
}

void HomeCollectPlugin::SetCollectNormalPrefab(bool state, engine::GameObject* parent) {
    if (view_) PlaceCollectView(*view_, state, parent);
}

// The static coroutine takes the Ref by value, so it is kept in the coroutine's frame. A member
// coroutine would keep only a bare this, which dangles if the component is destroyed during a
// wait.
engine::Routine HomeCollectPlugin::Play(float delay, std::function<void()> finishCb) {
    return RunPlay(engine::Ref<HomeCollectPlugin>(this), delay, std::move(finishCb));
}

engine::Routine HomeCollectPlugin::RunPlay(engine::Ref<HomeCollectPlugin> self, float delay,
                                           std::function<void()> finishCb) {
    if (!self || self->traits_.countsOnly) co_return;
    engine::WaitSeconds wait(delay);
    co_yield std::move(wait);
    // The component may have gone during the delay, so this test must come before its members are
    // read.
    if (!self) co_return;
    auto* anchor = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(self->traits_.anchor);
    auto* icon = self->Icon(anchor);
    if (!anchor || !icon) co_return;
    if (!self->view_) {
        // Nothing flies: the icon still hears the end, so it shows what the level won.
        icon->OnCollectAnimEnd();
        co_return;
    }
    auto* view = self->view_.Get();
    self->SetCollectNormalPrefab(true, anchor);
    // Shared with the view's callback, which may still fire after this routine has given up; a
    // plain local would be gone by then.
    auto state = std::make_shared<bool>(false);
    view->actionOnCollectTouchIcon = [self] {
        // The touch comes in mid-flight, when the plug-in or the icon's owner may have been
        // destroyed, so both are tested at that moment.
        if (self && self->icon_ && self->iconOwner_) self->icon_->PlayCollectTouchAnim();
    };
    // Set before the play starts, so that a finish reported at once is not missed.
    view->actionOnCollectAnimFinish = [state] { *state = true; };
    view->InitData(self->CollectData());
    view->SetCurrencyType(self->traits_.currencyId);
    view->PlayCollectAnim(true);
    // The view has been given its numbers above. Clearing them now keeps a second play from
    // showing the same win again, and GetCollectNumber already returns 0 when finishCb runs.
    self->ResetCollectState();
    while (!*state) {
        // A view that is gone can no longer raise the flag, so its loss ends the wait, which would
        // otherwise go on frame after frame.
        if (!self || !self->view_) co_return;
        co_yield engine::NextFrame;
    }
    if (!self) co_return;
    if (self->view_) {
        // Cleared so that a late signal from the view no longer reaches the icon.
        self->view_->actionOnCollectTouchIcon = nullptr;
        self->view_->actionOnCollectAnimFinish = nullptr;
    }
    if (finishCb) finishCb();
    if (self->icon_ && self->iconOwner_) self->icon_->OnCollectAnimEnd();
    // Moves the view from the icon's anchor back under the plug-in's own object, ready for the
    // next play.
    self->SetCollectNormalPrefab(false, self->rootParent_.Get());
}

}  // namespace Corvane::Activities::Contests

namespace {

using ArtConst::ArtAnchorType;
using Corvane::Activities::Contests::HomeCollectTraits;

// Hands back each event's own config type as the common interface. Null passes through, and
// ActivityId and Location then use their fallbacks.
template <class Config>
const Zur::IActivityEventConfig* Find() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<Config>(true);
}

}  // namespace

namespace ZurActivityGoldenCup {
// The values are, in order, the fallback activity id, the anchor, the currency id, the collect
// type and countsOnly.
ArtTileHomeActivityCollectPlugin::ArtTileHomeActivityCollectPlugin()
    : HomeCollectPlugin(HomeCollectTraits{4, ArtAnchorType::ActivityIconGoldenCup, 400005, 1, false}) {}
const Zur::IActivityEventConfig* ArtTileHomeActivityCollectPlugin::Config() const {
    return Find<ZurActivityGoldenCupInterface::Gen::IZurActivityGoldenCupInterfaceConfig>();
}
}  // namespace ZurActivityGoldenCup

namespace ZurActivityFlowerFestival {
ArtTileHomeActivityCollectPlugin::ArtTileHomeActivityCollectPlugin()
    : HomeCollectPlugin(HomeCollectTraits{3, ArtAnchorType::ActivityIconFlowerFestival, 400003, 2, false}) {}
const Zur::IActivityEventConfig* ArtTileHomeActivityCollectPlugin::Config() const {
    return Find<ZurActivityFlowerFestivalInterface::Gen::IZurActivityFlowerFestivalInterfaceConfig>();
}
}  // namespace ZurActivityFlowerFestival

namespace ZurActivityDuzeVezu {
ArtTileHomeActivityCollectPlugin::ArtTileHomeActivityCollectPlugin()
    : HomeCollectPlugin(HomeCollectTraits{2, ArtAnchorType::ActivityIconDuzeVezu, 400001, 1, false}) {}
const Zur::IActivityEventConfig* ArtTileHomeActivityCollectPlugin::Config() const {
    return Find<ZurActivityDuzeVezuInterface::Gen::IZurActivityDuzeVezuInterfaceConfig>();
}
}  // namespace ZurActivityDuzeVezu

namespace ZurActivityGoldenTreasure {
// With countsOnly set, Load and Play end at once and LocationIndex is 0, so no anchor or currency
// is needed. Counting and doubling work as in the other events.
ArtTileHomeActivityCollectPlugin::ArtTileHomeActivityCollectPlugin()
    : HomeCollectPlugin(HomeCollectTraits{70, ArtAnchorType::None, 0, 0, true}) {}
const Zur::IActivityEventConfig* ArtTileHomeActivityCollectPlugin::Config() const {
    return Find<ZurActivityGoldenTreasureInterface::Gen::IZurActivityGoldenTreasureInterfaceConfig>();
}
}  // namespace ZurActivityGoldenTreasure
