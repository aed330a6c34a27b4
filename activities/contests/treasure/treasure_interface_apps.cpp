/*
 * Answers the golden treasure's interface settings from the config tables and owns the single App
 * object of each treasure event. The server's activity row gives the switch, the resource flag and
 * the UI type, while the client's entrance row gives the icon's side. Rows are searched again on
 * each call, and a missing one falls back to a default.
 */
#include "activities/contests/treasure/treasure_interface_apps.h"

#include <memory>

#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/server_config.h"
#include "state/config/server_tables.h"

namespace ZurActivityGoldenTreasureInterface {

namespace {

constexpr std::int32_t kType = 70;

// The first matching row wins. The result is null when the table or the row is absent, so callers
// check it before reading.
std::shared_ptr<const Corvane::Config::ConfigServerActivityRawMeta> Row() {
    if (auto rows =
            Corvane::Config::ServerConfig::GetRawMetas<Corvane::Config::ConfigServerActivityRawMeta>())
        for (const auto& row : *rows)
            if (row && row->ActivityType == kType) return row;
    return nullptr;
}

}  // namespace

// The range test keeps the cast within the enum: a row with Location 0 or 4 is skipped and the
// search goes on.
ActivityIconLocation ZurActivityGoldenTreasureInterfaceConfig::IconLocation() const {
    if (auto rows = Corvane::Config::ClientConfig::GetRawMetas<
            Corvane::Config::ConfigClientActivityEntranceRawMeta>())
        for (const auto& row : *rows)
            if (row && row->ActivityType == kType && row->Location >= 1 && row->Location <= 3)
                return static_cast<ActivityIconLocation>(row->Location);
    return ActivityIconLocation::Left;
}

std::string ZurActivityGoldenTreasureInterfaceConfig::UiType() const {
    auto row = Row();
    return row ? row->UiType : std::string();
}

bool ZurActivityGoldenTreasureInterfaceConfig::Enabled() const {
    auto row = Row();
    return row && row->Switch;
}

bool ZurActivityGoldenTreasureInterfaceConfig::ResLocation() const {
    auto row = Row();
    return row && row->ResLocation;
}

App& App::Instance() {
    static App app;
    return app;
}

}  // namespace ZurActivityGoldenTreasureInterface

namespace ZurActivityBountyTreasureInterface {

App& App::Instance() {
    static App app;
    return app;
}

}  // namespace ZurActivityBountyTreasureInterface
