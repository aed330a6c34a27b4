/*
 * Shows the saved run on the home screen through two plugins that share CollectCount. A won level
 * sets it to 1 and the icon draws one point fewer; when the collect plugin's fly-in touches the
 * icon, or finds no icon, Collected clears it and sends ActZodidAzodadevCollectAnimEnd. The icon
 * plugin listens for that act, plays its jitter and redraws with the full count. Both plugins read
 * id and placement from Config() on each call and fall back to fixed defaults without one.
 */
#include "activities/streaks/props_carnival/zodid_azodadev_home_plugins.h"

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"
#include "launch/language/language_manager.h"
#include "modules/act_types/story_acts.h"

namespace ZurActivityZodidAzodadev {

namespace {

using ZurActivityZodidAzodadevInterface::Scheme;
using LocationType = ArtTile::Outlet::ArtTileHomeActivityLocation;

// The count is cleared before the act is sent, because the icon's handler redraws from it; the
// other way round the icon would keep the old number.
void Collected() {
    Scheme().CollectCount.Set(nullptr, 0);
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ActZodidAzodadevCollectAnimEnd{});
}

}  // namespace

std::string GetStatusText(std::int32_t current, std::int32_t target) {
    auto& language = Basic::Language::LanguageManager::Instance();
    return current == target ? language.GetTextWithId(152126, "Completed")
                             : language.GetTextWithId(152125, "Incomplete");
}

// With 5 won, 1 still to fly in and a target of 5, the icon reads 4 of 5 and "Incomplete"; once
// collectCount is 0 it reads 5 of 5 and "Completed". The status is taken from the reduced number,
// so text and bar agree.
ArtTile::ArtActivityIcon::IconData IconDataOf(std::int32_t activityId, std::int32_t curProgress,
                                              std::int32_t collectCount, std::int32_t targetProgress) {
    ArtTile::ArtActivityIcon::IconData icon;
    icon.Id = activityId;
    icon.ProgressState = true;
    icon.Progress = curProgress - collectCount;
    icon.Total = targetProgress;
    icon.StatusText = GetStatusText(icon.Progress, icon.Total);
    return icon;
}

std::int32_t ZodidAzodadevHomeIconPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}
LocationType ZodidAzodadevHomeIconPlugin::Location() const {
    auto* config = Config();
    return config ? static_cast<LocationType>(config->IconLocation()) : LocationType::Top;
}
std::int32_t ZodidAzodadevHomeIconPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}
bool ZodidAzodadevHomeIconPlugin::ActivityEnabled() const {
    auto* config = Config();
    return config && config->Enabled();
}
const char* ZodidAzodadevHomeIconPlugin::PopupLogicPath() const {
    return ShowProgressPopupLogicPath;
}

void ZodidAzodadevHomeIconPlugin::Start() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    // The handler can run after the plugin or its icon view has gone, so it holds a Ref and tests
    // both before it animates.
    engine::Ref<ZodidAzodadevHomeIconPlugin> self = this;
    subscriptions_.push_back(bus->On<Zur::ActZodidAzodadevCollectAnimEnd>(
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&,
               const Zur::ActZodidAzodadevCollectAnimEnd&) {
            if (self && self->IconView()) {
                self->PlayCollectAnimation(ZurActivityStreaks::CollectJitter);
                self->OnUpdateIconData();
            }
            return engine::Routine{};
        }));
}

void ZodidAzodadevHomeIconPlugin::OnUpdateIconData() {
    const auto& s = Scheme();
    WriteIconData(IconDataOf(ActivityId(), s.CurProgress.As(), s.CollectCount.As(), s.TargetProgress.As()));
}

std::int32_t ZodidAzodadevHomeIconCollectPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}
LocationType ZodidAzodadevHomeIconCollectPlugin::Location() const {
    auto* config = Config();
    return config ? static_cast<LocationType>(config->IconLocation()) : LocationType::Top;
}
std::int32_t ZodidAzodadevHomeIconCollectPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}
// Capped at 1 to match the single point that OnLevelEndAction holds back.
std::int32_t ZodidAzodadevHomeIconCollectPlugin::GetCollectNumber() {
    return Scheme().CollectCount.As() > 0 ? 1 : 0;
}
void ZodidAzodadevHomeIconCollectPlugin::OnTouchIcon() {
    Collected();
}
void ZodidAzodadevHomeIconCollectPlugin::OnNoTarget() {
    Collected();
}

}  // namespace ZurActivityZodidAzodadev
