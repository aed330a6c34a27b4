/*
 * Answers the ball blitz module's questions for one activity type. Rows and game values are looked
 * up at each call, so those answers follow table updates by themselves. The PvP rewards are
 * instead a filtered copy in pvpItems_, filled by the constructor and refilled by the user group
 * observer, which stays registered for the component's whole life.
 */
#include "modules/configs/ball_blitz_config.h"

#include <limits>

#include "modules/configs/activity_rows.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/store/durnel.h"

namespace Corvane::AppBootstrap {

namespace {

constexpr std::size_t KRatioCount = 5;

}  // namespace

TileZurActivityDivoVaruvInterfaceConfig::TileZurActivityDivoVaruvInterfaceConfig(std::int32_t activityType)
    : activityType_(activityType) {
    // The key path and the object-method pair must match those in the destructor, or the removal
    // would not find this observer.
    Infrastructure::Durnel::Durnel::AddObserver(
        KUserGroupKeyPath, {this, &TileZurActivityDivoVaruvInterfaceConfig::OnUserGroupChanged});
    RebuildPvpItems();
}

// The observer holds this component; it goes with it. A store already gone at exit has no
// observers left to remove.
TileZurActivityDivoVaruvInterfaceConfig::~TileZurActivityDivoVaruvInterfaceConfig() {
    // A destructor is noexcept by default, so an exception leaving it would end the process.
    try {
        Infrastructure::Durnel::Durnel::RemoveObserver(
            KUserGroupKeyPath, {this, &TileZurActivityDivoVaruvInterfaceConfig::OnUserGroupChanged});
    } catch (...) {
    }
}

std::string TileZurActivityDivoVaruvInterfaceConfig::ActivityName() const {
    auto activity = ActivityRow(activityType_);
    return activity ? activity->Name : std::string();
}

std::int32_t TileZurActivityDivoVaruvInterfaceConfig::StartLevel() const {
    auto activity = ActivityRow(activityType_);
    // The largest value keeps an activity without a row out of reach of ordinary player levels.
    return activity ? activity->StartLevel : std::numeric_limits<std::int32_t>::max();
}

bool TileZurActivityDivoVaruvInterfaceConfig::ActivitySwitch() const {
    auto activity = ActivityRow(activityType_);
    return activity && activity->Switch;
}

bool TileZurActivityDivoVaruvInterfaceConfig::Enabled() const {
    return ActivitySwitch() && CurrentLevel() >= StartLevel();
}

Zur::ArtTileHomeActivityLocation TileZurActivityDivoVaruvInterfaceConfig::IconLocation() const {
    // The temporary shared pointer lives to the end of the full expression, so the raw pointer
    // stays valid during the call. A missing row or a Location outside 1 to 3 falls back to Left.
    return IconLocationOf(EntranceRow(activityType_).get()).value_or(Zur::ArtTileHomeActivityLocation::Left);
}

std::int32_t TileZurActivityDivoVaruvInterfaceConfig::IconPriority() const {
    auto entrance = EntranceRow(activityType_);
    return entrance ? entrance->Priority : 0;
}

std::string TileZurActivityDivoVaruvInterfaceConfig::UiType() const {
    auto activity = ActivityRow(activityType_);
    return activity ? activity->UiType : std::string();
}

std::optional<std::vector<std::int32_t>> TileZurActivityDivoVaruvInterfaceConfig::PvpRatioConfig() const {
    // A configured list always has a value: an empty text is no value at all.
    std::vector<std::int32_t> ratio = Config::ServerConfig::GameIntArrayValue("ball_blitz_ratio");
    // Has to come before the padding, since back() on an empty vector is undefined.
    if (ratio.empty()) return std::nullopt;
    while (ratio.size() < KRatioCount) ratio.push_back(ratio.back());
    // Cuts what the padding left too long: {10, 20} was padded to {10, 20, 20, 20, 20} and stays
    // so, while {1, 2, 3, 4, 5, 6} loses its 6.
    ratio.resize(KRatioCount);
    return ratio;
}

std::vector<std::int32_t> TileZurActivityDivoVaruvInterfaceConfig::LevelCountCollects() const {
    return Config::ServerConfig::GameIntArrayValue("ball_blitz_level_get_count");
}

bool TileZurActivityDivoVaruvInterfaceConfig::PvpEffectSwitch() const {
    return Config::ClientConfig::GameBoolValue("ball_blitz_pvp_effect", false);
}

void TileZurActivityDivoVaruvInterfaceConfig::OnUserGroupChanged(
    const std::string&, const std::string&, const Infrastructure::Durnel::Attr::AttrValue&,
    const Infrastructure::Durnel::Attr::AttrValue&) {
    // The old and new values are not needed, because the rebuild reads the reward table afresh.
    RebuildPvpItems();
}

void TileZurActivityDivoVaruvInterfaceConfig::RebuildPvpItems() {
    // Cleared first, so a rebuild replaces the rewards and does not append them a second time.
    pvpItems_.clear();
    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityPvpRewardRawMeta>())
        if (row->ActivityType == activityType_)
            pvpItems_.push_back(
                {row->Id, row->Name, row->AssetList, row->ActivityType, row->TaskIndex, row->Rank});
}

}  // namespace Corvane::AppBootstrap
