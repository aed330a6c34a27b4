/*
 * Feeds the home icon and the collect flight from the saved run data. After a won level the
 * collect plugin sets HasCollect, which turns off the icon's refresh on update until the flight
 * starts; the touch on the icon goes back over the bus, and the icon then jitters and redraws. The
 * icon plugin also polls the scheme once a frame for changes and redraws through OnUpdateIconData,
 * where the icon's data is put together.
 */
#include "activities/streaks/sweet_flight/divoz_adudoz_home_plugins.h"

#include "activities/streaks/sweet_flight/divoz_adudoz_flow_plugins.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_popup_model.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "core/log/log_manager.h"
#include "launch/language/language_manager.h"
#include "modules/act_types/activity_acts.h"
#include "modules/act_types/story_acts.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityDivozAdudoz {

namespace {

using ZurActivityDivozAdudozInterface::Scheme;
using LocationType = ArtTile::Outlet::ArtTileHomeActivityLocation;
using C = DivozAdudozConst;

std::string TextWithId(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void IconFatal(const std::string& message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, "divoz adudoz", "P1");
}

}  // namespace

std::int32_t DivozAdudozHomeIconPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}
LocationType DivozAdudozHomeIconPlugin::Location() const {
    auto* config = Config();
    return config ? static_cast<LocationType>(config->IconLocation()) : LocationType::Left;
}
std::int32_t DivozAdudozHomeIconPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}
// Settling still counts as enabled, so the icon stays while rewards wait to be claimed.
bool DivozAdudozHomeIconPlugin::ActivityEnabled() const {
    auto* config = Config();
    return config && config->Enabled() && Scheme().State.As() != C::StateClosed;
}
const char* DivozAdudozHomeIconPlugin::PopupLogicPath() const {
    return ShowMainPopupLogicPath;
}
bool DivozAdudozHomeIconPlugin::RefreshOnUpdate() const {
    return !Scheme().HasCollect.As();
}

// Takes the present values as already seen, so the first Tick does not treat them as changes.
// Polling starts before the bus is looked up and works without it.
void DivozAdudozHomeIconPlugin::Start() {
    seenState_ = Scheme().State.As();
    seenNeedCheck_ = Scheme().NeedCheckTaskFinished.As();
    StartRoutine(Watch());
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    // The handlers hold a Ref and test it, so an act that comes after the plugin is gone does
    // nothing.
    engine::Ref<DivozAdudozHomeIconPlugin> self = this;
    subscriptions_.push_back(bus->On<Zur::ActDivozAdudozCollectAnimEnd>(
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&,
               const Zur::ActDivozAdudozCollectAnimEnd&) {
            if (self && self->IconView()) {
                self->PlayCollectAnimation(ZurActivityStreaks::CollectJitter);
                self->OnUpdateIconData();
            }
            return engine::Routine{};
        }));
    subscriptions_.push_back(bus->On<ActDivozAdudozOnRewardClaimed>(
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const ActDivozAdudozOnRewardClaimed&) {
            // The rules pay the claim first; the icon reads the result a frame later.
            if (self && self->IconView()) self->refreshNextFrame_ = true;
            return engine::Routine{};
        }));
}

engine::Routine DivozAdudozHomeIconPlugin::Watch() {
    for (;;) {
        co_yield engine::NextFrame;
        Tick();
    }
}

// Compares the scheme with the values last seen, so several changes between two ticks show up only
// as their net result.
void DivozAdudozHomeIconPlugin::Tick() {
    if (refreshNextFrame_) {
        refreshNextFrame_ = false;
        if (IconView()) OnUpdateIconData();
    }
    const bool needCheck = Scheme().NeedCheckTaskFinished.As();
    if (needCheck != seenNeedCheck_) {
        seenNeedCheck_ = needCheck;
        // Only the drop to false redraws. A level end that clears the flag and sets it again does
        // both between two ticks, so it reads as no change.
        if (!needCheck && IconView()) OnUpdateIconData();
    }
    const std::int32_t state = Scheme().State.As();
    if (state != seenState_) {
        seenState_ = state;
        ActivityStateChanged(state);
    }
}

// Settling during a pending collect is not drawn here, as the touch at the end of the flight
// redraws the icon. Closing goes through activeChange_ instead, since ActivityEnabled has turned
// false by then.
void DivozAdudozHomeIconPlugin::ActivityStateChanged(std::int32_t state) {
    if (!IconView()) return;
    if (state == C::StateClosed) {
        if (activeChange_) activeChange_();
    } else if (state == C::StateSettling && !Scheme().HasCollect.As()) {
        OnUpdateIconData();
    }
}

// A missing view or manager is logged as fatal, while a missing loop is passed over quietly and
// leaves the icon as last drawn.
void DivozAdudozHomeIconPlugin::OnUpdateIconData() {
    if (!IconView()) {
        IconFatal("divoz adudoz icon error: prefab is null");
        return;
    }
    if (!loopManager) {
        IconFatal("divoz adudoz icon error: loopManager is null");
        return;
    }
    const std::optional<ActivityLoop> loop = loopManager->GetCurrentLoop();
    if (!loop) return;
    if (Scheme().TaskStates.As().IsNull()) ZurActivityDivozAdudozInterface::WriteTaskStates({});
    IconSaved saved;
    saved.State = Scheme().State.As();
    saved.CurrentIndex = Scheme().CurrentIndex.As();
    saved.NeedCheckTaskFinished = Scheme().NeedCheckTaskFinished.As();
    auto* config = Config();
    saved.IconLocation = config ? static_cast<std::int32_t>(config->IconLocation()) : 0;
    WriteIconData(IconDataOf(ActivityId(), loop, ZurActivityDivozAdudozInterface::ReadTaskStates(), saved,
                             &TextWithId));
}

std::int32_t DivozAdudozHomeIconCollectPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}
LocationType DivozAdudozHomeIconCollectPlugin::Location() const {
    return LocationType::Left;
}
std::int32_t DivozAdudozHomeIconCollectPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}

void DivozAdudozHomeIconCollectPlugin::Start() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    engine::Ref<DivozAdudozHomeIconCollectPlugin> self = this;
    offLevelEnd_ = bus->On<Zur::ZurActTileLevelEnd>(
        Zur::ZurActTileLevelEnd::ActName,
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurActTileLevelEnd& act) {
            auto* config = Config();
            if (!self || !config || !config->Enabled() || Scheme().State.As() != C::StateInGaming)
                return engine::Routine{};
            const bool pass = act.EndType == Zur::LevelEndType::Pass;
            // Written on a loss too, so a collect left over from an earlier win is dropped.
            Scheme().HasCollect.Set(nullptr, pass);
            self->collectNumber_ = pass ? 1 : 0;
            if (pass)
                if (auto* acts = Zur::IZurActService::GetInstance())
                    acts->Act(Zur::ZurActActivityCollected{config->ActivityId(), 1});
            return engine::Routine{};
        });
}

void DivozAdudozHomeIconCollectPlugin::OnDestroy() {
    if (offLevelEnd_) offLevelEnd_();
    offLevelEnd_ = nullptr;
}

// The pending win is spent as the flight starts, which also lets the icon refresh on update again.
void DivozAdudozHomeIconCollectPlugin::OnFlyStart() {
    collectNumber_ = 0;
    Scheme().HasCollect.Set(nullptr, false);
}

// The icon belongs to another plugin, so the touch is passed on as an act; without a bus nothing
// happens.
void DivozAdudozHomeIconCollectPlugin::OnTouchIcon() {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ActDivozAdudozCollectAnimEnd{});
}

}  // namespace ZurActivityDivozAdudoz
